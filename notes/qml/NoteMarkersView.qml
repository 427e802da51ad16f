import QtQuick
import Tarvelo.Core
import Tarvelo.Notes

// A small note by the number of each verse of the page that carries a note:
// at the end of its segment's last line, over the text area.
Item {
    id: view
    property var book: null
    readonly property NotesList list: book ? book.element("mcNotesList") : null
    readonly property string lang: book ? book.pageTexts.variant : "en"

    Repeater {
        model: view.list ? view.list.markedSegments : []
        delegate: Item {
            id: mark
            required property int modelData
            // The segment's last line ends, right to left, at its left edge.
            readonly property var rects: view.book ? (view.book.page, view.book.segmentRects(modelData)) : []
            readonly property rect last: rects.length > 0 ? rects[rects.length - 1] : Qt.rect(0, 0, 0, 0)
            objectName: "mcNoteMark" + modelData
            visible: rects.length > 0
            x: last.x - 14; y: last.y - 4
            width: 30; height: 34
            Accessible.role: Accessible.StaticText
            Accessible.name: Captions.text("a11yNoteMark", view.lang)

            // A folded sheet of paper.
            Rectangle {
                anchors.fill: parent
                radius: 4
                color: Colours.gold
                border.color: Colours.heading
                border.width: 2
            }
            Repeater {
                model: 3
                Rectangle {
                    required property int index
                    x: 7; y: 9 + index * 7; width: 16; height: 2
                    color: Colours.heading
                }
            }
        }
    }
}
