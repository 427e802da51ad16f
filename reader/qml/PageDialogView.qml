import QtQuick
import QtQuick.Controls
import Tarvelo.Core

// The go-to-page dialog, over the reader (made by PageDialogLayer).
OverPages {
    id: view
    property var dialog
    property var book: null
    objectName: "mcPageDialog"
    visible: dialog !== null && dialog.visible
    readonly property string lang: dialog ? dialog.mcEnter.variant : "en"

    Accessible.role: Accessible.Dialog
    Accessible.name: Captions.text("mcEnter", lang)

    MouseArea {
        objectName: "mcPopBg"
        anchors.fill: parent
        onClicked: view.dialog.tap(objectName)
        Rectangle { anchors.fill: parent; color: "#99000000" }
    }

    Rectangle {
        objectName: "mcPageDialogPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 420; width: 500; height: 360
        radius: 24
        color: Colours.surface
        border.color: Colours.heading
        border.width: 3
        // Taps on the panel itself do not reach the background.
        MouseArea { anchors.fill: parent }

        Caption {
            objectName: "mcEnter"
            key: "mcEnter"
            lang: view.dialog ? view.dialog.mcEnter.variant : "en"
            // Nastaliq stands taller: Urdu takes the room above the field.
            x: 20; y: lang === "ur" ? 8 : 20; width: 460; height: lang === "ur" ? 96 : 70
        }
        TextField {
            id: field
            objectName: "txtPage"
            x: 60; y: 110; width: 250; height: 90
            palette.base: Colours.field
            palette.text: Colours.fieldInk
            font.pixelSize: 44
            font.family: "Noto Sans"
            horizontalAlignment: TextInput.AlignHCenter
            // The dialog's own caret: it stops blinking once the reader
            // stops typing, so an open dialog wakes nothing.
            cursorDelegate: Rectangle {
                objectName: "mcPageCaret"
                width: 3
                color: Colours.fieldInk
                visible: field.cursorVisible && field.selectionStart === field.selectionEnd && view.dialog !== null
                         && view.dialog.caretShown
            }
            inputMethodHints: Qt.ImhDigitsOnly
            validator: RegularExpressionValidator { regularExpression: view.dialog && view.dialog.digitsOnly ? /[0-9]*/ : /.*/ }
            text: view.dialog ? view.dialog.text : ""
            onTextEdited: if (view.dialog) view.dialog.text = text
            Keys.onPressed: (event) => {
                if (view.dialog && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter))
                    view.dialog.keyHandler(13)
            }
            Accessible.name: Captions.text("a11yPageField", view.lang)
                             .arg(view.book ? view.book.pageCount : 0)
            // A hidden field gives up the keyboard, so digits typed elsewhere
            // do not land in it. Shown, it keeps the last page chosen, selected,
            // so that the first digit typed starts a new number.
            onVisibleChanged: {
                if (visible) {
                    forceActiveFocus()
                    selectAll()
                } else {
                    focus = false
                }
            }
        }
        Caption {
            x: 312; y: 110; width: 30; height: 90
            content: "/"
            family: "Noto Sans"
            size: 40
            wraps: false
        }
        Caption {
            objectName: "txtMax"
            x: 345; y: 110; width: 120; height: 90
            content: view.dialog ? view.dialog.maxText : ""
            family: "Noto Sans"
            size: 40
            wraps: false
            horizontalAlignment: Text.AlignLeft
        }
        StageButton {
            objectName: "btnGo"
            captionKey: "btnGo"
            lang: view.dialog ? view.dialog.btnGo.variant : "en"
            x: 150; y: 240; width: 200; height: 90
            onTapped: view.dialog.tap(objectName)
        }
    }
}
