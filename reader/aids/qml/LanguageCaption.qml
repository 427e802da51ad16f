import QtQuick
import Tarvelo.Core
import Tarvelo.Aids

// A simple language label: the caption `key`, in the language current when
// the label was placed.
Caption {
    LanguageLabel { id: placed }
    lang: placed.variant
}
