import QtQuick
import Tarvelo.Core
import Tarvelo.Aids

// The reading aids on the page book: the colour-legend button and the tajweed
// colour legend. Made afresh with each page book.
Item {
    id: view
    property var book: null
    readonly property var legend: book ? book.element("mcIdgaamWale") : null
    readonly property var elements: book ? book.pageElements : []

    Loader {
        anchors.fill: parent
        active: view.legend !== null
        sourceComponent: Item {
            LanguageLabel { id: placed }

            ColorsButton {
                objectName: "mcColors"
                rules: view.legend?.rules ?? []
                lang: placed.variant
                visible: view.elements.indexOf("mcColors") >= 0
                x: Captions.toolX(placed.variant, 16, width); y: placed.variant === "ur" ? 112 : 124
                onTapped: view.book.tap(objectName)
            }

            // The legend is made when it first opens.
            Loader {
                readonly property bool shown: (view.legend?.visible ?? false) && view.elements.indexOf("mcIdgaamWale") >= 0
                anchors.fill: parent
                active: shown || item !== null
                visible: shown
                sourceComponent: TajweedLegendView {
                    legend: view.legend
                    lang: placed.variant
                }
            }
        }
    }
}
