import QtQuick
import Tarvelo.Core
import Tarvelo.Notes

// The notes list over the page: one row per verse with a note, in the
// Quran's order; a row opens its verse.
OverPages {
    id: view
    objectName: "mcNotesList"
    property var book: null
    readonly property NotesList list: book ? book.element("mcNotesList") : null
    readonly property string lang: list ? list.lang : "en"
    readonly property bool nastaliq: lang === "ur"
    visible: list !== null && list.visible

    Accessible.role: Accessible.Dialog
    Accessible.name: Captions.text("notesTitle", lang)

    MouseArea {
        objectName: "mcNotesShade"
        y: 110; width: parent.width; height: parent.height - y
        onClicked: view.list.tap(objectName)
        Rectangle { anchors.fill: parent; color: "#8c0f1f18" }
    }

    Rectangle {
        objectName: "mcNotesPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 190; width: 750; height: 960
        radius: 28
        color: Colours.surface
        MouseArea { anchors.fill: parent }

        Rectangle {
            id: titleBar
            width: parent.width; height: 110
            radius: 28
            color: Colours.bar
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 28; color: parent.color }

            Caption {
                objectName: "notesTitle"
                key: "notesTitle"
                lang: view.lang
                x: 32; width: 450; height: parent.height
                horizontalAlignment: Text.AlignLeft
                size: 38
                font.bold: true
                color: Colours.buttonInk
            }
            StageButton {
                objectName: "btnCloseNotes"
                captionKey: "btnCloseNotes"
                lang: view.lang
                x: view.nastaliq ? 530 : 540; width: view.nastaliq ? 196 : 186
                height: view.nastaliq ? 104 : 74; y: (110 - height) / 2
                caption.anchors.topMargin: view.nastaliq ? 2 : 6
                caption.anchors.bottomMargin: view.nastaliq ? 2 : 6
                color: Colours.surface
                caption.color: Colours.heading
                onTapped: view.list.tap(objectName)
            }
        }

        Caption {
            objectName: "notesEmpty"
            key: "notesEmpty"
            lang: view.lang
            size: 30
            visible: view.list !== null && view.list.rows.length === 0
            x: 60; y: 180; width: 630; height: 200
            color: Colours.inkMuted
        }

        ListView {
            objectName: "notesRows"
            x: 0; y: 126; width: 750; height: parent.height - y - (view.list && view.list.offersBackup ? 130 : 20)
            clip: true
            spacing: 8
            model: view.list ? view.list.rows : []
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.List
            Accessible.name: Captions.text("notesTitle", view.lang)

            delegate: Rectangle {
                id: row
                required property var modelData
                objectName: modelData.name
                x: 24; width: 702; height: noteText.y + noteText.height + 10
                radius: 18
                color: area.pressed ? Colours.cardPressed : Colours.card
                border.color: Colours.edge
                border.width: 2
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: modelData.spoken
                Accessible.onPressAction: view.list.tap(objectName)

                Caption {
                    objectName: "txtNoteRowTitle"
                    x: 22; y: 6; width: 460; height: view.nastaliq ? 68 : 46
                    content: row.modelData.title
                    lang: view.lang
                    size: 26
                    font.bold: true
                    wraps: false
                    color: Colours.heading
                    horizontalAlignment: Text.AlignLeft
                }
                Caption {
                    objectName: "txtNoteRowDate"
                    x: 490; y: 6; width: 190; height: view.nastaliq ? 68 : 46
                    content: row.modelData.date
                    lang: view.lang
                    size: 22
                    wraps: false
                    color: Colours.inkMuted
                    horizontalAlignment: Text.AlignRight
                }
                Caption {
                    id: noteText
                    objectName: "txtNoteRowText"
                    x: 22; y: view.nastaliq ? 76 : 56; width: parent.width - 44
                    growsWithText: true
                    content: row.modelData.text
                    size: 26
                    horizontalAlignment: Text.AlignLeft
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    onClicked: view.list.tap(row.objectName)
                }
            }
        }

        // The backup: every bookmark and note to one file, and back.
        Row {
            visible: view.list !== null && view.list.offersBackup
            x: 24; y: parent.height - 116; height: 96
            spacing: 20
            layoutDirection: view.nastaliq ? Qt.RightToLeft : Qt.LeftToRight
            Repeater {
                model: ["btnExport", "btnImport"]
                StageButton {
                    required property string modelData
                    objectName: modelData
                    captionKey: modelData
                    lang: view.lang
                    width: 340; height: 96
                    onTapped: view.list.tap(objectName)
                }
            }
        }
    }
}
