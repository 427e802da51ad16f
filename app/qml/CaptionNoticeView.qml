import QtQuick
import Tarvelo.Core

// A short notice near the top of the stage (settings stopped reaching the
// disk, the sound output went or came back), in the language of the moment it
// appeared. It takes no taps.
Rectangle {
    id: view
    property CaptionNotice notice
    // The caption's own name, for the screen reader and the tests.
    property string textName

    visible: notice !== null && notice.visible
    width: 650
    height: label.implicitHeight + 36
    radius: 20
    color: "#e6641e16"
    border.color: Colours.gold
    border.width: 2

    Caption {
        id: label
        objectName: view.textName
        x: 24; y: 18; width: parent.width - 48
        growsWithText: true
        key: view.notice ? view.notice.captionKey : ""
        lang: view.notice ? view.notice.lang : "en"
        color: Colours.surface
        size: 26
    }
}
