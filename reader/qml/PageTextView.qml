import QtQuick
import Tarvelo.Core

// A page of the book that carries a text of the interface (the guide after
// the contents, the last page): its title and its paragraphs.
Item {
    id: page
    property string titleKey
    property string textKey
    property string lang: "en"

    Caption {
        id: title
        objectName: "mcPageTitle"
        key: page.titleKey
        lang: page.lang
        // Below the listening control that stands on the paper's top edge.
        x: 0; y: 12; width: parent.width; height: page.lang === "ur" ? 94 : 78
        size: 40
        font.bold: true
        color: Colours.heading
    }
    Caption {
        objectName: "mcPageBody"
        lang: page.lang
        x: 16; y: page.lang === "ur" ? 110 : 96; width: parent.width - 32; height: parent.height - y
        // One paragraph a line of the caption, a blank line between them, and
        // the whole made smaller where a language's script runs longer.
        textFormat: Text.PlainText
        content: Captions.text(page.textKey, page.lang).split("\n").join("\n\n")
        size: 29
        // Mirrored to the right for Urdu by the caption itself.
        horizontalAlignment: Text.AlignLeft
        inkAlignment: Text.AlignTop
    }
}
