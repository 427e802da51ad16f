import QtQuick
import Tarvelo.Core
import Tarvelo.Search

// The top bar's search control: a magnifying glass that opens the search
// window, or closes it again.
StageButton {
    id: button
    objectName: "btnSearch"
    property var book: null
    readonly property SearchWindow search: book ? book.element("mcSearch") : null
    lang: search ? search.lang : "en"
    Accessible.name: Captions.text("btnSearch", lang)
    onTapped: if (search) search.tap(objectName)

    // The glass and its handle.
    Rectangle {
        x: parent.width / 2 - 22; y: parent.height / 2 - 24
        width: 34; height: 34; radius: 17
        color: "transparent"
        border.color: Colours.buttonInk
        border.width: 6
    }
    // Turned 45° up to the right about the middle of its top edge. Given as
    // its matrix (cos 45° = sin 45° = √½): a rotation would have the scene
    // graph work out the sine and cosine, and bring in the maths library's
    // tables for them, on the reader's every frame that moves the bar.
    Rectangle {
        x: parent.width / 2 + 4; y: parent.height / 2 + 8
        width: 8; height: 24; radius: 3
        color: Colours.buttonInk
        transform: Matrix4x4 {
            matrix: Qt.matrix4x4(0.70710678, 0.70710678, 0, 1.17157288,
                                 -0.70710678, 0.70710678, 0, 2.82842712,
                                 0, 0, 1, 0,
                                 0, 0, 0, 1)
        }
    }
}
