import QtQuick
import Tarvelo.Core

// The play-whole control `mcPlayWhole` of a page whose verse layer holds it:
// its button `btnPlay` recites the page from verse 1.
Item {
    id: view
    objectName: "mcPlayWhole"
    property var book: null
    // The current page's verse layer, when it holds the control.
    readonly property var holder: {
        if (!book)
            return null
        for (let i = 0; i < book.parts.length; ++i)
            if (book.parts[i].holdsPlayWhole === true)
                return book.parts[i]
        return null
    }

    visible: holder !== null
    x: 344; y: 124; width: 118; height: 76

    StageButton {
        objectName: "btnPlay"
        captionKey: "mcPlayWhole"
        lang: view.holder ? view.holder.playWholeCaption.variant : "en"
        anchors.fill: parent
        captionSize: 24
        caption.minimumPixelSize: 14
        onTapped: view.book.tap(objectName)
    }
}
