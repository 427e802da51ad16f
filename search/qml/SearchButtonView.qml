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
    Rectangle {
        x: parent.width / 2 + 4; y: parent.height / 2 + 8
        width: 8; height: 24; radius: 3
        color: Colours.buttonInk
        rotation: -45
        transformOrigin: Item.Top
    }
}
