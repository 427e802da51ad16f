import QtQuick
import Tarvelo.Core

// A localised caption: the text of `key` in the variant `lang`, in the font
// and direction of that language, set into its box by its letters' ink (see
// CaptionLayout): as large as the box allows up to `size`, on lines spaced by
// their ink, centred on its ink or with its ink at the top.
Text {
    id: caption
    property string key
    property string lang: "en"
    // The size wished for; a smaller one only where the box needs it.
    property int size: 30
    property int minimumSize: 10
    // Whether the caption's height follows its text (a notice) instead of
    // binding it.
    property bool growsWithText: false
    // Whether the caption may wrap at spaces; it does only where that sets it
    // larger (see CaptionLayout).
    property bool wraps: true
    // Where the ink sits down the box: Text.AlignVCenter or Text.AlignTop
    // (the text itself is always set from the top, where the fit puts it).
    property int inkAlignment: Text.AlignVCenter
    // A text to show instead of the caption of a key.
    property string content
    readonly property string wanted: key !== "" ? Captions.text(key, lang) : content
    // A font of its own instead of the one of the language or script.
    property string family

    // A font asked to shape a script it lacks warns at every size, and a new
    // language reaches the text and the font one after the other, in no
    // fixed order: a text waits for its font, and the font stays one that
    // shapes Devanagari while Hindi is shown (told from the event loop, so
    // that neither binding runs inside the other).
    property bool showsDevanagari: false
    function noteScript() { showsDevanagari = /[\u0900-\u097F]/.test(caption.text) }
    onTextChanged: if (showsDevanagari !== /[\u0900-\u097F]/.test(caption.text)) Qt.callLater(noteScript)
    text: (family !== "" ? family : familyFor(wanted)) === font.family ? wanted : ""
    font.family: showsDevanagari ? "Noto Sans Devanagari" : family !== "" ? family : familyFor(wanted)
    font.pixelSize: fit.pixelSize
    lineHeightMode: Text.FixedHeight
    lineHeight: fit.lineHeight
    topPadding: fit.topPadding
    bottomPadding: fit.bottomPadding
    leftPadding: fit.leftPadding
    rightPadding: fit.rightPadding
    color: Colours.ink
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignTop
    wrapMode: fit.wrapped ? Text.WordWrap : Text.NoWrap
    // Measured as it is drawn: as plain text.
    textFormat: Text.PlainText
    LayoutMirroring.enabled: Captions.isRightToLeft(lang)

    // The language's font; for a text given as it is, the font of its script
    // (an English text that quotes an Arabic letter stays in Latin letters).
    function familyFor(shown) {
        return lang === "hi" || /[\u0900-\u097F]/.test(shown) ? "Noto Sans Devanagari"
             : lang === "ur" || (/[\u0600-\u06FF]/.test(shown) && !/[A-Za-z]/.test(shown)) ? "Tarvelo Nastaliq"
             : "Noto Sans"
    }

    CaptionLayout {
        id: fit
        text: caption.text
        family: caption.font.family
        bold: caption.font.bold
        size: caption.size
        minimumSize: caption.minimumSize
        width: caption.width
        height: caption.growsWithText ? -1 : caption.height
        wraps: caption.wraps
        alignment: caption.effectiveHorizontalAlignment | caption.inkAlignment
    }
}
