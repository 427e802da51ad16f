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
    signal tapped()

    // The caption on one line, sized and centred by its letters' ink, where
    // it fits so at no less than seven tenths of its size; a longer caption
    // wraps and shrinks to the box.
    readonly property var oneLine: Captions.fit(label.text, label.font.family, label.font.bold,
                                                         captionSize, label.width, label.height)
    readonly property bool onOneLine: oneLine.fits && oneLine.pixelSize >= captionSize * 0.7

    radius: 18
    color: area.pressed ? "#2f6b4f" : "#3d8a66"
    border.color: "#24533d"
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
        color: "white"
        font.pixelSize: button.onOneLine ? button.oneLine.pixelSize : button.captionSize
        fontSizeMode: button.onOneLine ? Text.FixedSize : Text.Fit
        wrapMode: button.onOneLine ? Text.NoWrap : Text.WordWrap
        topPadding: button.onOneLine ? button.oneLine.topPadding : 0
        bottomPadding: button.onOneLine ? button.oneLine.bottomPadding : 0
        leftPadding: button.onOneLine ? button.oneLine.leftPadding : 0
        rightPadding: button.onOneLine ? button.oneLine.rightPadding : 0
        minimumPixelSize: 16
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
