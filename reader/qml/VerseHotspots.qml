import QtQuick
import Tarvelo.Reader

// The verse hotspots `btnCon1`: one button "btnK" per segment of the page,
// covering the areas its words take on every line they run over. A tap
// anywhere on them goes to the page book as a tap on "btnK".
Item {
    id: hotspotLayer
    objectName: "btnCon1"
    property var book
    property PageSpeech speech
    // The verses take the Tab order in their own order, as they are recited.
    readonly property bool tabGroup: true
    readonly property var sheet: book ? book.element("mcVerseSheet") : null

    // Made only while the page shows: a page hidden (under the verse view,
    // behind the start screen) leaves no verse button to Tab or a screen reader.
    Repeater {
        model: hotspotLayer.visible && hotspotLayer.book ? hotspotLayer.book.hotspots : []
        delegate: Item {
            id: hotspot
            required property var modelData
            // The button itself sits on its widest area, so that its centre
            // lies on its own words.
            readonly property rect home: {
                let widest = modelData.rects[0]
                for (const r of modelData.rects)
                    if (r.width > widest.width)
                        widest = r
                return widest
            }
            objectName: modelData.name
            x: home.x; y: home.y; width: home.width; height: home.height

            Accessible.role: Accessible.Button
            activeFocusOnTab: true
            // Named by the verses it holds, with their text for the reader's voice.
            Accessible.name: hotspotLayer.speech ? (hotspotLayer.speech.announcement, hotspotLayer.speech.verseName(modelData.k)) : ""
            Accessible.description: hotspotLayer.speech ? (hotspotLayer.speech.announcement, hotspotLayer.speech.verseText(modelData.k)) : ""
            Accessible.onPressAction: hotspotLayer.book.tap(objectName)
            Keys.onMenuPressed: if (hotspotLayer.sheet) hotspotLayer.sheet.open(modelData.k)

            Repeater {
                model: hotspot.modelData.rects
                delegate: Item {
                    required property rect modelData
                    objectName: "mcArea"
                    x: modelData.x - hotspot.x; y: modelData.y - hotspot.y
                    width: modelData.width; height: modelData.height
                    // A drag (a swipe over the text) is no tap; a press held
                    // long opens the verse sheet, and its release is no tap.
                    TapHandler {
                        onPressedChanged: if (pressed && hotspotLayer.sheet) hotspotLayer.sheet.pressHotspot(hotspot.modelData.k)
                        onTapped: if (!hotspotLayer.sheet || !hotspotLayer.sheet.takesTap()) hotspotLayer.book.tap(hotspot.objectName)
                    }
                    TapHandler {
                        acceptedButtons: Qt.RightButton
                        onTapped: if (hotspotLayer.sheet) hotspotLayer.sheet.open(hotspot.modelData.k)
                    }
                }
            }
        }
    }
}
