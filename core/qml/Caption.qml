import QtQuick
import Tarvelo.Core

// A localised caption: the text of `key` in the variant `lang`, in the font
// and direction of that language.
Text {
    property string key
    property string lang: "en"

    text: Captions.text(key, lang)
    // Devanagari's font also while the text shown is still Hindi, for the
    // moment when a change of language has reached the font and not yet the
    // text: a font asked to shape a script it lacks warns at every size.
    font.family: lang === "hi" || /[\u0900-\u097F]/.test(text) ? "Noto Sans Devanagari"
               : lang === "ur" ? "Noto Nastaliq Urdu" : "Noto Sans"
    font.pixelSize: 30
    color: "#1d2a24"
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.WordWrap
    LayoutMirroring.enabled: Captions.isRightToLeft(lang)
}
