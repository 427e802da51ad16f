import QtQuick
import Tarvelo.Core
import Tarvelo.Comfort

// The verse view over the page: its switches and text size above, the list
// `mcVerseView` of the book's verses below, the verse heard on the highlight.
// It is made as it opens: it shows the row it opens at, and a keyboard user
// finds the focus on that row, read out as the page reads that verse.
Rectangle {
    id: view
    objectName: "mcVerseViewScreen"
    readonly property var verses: Comfort.verseView
    // The interface language of the controls.
    property string lang: "en"
    // Whether the reader uses the keyboard (then the focus goes to the row).
    property bool keyboardInUse: false
    // Until the list stands at the row it opens at, its top row is no
    // verse the reader scrolled to.
    property bool placed: false

    visible: verses.on
    color: Colours.paper
    Accessible.role: Accessible.Pane
    Accessible.name: Captions.text("btnVerseView", view.lang)

    // Above the list: the meaning and transliteration switches, the size, and
    // the way back to the page (also while the bottom bar holds the stop
    // control in place of the comfort controls).
    Row {
        id: tools
        x: 12; y: 8; height: 84
        spacing: 8
        layoutDirection: Captions.isRightToLeft(view.lang) ? Qt.RightToLeft : Qt.LeftToRight
        width: parent.width - 24
        Repeater {
            model: [["btnVerseMeaning", "verseMeaning", 180, view.verses.meaning],
                    ["btnVerseTransliteration", "verseTransliteration", 206, view.verses.transliteration],
                    ["btnVerseSmaller", "verseSmaller", 104, false],
                    ["btnVerseLarger", "verseLarger", 104, false],
                    ["btnPageView", "btnPageView", 100, false]]
            delegate: StageButton {
                required property var modelData
                objectName: modelData[0]
                captionKey: modelData[1]
                lang: view.lang
                width: modelData[2]; height: 84
                captionSize: 26
                // A switch that is on stands darker, like the loop switch.
                color: modelData[3] ? Colours.bar : Colours.button
                Accessible.checkable: modelData[0] === "btnVerseMeaning" || modelData[0] === "btnVerseTransliteration"
                Accessible.checked: modelData[3]
                onTapped: Comfort.tap(objectName === "btnPageView" ? "btnVerseView" : objectName)
            }
        }
    }

    ListView {
        id: list
        objectName: "mcVerseView"
        x: 0; y: 100; width: parent.width; height: parent.height - 100
        clip: true
        model: view.verses
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        Accessible.role: Accessible.List
        Accessible.name: Captions.text("btnVerseView", view.lang)

        delegate: Rectangle {
            id: row
            required property int index
            required property string ref
            required property string arabic
            required property string meaning
            required property string transliteration
            required property string name
            required property string text
            objectName: "verse" + index
            width: list.width
            height: column.height + 24
            color: index === view.verses.current ? Colours.highlight : "transparent"
            // Tab goes through the rows wholly in sight (and the top one, taller
            // than the list at the largest sizes), as through a page's verses;
            // Page Down brings the next page's. The list keeps made rows
            // beyond its edges, which Tab must not reach unseen.
            activeFocusOnTab: y >= list.contentY - 1 && (y + height <= list.contentY + list.height + 1 || index === list.topRow)
            // Named and described as the page's verse button of the same verses.
            Accessible.role: Accessible.Button
            Accessible.name: name
            Accessible.description: text
            Accessible.onPressAction: view.verses.tapRow(index)

            Column {
                id: column
                x: 24; y: 12; width: parent.width - 48
                spacing: 6
                Caption {
                    content: row.ref
                    family: "Noto Sans"
                    width: parent.width; height: 34
                    size: 22
                    wraps: false
                    LayoutMirroring.enabled: false
                    horizontalAlignment: Text.AlignRight
                    color: Colours.heading
                }
                Text {
                    objectName: "txtVerseArabic"
                    width: parent.width
                    text: row.arabic
                    textFormat: Text.RichText
                    font.family: "Amiri Quran"
                    font.pixelSize: view.verses.size
                    // The marks above the first line and below the last stay
                    // in the row at every size.
                    topPadding: Math.round(view.verses.size * 0.35)
                    bottomPadding: Math.round(view.verses.size * 0.35)
                    leftPadding: 4
                    rightPadding: 4
                    lineHeight: 1.2
                    wrapMode: Text.WordWrap
                    // Arabic runs from the right in every interface language.
                    LayoutMirroring.enabled: false
                    horizontalAlignment: Text.AlignRight
                    color: Colours.ink
                }
                Caption {
                    visible: view.verses.meaning && row.meaning !== ""
                    content: visible ? row.meaning : ""
                    lang: view.lang === "ur" ? "ur" : "en"
                    width: parent.width
                    growsWithText: true
                    size: Math.max(22, Math.round(view.verses.size * 0.6))
                    horizontalAlignment: Text.AlignLeft
                    inkAlignment: Text.AlignTop
                }
                Caption {
                    visible: view.verses.transliteration && row.transliteration !== ""
                    content: visible ? row.transliteration : ""
                    family: "Noto Sans"
                    width: parent.width
                    growsWithText: true
                    size: Math.max(22, Math.round(view.verses.size * 0.55))
                    font.italic: true
                    horizontalAlignment: Text.AlignLeft
                    inkAlignment: Text.AlignTop
                    color: Colours.inkSoft
                }
            }
            TapHandler {
                onTapped: view.verses.tapRow(row.index)
            }
        }

        // The row at the top is where the page view reopens.
        readonly property int topRow: indexAt(20, contentY + 20)
        onTopRowChanged: if (view.placed && view.visible && topRow >= 0) view.verses.setFirst(topRow)

        // Ctrl with the wheel sets the size; the wheel alone scrolls.
        WheelHandler {
            acceptedModifiers: Qt.ControlModifier
            onWheel: (event) => view.verses.zoom(event.angleDelta.y > 0 ? 1 : -1)
        }
        PinchHandler {
            property int startSize: 0
            target: null
            onActiveChanged: if (active) startSize = view.verses.size
            onActiveScaleChanged: if (active) view.verses.setSize(Math.round(startSize * activeScale))
        }
    }

    function showFirst() {
        list.positionViewAtIndex(verses.first, ListView.Beginning)
        if (!placed && keyboardInUse && list.itemAtIndex(verses.first))
            list.itemAtIndex(verses.first).forceActiveFocus(Qt.OtherFocusReason)
        placed = true
    }
    Component.onCompleted: Qt.callLater(showFirst)
    Connections {
        target: view.verses
        // The verse heard stays in view.
        function onCurrentChanged() { if (view.verses.current >= 0) list.positionViewAtIndex(view.verses.current, ListView.Contain) }
        function onFirstChanged() { if (list.topRow !== view.verses.first) Qt.callLater(view.showFirst) }
        // Laid out again at another size, the list keeps its top verse.
        function onSizeChanged() { Qt.callLater(view.showFirst) }
        function onSwitchesChanged() { Qt.callLater(view.showFirst) }
    }
}
