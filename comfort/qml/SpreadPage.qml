import QtQuick
import Tarvelo.Core
import Tarvelo.Reader
import Tarvelo.Bookmarks
import Tarvelo.Comfort
import Tarvelo.Memorise

// The page beside the one in view (mcSpreadPage), drawn as the page view
// draws it: the bars, the paper, the running header, its bookmark marker and
// its text with the verse hotspots over it. A tap on a verse makes this the
// page in view and recites from there; a long press opens its verse sheet. In
// hide mode its words are hidden as those of the page in view are.
Item {
    id: side
    objectName: "mcSpreadPage"
    property var book: null
    property real stageScale: 1
    // The interface language of the header.
    property string lang: "en"
    readonly property var spread: Comfort.spread
    readonly property int page: spread.other
    readonly property var header: book ? book.element("mcPageHeader") : null
    readonly property var sheet: book ? book.element("mcVerseSheet") : null
    readonly property var memorise: book ? book.element("mcMemorise") : null
    readonly property bool hiding: visible && memorise !== null && page > 0 && memorise.besidePage === page

    Rectangle {
        x: 0; y: 0; width: 750; height: 110
        color: Colours.bar
        Caption {
            objectName: "txtSpreadPage"
            x: 300; y: 15; width: 150; height: 80
            content: side.spread.otherNumber
            family: "Noto Sans"
            size: 40
            font.bold: true
            wraps: false
            color: Colours.buttonInk
        }
    }

    Rectangle {
        objectName: "mcSpreadPaper"
        x: 12; y: 212; width: 726; height: 974
        radius: 12
        color: Colours.paper
        border.color: Colours.heading
        border.width: 3
        Rectangle {
            anchors.fill: parent
            anchors.margins: 9
            radius: 7
            color: "transparent"
            border.color: Colours.frameGold
            border.width: 1.5
        }
    }

    // The running header, set into the top of the frame as on the page in view.
    Rectangle {
        x: 342; y: 208; width: 304; height: 44
        color: Colours.paper
        Caption {
            id: arabicName
            objectName: "txtSpreadArabic"
            anchors.right: parent.right
            // As wide as the name needs, the rest left to the verses.
            width: Math.min(130, nameWidth.advanceWidth + 8); height: parent.height
            TextMetrics { id: nameWidth; font.family: "Amiri Quran"; font.pixelSize: arabicName.size; text: arabicName.text }
            content: side.spread.otherArabicName
            family: "Amiri Quran"
            size: 22
            wraps: false
            horizontalAlignment: Text.AlignRight
            color: Colours.heading
        }
        Caption {
            objectName: "txtSpreadPlace"
            anchors.left: parent.left
            anchors.leftMargin: 2
            anchors.right: arabicName.left
            anchors.rightMargin: 4
            height: parent.height
            // Beside the Arabic name in every language, as on the page in view.
            horizontalAlignment: Text.AlignRight
            LayoutMirroring.enabled: false
            // As the page in view's header and the bookmark list name a page.
            content: side.header && side.page > 0 ? side.header.summary(side.page, side.lang) : ""
            lang: side.lang
            size: 18
            wraps: false
            color: Colours.inkSoft
        }
    }

    // The page's bookmark marker, where the page in view has its own: a tap
    // bookmarks this page or takes its bookmark away.
    BookmarkMarkerView {
        objectName: "mcBesideBookMark"
        readonly property var bookMe: side.book ? side.book.element("mcBookMe") : null
        visible: bookMe !== null && side.page > 0
        marker: bookMe ? bookMe.mcBesideBookMark : null
        caption: Captions.text("lblBookmarkThisPage", side.lang)
        x: 652; y: 110
        onTapped: bookMe.tap(objectName)
    }

    Item {
        objectName: "mcSpreadText"
        x: 42; y: 246
        width: side.book ? side.book.textArea.width : 0
        height: side.book ? side.book.textArea.height : 0

        PageArtwork {
            anchors.fill: parent
            // Without a spread it draws nothing and makes nothing ready.
            book: side.visible ? side.book : null
            page: side.page
            stageScale: side.stageScale
            colours: Colours
            cover: side.memorise
        }
        Repeater {
            // None while the page beside is hidden (under the verse view).
            model: side.visible && side.book && side.page > 0 ? side.book.hotspotsOf(side.page) : []
            delegate: Item {
                id: hotspot
                required property var modelData
                objectName: modelData.name
                x: modelData.rects[0].x; y: modelData.rects[0].y
                width: modelData.rects[0].width; height: modelData.rects[0].height
                Accessible.role: Accessible.Button
                Accessible.name: side.spread.verseName(modelData.k)
                Accessible.onPressAction: side.spread.tapVerse(side.page, modelData.k)
                Repeater {
                    model: hotspot.modelData.rects
                    delegate: Item {
                        required property rect modelData
                        x: modelData.x - hotspot.x; y: modelData.y - hotspot.y
                        width: modelData.width; height: modelData.height
                        // As on the page in view: a press held long opens the
                        // verse sheet, and its release is no tap.
                        TapHandler {
                            onPressedChanged: if (pressed) side.spread.pressVerse(side.page, hotspot.modelData.k)
                            onTapped: if (!side.sheet || !side.sheet.takesTap()) side.spread.tapVerse(side.page, hotspot.modelData.k)
                        }
                        TapHandler {
                            acceptedButtons: Qt.RightButton
                            onTapped: side.spread.openVerse(side.page, hotspot.modelData.k)
                        }
                    }
                }
            }
        }
        HiddenWordSpots {
            objectName: "mcBesideHiddenWords"
            anchors.fill: parent
            visible: side.hiding
            memorise: side.memorise
            words: side.hiding ? side.memorise.besideHiddenWords : []
            verseEnds: side.hiding ? side.memorise.besideVerseEnds : []
            lang: side.lang
        }
    }

    Rectangle {
        x: 0; y: 1194; width: 750; height: 140
        color: Colours.bar
    }
}
