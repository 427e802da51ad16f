import QtQuick
import Tarvelo.Core

// Settings stopped reaching the disk: one short notice near the top of the
// stage, in the language of the moment it appeared. It takes no taps.
Rectangle {
    id: notice
    objectName: "saveNotice"

    visible: SaveNotice.visible
    x: 50; y: 130; width: 650
    height: label.implicitHeight + 36
    radius: 20
    color: "#e6641e16"
    border.color: Colours.gold
    border.width: 2

    Caption {
        id: label
        objectName: "txtSaveNotice"
        x: 24; y: 18; width: parent.width - 48
        growsWithText: true
        key: SaveNotice.captionKey
        lang: SaveNotice.lang
        color: Colours.surface
        size: 26
    }
}
