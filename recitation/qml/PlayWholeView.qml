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

    readonly property string lang: holder ? holder.playWholeCaption.variant : "en"
    visible: holder !== null
    // In the Urdu tool row, taller for Nastaliq, beside the wider loop switch.
    x: Captions.toolX(lang, lang === "ur" ? 380 : 344, width); y: lang === "ur" ? 112 : 124; width: 118; height: lang === "ur" ? 88 : 76

    StageButton {
        objectName: "btnPlay"
        captionKey: "mcPlayWhole"
        lang: view.lang
        anchors.fill: parent
        captionSize: 24
        caption.minimumPixelSize: 14
        // Its three words take the button's whole face.
        caption.anchors.margins: 3
        onTapped: view.book.tap(objectName)
    }
}
