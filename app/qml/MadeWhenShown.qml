import QtQuick

// A view over the reader made the first time its element shows and kept from
// then on. It is loaded by file, so that the view and what it imports (Qt
// Quick Controls, Qt Quick Dialogs) are compiled and loaded then, not when
// the reader is entered.
Loader {
    id: made
    property var book: null
    // The name of the page book's element whose view this is.
    property string element
    readonly property var shown: book ? book.element(element) : null
    // Unsized: the views stand over the pages (OverPages) and take their own
    // place, over both where two are shown.
    active: (shown !== null && shown.visible) || item !== null
    // The view gets its book once made, so that it shows as a change, and a
    // field of its takes the keys as when it opens.
    onLoaded: item.book = Qt.binding(() => made.book)
}
