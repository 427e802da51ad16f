import QtQuick
import Tarvelo.Core

// One row of the bookmark list: "Page 7", then its open and delete buttons.
Item {
    id: root
    objectName: "BarBgBookRow"
    property var book: null
    property var row: null
    property string lang: "en"
    signal tapped(string control)

    Rectangle {
        id: barBg
        objectName: "barBg"
        x: 24; y: 10; width: parent.width - 48; height: parent.height - 20
        radius: 18
        color: Colours.card
        border.color: Colours.edge
        border.width: 2

        // A small ribbon: this row stands for a bookmarked page.
        Rectangle { x: 22; y: 0; width: 26; height: 44; color: "#c62828" }

        // The page's chapter and verses, under its number.
        readonly property string place: root.row && root.book && root.book.element("mcPageHeader")
                                        ? root.book.element("mcPageHeader").summary(root.row.num, root.lang) : ""

        Row {
            x: 70; height: barBg.place !== "" ? 62 : parent.height
            spacing: 12
            Caption {
                key: "pageWord"
                lang: root.lang
                width: 110; height: parent.height
                size: 34
                wraps: false
                horizontalAlignment: Text.AlignLeft
                LayoutMirroring.enabled: false
            }
            Caption {
                objectName: "txtPageNumber"
                content: root.row ? root.row.txtPageNumber : ""
                width: 100; height: parent.height
                family: "Noto Sans"
                size: 40
                font.bold: true
                wraps: false
                horizontalAlignment: Text.AlignLeft
            }
        }

        Caption {
            objectName: "txtPagePlace"
            visible: text !== ""
            x: 70; y: 58; width: 250; height: barBg.nastaliq ? 40 : 34
            content: barBg.place
            textFormat: Text.PlainText
            lang: root.lang
            size: 20
            wraps: false
            horizontalAlignment: Text.AlignLeft
            color: Colours.inkSoft
        }

        // Nastaliq stacks its letters: in Urdu the buttons take the row's
        // height, and the longer "delete" some of the width of "open".
        readonly property bool nastaliq: root.lang === "ur"
        StageButton {
            objectName: "btnOpen"
            captionKey: "btnOpen"
            lang: root.lang
            x: 330; y: barBg.nastaliq ? 5 : 14; width: barBg.nastaliq ? 160 : 176; height: parent.height - (barBg.nastaliq ? 10 : 28)
            onTapped: root.tapped(objectName)
        }
        StageButton {
            objectName: "btnDeleteBook"
            captionKey: "btnDeleteBook"
            lang: root.lang
            x: barBg.nastaliq ? 500 : 520; y: barBg.nastaliq ? 5 : 14; width: barBg.nastaliq ? 182 : 162
            height: parent.height - (barBg.nastaliq ? 10 : 28)
            color: "#b3432f"
            border.color: "#7d2d20"
            onTapped: root.tapped(objectName)
        }
    }
}
