import QtQuick
import Tarvelo.Core
import Tarvelo

// The list of the keys, over whatever screen is shown: what each key does,
// in the interface language, the keys as the keyboard names them.
Item {
    id: view
    objectName: "mcKeyList"
    anchors.fill: parent
    readonly property var list: AppShell.keyList
    readonly property string lang: list ? list.lang : "en"
    readonly property bool nastaliq: lang === "ur"
    readonly property int rowHeight: nastaliq ? 82 : 46
    visible: list !== null && list.visible
    Accessible.role: Accessible.Dialog
    Accessible.name: Captions.text("keysTitle", lang)

    MouseArea {
        objectName: "keysOutside"
        anchors.fill: parent
        onClicked: view.list.tap(objectName)
        Rectangle { anchors.fill: parent; color: "#99000000" }
    }

    Rectangle {
        objectName: "mcKeysPanel"
        // In the middle of the stage, of both pages where two are shown.
        x: (view.width - width) / 2; y: 40; width: 690; height: 1254
        radius: 24
        color: Colours.sheet
        border.color: Colours.heading
        border.width: 3
        // Taps on the panel itself stay in it.
        MouseArea { anchors.fill: parent }

        Caption {
            id: title
            objectName: "keysTitle"
            key: "keysTitle"
            lang: view.lang
            x: 24; y: 14; width: parent.width - 48; height: view.nastaliq ? 84 : 64
            size: 40
            font.bold: true
            color: Colours.heading
        }

        Flickable {
            objectName: "mcKeyRows"
            x: 24; y: title.y + title.height + 8
            width: parent.width - 48; height: closeButton.y - y - 12
            clip: true
            contentHeight: rows.height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: rows
                width: parent.width
                spacing: 4
                // The keys first in the reading direction.
                LayoutMirroring.enabled: Captions.isRightToLeft(view.lang)
                LayoutMirroring.childrenInherit: true
                Repeater {
                    model: view.list ? view.list.rows : []
                    Row {
                        required property var modelData
                        spacing: 14
                        Caption {
                            width: 300; height: view.rowHeight
                            content: modelData.keys
                            family: "Noto Sans"
                            size: 24
                            font.bold: true
                            horizontalAlignment: Text.AlignLeft
                            color: Colours.heading
                        }
                        Caption {
                            width: rows.width - 314; height: view.rowHeight
                            key: modelData.captionKey
                            lang: view.lang
                            size: 24
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }
        }

        StageButton {
            id: closeButton
            objectName: "btnKeysClose"
            captionKey: "keysClose"
            lang: view.lang
            width: 250; height: view.nastaliq ? 116 : 72
            x: (parent.width - width) / 2; y: parent.height - height - 18
            onTapped: view.list.tap(objectName)
        }
    }
}
