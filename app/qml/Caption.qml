import QtQuick
import Tarvelo

// A localised caption: the text of `key` in the variant `lang`, in the font
// and direction of that language.
Text {
    property string key
    property string lang: "en"

    text: AppShell.captions.text(key, lang)
    font.family: lang === "hi" ? "Noto Sans Devanagari" : lang === "ur" ? "Noto Nastaliq Urdu" : "Noto Sans"
    font.pixelSize: 30
    color: "#1d2a24"
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.WordWrap
    LayoutMirroring.enabled: AppShell.captions.isRightToLeft(lang)
}
