import QtQuick

// The go-to-page dialog, made when it first opens and kept from then on. Its
// text field is the reader's only Qt Quick Controls item: the Controls
// libraries load with it, not when the reader is entered.
Item {
    id: layer
    property var dialog
    property var book: null
    anchors.fill: parent

    // Sized by the view, which covers both pages where two are shown.
    Loader {
        active: (layer.dialog !== null && layer.dialog.visible) || item !== null
        // By file, so that the view and the controls it uses are compiled only then.
        source: "PageDialogView.qml"
        // The view shows once it has its dialog, which gives its field the keys.
        onLoaded: {
            item.book = Qt.binding(() => layer.book)
            item.dialog = Qt.binding(() => layer.dialog)
        }
    }
}
