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
    // Devanagari's font also while the text shown is still Hindi, for the
    // moment when a change of language has reached the font and not yet the
    // text: a font asked to shape a script it lacks warns at every size.
    property string family: lang === "hi" || /[\u0900-\u097F]/.test(text) ? "Noto Sans Devanagari"
                          : lang === "ur" || /[\u0600-\u06FF]/.test(text) ? "Noto Nastaliq Urdu" : "Noto Sans"

    text: Captions.text(key, lang)
    font.family: family
    font.pixelSize: fit.pixelSize
    lineHeightMode: Text.FixedHeight
    lineHeight: fit.lineHeight
    topPadding: fit.topPadding
    bottomPadding: fit.bottomPadding
    leftPadding: fit.leftPadding
    rightPadding: fit.rightPadding
    color: "#1d2a24"
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignTop
    wrapMode: fit.wrapped ? Text.WordWrap : Text.NoWrap
    // Measured as it is drawn: as plain text.
    textFormat: Text.PlainText
    LayoutMirroring.enabled: Captions.isRightToLeft(lang)

    CaptionLayout {
        id: fit
        text: caption.text
        family: caption.family
        bold: caption.font.bold
        size: caption.size
        minimumSize: caption.minimumSize
        width: caption.width
        height: caption.growsWithText ? -1 : caption.height
        wraps: caption.wraps
        alignment: caption.effectiveHorizontalAlignment | caption.inkAlignment
    }
}
