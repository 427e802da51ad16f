import QtQuick
import Tarvelo.Core

// The colour-legend button: the seven rule colours over its caption.
Rectangle {
    id: root
    property var rules: []
    property string lang: "en"
    // Nastaliq stands taller: the Urdu tool row gives its caption the height,
    // under slimmer colours.
    readonly property bool nastaliq: lang === "ur"
    signal tapped()

    // The loop switch beside it takes some width in Hindi and Urdu.
    width: nastaliq ? 168 : lang === "hi" ? 176 : 190; height: nastaliq ? 88 : 76
    radius: 18
    color: area.pressed ? Colours.cardPressed : Colours.paper
    border.color: Colours.heading
    border.width: 2

    Accessible.role: Accessible.Button
    activeFocusOnTab: true
    Accessible.name: label.text
    Accessible.onPressAction: root.tapped()

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.nastaliq ? 6 : 10
        spacing: root.nastaliq ? 3 : 4
        Repeater {
            model: root.rules
            delegate: Rectangle {
                required property var modelData
                width: root.nastaliq ? 16 : 18; height: root.nastaliq ? 8 : 12; radius: root.nastaliq ? 3 : 4
                color: Colours.name, modelData.colour !== "" ? Colours.swatch(modelData.rule, modelData.colour) : Colours.edge
            }
        }
    }
    Caption {
        id: label
        key: "mcColors"
        lang: root.lang
        x: 8; y: root.nastaliq ? 15 : 24; width: parent.width - 16; height: root.nastaliq ? 71 : 48
        size: 28
        color: Colours.heading
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
