import QtQuick
import Tarvelo

// A simple language label: the caption `key`, in the language current when
// the label was placed.
Caption {
    LanguageLabel { id: placed }
    lang: placed.variant
}
