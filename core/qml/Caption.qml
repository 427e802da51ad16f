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

    text: Captions.text(key, lang)
    // Devanagari's font also while the text shown is still Hindi, for the
    // moment when a change of language has reached the font and not yet the
    // text: a font asked to shape a script it lacks warns at every size.
    font.family: lang === "hi" || /[\u0900-\u097F]/.test(text) ? "Noto Sans Devanagari"
               : lang === "ur" || /[\u0600-\u06FF]/.test(text) ? "Noto Nastaliq Urdu" : "Noto Sans"
    font.pixelSize: fit.pixelSize
    lineHeightMode: Text.FixedHeight
    lineHeight: fit.lineHeight
    topPadding: fit.topPadding
    bottomPadding: fit.bottomPadding
    leftPadding: fit.leftPadding
    rightPadding: fit.rightPadding
    color: "#1d2a24"
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.WordWrap
    // Measured as it is drawn: as plain text.
    textFormat: Text.PlainText
    LayoutMirroring.enabled: Captions.isRightToLeft(lang)

    CaptionLayout {
        id: fit
        text: caption.text
        family: caption.font.family
        bold: caption.font.bold
        size: caption.size
        minimumSize: caption.minimumSize
        width: caption.width
        height: caption.height
        wraps: caption.wrapMode !== Text.NoWrap
        alignment: caption.effectiveHorizontalAlignment | caption.verticalAlignment
    }
}
