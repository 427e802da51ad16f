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
        // Below the listening control that stands on the paper's top edge;
        // Nastaliq's title needs a taller box to be set as large as Latin.
        x: 0; y: 12; width: parent.width; height: page.lang === "ur" ? 110 : 78
        size: 40
        font.bold: true
        color: Colours.heading
    }
    Caption {
        objectName: "mcPageBody"
        visible: page.lang !== "ur"
        lang: page.lang
        x: 16; y: 96; width: parent.width - 32; height: parent.height - y
        // One paragraph a line of the caption, a blank line between them, and
        // the whole made smaller where a language's script runs longer.
        textFormat: Text.PlainText
        content: visible ? Captions.text(page.textKey, page.lang).split("\n").join("\n\n") : ""
        size: 29
        horizontalAlignment: Text.AlignLeft
        inkAlignment: Text.AlignTop
    }

    // Nastaliq's blank line is as tall as two Latin lines and would leave the
    // Urdu text too little room: its paragraphs, each a caption of its own
    // across the page's whole width, stand apart by a paragraph's space
    // instead, all at the one size at which together they fit the page.
    ParagraphsLayout {
        id: fit
        paragraphs: page.lang === "ur" ? Captions.text(page.textKey, page.lang).split("\n") : []
        family: Captions.fontFamily(page.lang)
        size: 29
        width: paragraphs.width; height: paragraphs.height
        gap: paragraphs.spacing
    }
    Column {
        id: paragraphs
        objectName: "mcPageParagraphs"
        visible: page.lang === "ur"
        x: 0; y: 126; width: parent.width; height: parent.height - y
        spacing: 12
        Repeater {
            model: fit.paragraphs
            Caption {
                required property string modelData
                required property int index
                objectName: "mcParagraph" + (index + 1)
                width: paragraphs.width
                growsWithText: true
                lang: page.lang
                content: modelData
                size: fit.fittedSize
                minimumSize: fit.fittedSize
                // Mirrored to the right by the caption itself.
                horizontalAlignment: Text.AlignLeft
                inkAlignment: Text.AlignTop
            }
        }
    }
}
