import QtQuick
import Tarvelo.Core

// A tappable control in stage units. It reports taps; what a tap does is the
// model's business.
Rectangle {
    id: button
    property string captionKey
    property string lang: "en"
    property alias caption: label
    // The caption's size wherever it fits.
    property int captionSize: 30
    // A gold button (the chief one of a screen, or the choice made), its
    // caption in the dark ink that reads on gold.
    property bool golden: false
    signal tapped()

    radius: 18
    color: golden ? Colours.chosen : area.pressed ? Colours.buttonPressed : Colours.button
    border.color: Colours.buttonEdge
    border.width: 2

    Accessible.role: Accessible.Button
    activeFocusOnTab: true
    Accessible.name: label.text
    Accessible.onPressAction: button.tapped()

    Caption {
        id: label
        anchors.fill: parent
        anchors.margins: 6
        key: button.captionKey
        lang: button.lang
        color: button.golden ? Colours.chosenInk : Colours.buttonInk
        size: button.captionSize
        minimumSize: 16
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
