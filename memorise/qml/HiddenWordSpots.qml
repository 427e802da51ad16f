import QtQuick
import Tarvelo.Core

// Over a page's text area, one tap target for every hidden word ("hw67_1_3")
// and verse-end mark ("hv67_1") of it, where the page sets them; a tap goes
// to hide mode, which reveals the word or the verse where it stands.
Item {
    id: spotLayer
    property var memorise: null
    // The model's lists for the page: hiddenWords and verseEnds, or those of
    // the page beside.
    property var words: []
    property var verseEnds: []
    property string lang: "en"

    function tap(name) { if (memorise) memorise.tap(name) }

    Repeater {
        model: spotLayer.verseEnds
        delegate: Spot {
            Accessible.name: Captions.text("memoriseVerseEnd", spotLayer.lang).arg(modelData.verse)
        }
    }
    Repeater {
        model: spotLayer.words
        delegate: Spot {
            Accessible.name: Captions.text("memoriseHiddenWord", spotLayer.lang).arg(modelData.word).arg(modelData.verse)
        }
    }

    // A word or mark to tap, where the page sets it.
    component Spot: Item {
        id: spot
        required property var modelData
        objectName: modelData.name
        x: modelData.x; y: modelData.y; width: modelData.width; height: modelData.height
        Accessible.role: Accessible.Button
        activeFocusOnTab: true
        Accessible.onPressAction: spotLayer.tap(objectName)
        Keys.onReturnPressed: spotLayer.tap(objectName)
        MouseArea { anchors.fill: parent; onClicked: spotLayer.tap(spot.objectName) }
    }
}
