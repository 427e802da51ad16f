import QtQuick
import Tarvelo.Core
import Tarvelo.Reader

// The page book `mcCon`: the page in view on its paper. Text pages show their
// artwork with the verse hotspots over it; page 1 the contents menu; the
// guide and the last page their texts.
Item {
    id: view
    objectName: "mcCon"

    property var book: null
    // The stage's scale in the window, for the artwork's pixel density.
    property real stageScale: 1
    // What draws the text instead while it covers it (a PageCover), or null.
    property var cover: null
    // Texts for the contents page's chapter buttons (ContentsMenuView.badges).
    property var contentsBadges: ({})
    readonly property string kind: book ? book.pageKind : ""
    readonly property string lang: book ? book.pageTexts.variant : "en"
    // The text area, for layers that other features draw over the text in
    // its units (the notes' markers).
    readonly property Item textLayer: textArea

    PageSpeech {
        id: speech
        book: view.book
        captions: Captions
        lang: view.lang
    }

    Rectangle {
        objectName: "mcPaper"
        x: 12; y: 102; width: 726; height: 974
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

    // What a screen reader announces first: the page, then on text pages
    // the chapter and its verses; nothing while the page is hidden.
    Item {
        objectName: "mcPageTitle"
        x: 42; y: 106; width: 666; height: 18
        Accessible.role: Accessible.StaticText
        Accessible.name: speech.announcement
        Accessible.description: speech.range
        Accessible.ignored: !visible
    }
    Item {
        objectName: "mcPageRange"
        x: 42; y: 124; width: 666; height: 12
        visible: speech.range !== ""
        Accessible.role: Accessible.StaticText
        Accessible.name: speech.range
        Accessible.ignored: !visible
    }
    // Right of the listening button, which stands on the paper's top edge.
    PageHeaderView {
        // Clear of the bookmark ribbon on the right.
        x: Captions.toolX(view.lang, 342, width); y: 98; width: 304
        book: view.book
    }

    // The text area: the page's artwork, the sounding verse's highlight
    // behind it and the hotspots over it, all from the same layout.
    Item {
        id: textArea
        objectName: "mcText"
        x: 42; y: 136
        width: view.book ? view.book.textArea.width : 0
        height: view.book ? view.book.textArea.height : 0
        visible: view.kind === "text"

        Repeater {
            model: view.book ? (view.book.page, view.book.highlightedSegment, view.book.highlightedThrough,
                                view.book.highlightRects()) : []
            delegate: Rectangle {
                required property rect modelData
                objectName: "mcHighlight"
                x: modelData.x; y: modelData.y + 6
                width: modelData.width; height: modelData.height - 12
                radius: 10
                // Held: a gold outline on the paper instead of the fill.
                readonly property bool held: view.book !== null && view.book.highlightHeld
                color: held ? "transparent" : Colours.highlight
                border.color: Colours.frameGold
                border.width: held ? 5 : 0
            }
        }
        PageArtwork {
            objectName: "mcPageArt"
            anchors.fill: parent
            book: view.book
            stageScale: view.stageScale
            colours: Colours
            cover: view.cover
        }
        VerseHotspots {
            anchors.fill: parent
            book: view.book
            speech: speech
        }
    }

    ContentsMenuView {
        x: 42; y: 124; width: 666; height: 700
        book: view.book
        lang: view.lang
        badges: view.contentsBadges
    }

    PageTextView {
        objectName: "mcGuide"
        // Down to the paper's inner frame: the Urdu text needs all of it.
        x: 42; y: 130; width: 666; height: 932
        visible: view.kind === "guide"
        titleKey: "guideTitle"
        textKey: "guideText"
        lang: view.lang
    }

    PageTextView {
        objectName: "mcEnd"
        // Nastaliq's lines stand further apart: in Urdu the text takes more
        // of the room above the other apps' tiles.
        x: 42; y: 130; width: 666; height: view.lang === "ur" ? 400 : 300
        visible: view.kind === "end"
        titleKey: "endTitle"
        textKey: "endText"
        lang: view.lang
    }
}
