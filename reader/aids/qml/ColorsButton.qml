import QtQuick
import Tarvelo.Core

// The colour-legend button: the seven rule colours over its caption.
Rectangle {
    id: root
    property var rules: []
    property string lang: "en"
    signal tapped()

    width: 190; height: 76
    radius: 18
    color: area.pressed ? "#e2d7bd" : "#fffaf0"
    border.color: "#1f5c45"
    border.width: 2

    Accessible.role: Accessible.Button
    activeFocusOnTab: true
    Accessible.name: label.text
    Accessible.onPressAction: root.tapped()

    Row {
        x: 18; y: 10
        spacing: 4
        Repeater {
            model: root.rules
            delegate: Rectangle {
                required property var modelData
                width: 18; height: 12; radius: 4
                color: modelData.colour !== "" ? modelData.colour : "#d8ccb0"
            }
        }
    }
    Caption {
        id: label
        key: "mcColors"
        lang: root.lang
        x: 8; y: 24; width: parent.width - 16; height: 48
        size: 28
        color: "#1f5c45"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
