import QtQuick
import QtQuick.Controls
import Tarvelo.Core
import Tarvelo.About

// The donation popup: six amounts in one radio group, donate and close.
Item {
    id: view
    objectName: "mcPopup"
    property DonationPopup popup

    Accessible.role: Accessible.Dialog
    Accessible.name: Captions.text("mcDonate", popup ? popup.mcDonate.variant : "en")

    // Nothing under the popup reacts while it is open.
    Rectangle {
        anchors.fill: parent
        color: "#99000000"
        MouseArea { anchors.fill: parent }
    }

    Rectangle {
        objectName: "mcPopupPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 330; width: 580; height: 640
        radius: 28
        color: Colours.surface
        border.color: Colours.gold
        border.width: 3

        Caption {
            objectName: "mcDonate"
            x: 30; y: 30; width: 520; height: 110
            key: "mcDonate"
            lang: view.popup ? view.popup.mcDonate.variant : "en"
            size: 34
            color: Colours.heading
        }

        ButtonGroup {
            id: amounts
            onClicked: (button) => view.popup.choose(button.value)
        }

        Grid {
            x: 50; y: 160
            columns: 2
            columnSpacing: 40
            rowSpacing: 26
            Repeater {
                // The amounts are the same in every language; the one that
                // starts chosen is the amount sent when none is picked.
                model: [
                    { name: "rb1", value: "5 USD" },
                    { name: "rb2", value: "10 USD", chosen: true },
                    { name: "rb3", value: "20 USD" },
                    { name: "rb4", value: "50 USD" },
                    { name: "rb5", value: "100 USD" },
                    { name: "rb6", value: "200 USD" }
                ]
                RadioButton {
                    id: choice
                    required property var modelData
                    readonly property string value: modelData.value
                    objectName: modelData.name
                    text: modelData.value
                    checked: modelData.chosen === true
                    ButtonGroup.group: amounts
                    width: 220; height: 70
                    spacing: 14
                    font.family: "Noto Sans"
                    font.pixelSize: 32
                    indicator: Rectangle {
                        x: choice.leftPadding
                        y: (choice.height - height) / 2
                        implicitWidth: 40; implicitHeight: 40
                        radius: 20
                        color: Colours.card
                        border.color: Colours.heading
                        border.width: 3
                        Rectangle {
                            anchors.centerIn: parent
                            width: 20; height: 20; radius: 10
                            color: Colours.bar
                            visible: choice.checked
                        }
                    }
                }
            }
        }

        StageButton {
            objectName: "btnClose"
            captionKey: "popupClose"
            lang: view.popup ? view.popup.mcDonate.variant : "en"
            // Nastaliq stacks the letters of "close" about 95 units high.
            x: 40; width: 230; height: lang === "ur" ? 116 : 84; y: 604 - height
            color: Colours.buttonPressed
            onTapped: view.popup.tap(objectName)
        }
        StageButton {
            objectName: "submit"
            captionKey: "submit"
            lang: view.popup ? view.popup.mcDonate.variant : "en"
            x: 310; width: 230; height: lang === "ur" ? 116 : 84; y: 604 - height
            golden: true
            onTapped: view.popup.tap(objectName)
        }
    }
}
