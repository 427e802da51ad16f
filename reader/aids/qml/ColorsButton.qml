import QtQuick
import Tarvelo.Core

// The colour-legend button: the seven rule colours over its caption.
Rectangle {
    id: root
    property var rules: []
    property string lang: "en"
    // Nastaliq stands too tall for a line under the colours: in Urdu they
    // stand in two columns at the caption's start.
    readonly property bool nastaliq: lang === "ur"
    signal tapped()

    width: nastaliq ? 176 : 190; height: 76
    radius: 18
    color: area.pressed ? "#e2d7bd" : "#fffaf0"
    border.color: "#1f5c45"
    border.width: 2

    Accessible.role: Accessible.Button
    activeFocusOnTab: true
    Accessible.name: label.text
    Accessible.onPressAction: root.tapped()

    Grid {
        columns: root.nastaliq ? 2 : root.rules.length
        x: root.nastaliq ? root.width - 50 : 18; y: root.nastaliq ? 8 : 10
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
        x: 8; y: root.nastaliq ? 4 : 24; width: parent.width - (root.nastaliq ? 60 : 16); height: root.nastaliq ? 68 : 48
        size: 28
        color: "#1f5c45"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
