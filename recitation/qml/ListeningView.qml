import QtQuick
import Tarvelo.Core

// The listening control `btnListening` under the loop switch and its panel
// `mcListening`: repeat count, verse range, pause before a repeat, speed, and
// pause and resume. Every choice is the model's; this view only shows it.
Item {
    id: view
    anchors.fill: parent
    property var book: null
    readonly property var listening: book ? book.element("mcListening") : null
    readonly property var settings: listening ? listening.settings : null
    readonly property string lang: listening ? listening.lang : "en"
    readonly property bool nastaliq: lang === "ur"
    readonly property int labelHeight: nastaliq ? 70 : 40
    property bool toolShown: true
    // The language of the button, which sits among the reader's tools.
    property string toolLang: "en"

    function tap(name) { if (listening) listening.tap(name) }
    // The reciter control of the panel: who recites is another feature's.
    signal recitersWanted()
    function speedName(speed) { return "speed" + Math.round(speed * 100) }

    StageButton {
        objectName: "btnListening"
        captionKey: "btnListening"
        lang: view.toolLang
        visible: view.toolShown && view.listening !== null
        // Under the taller Urdu tool row its caption takes the button's
        // height for Nastaliq.
        x: Captions.toolX(lang, 218, width); y: lang === "ur" ? 202 : 204; width: 120; height: lang === "ur" ? 50 : 48
        caption.anchors.topMargin: lang === "ur" ? 2 : 6
        caption.anchors.bottomMargin: lang === "ur" ? 2 : 6
        color: view.listening && view.listening.panelOpen ? Colours.bar : Colours.button
        onTapped: view.tap(objectName)
    }

    // The panel stands over the pages, over both where two are shown. It is
    // made when it first opens, then kept; the loader leaves it its own place.
    Loader {
        active: (view.listening !== null && view.listening.panelOpen) || item !== null
        sourceComponent: OverPages {
            // Anything outside the panel closes it.
            MouseArea {
                objectName: "listeningOutside"
                anchors.fill: parent
                visible: panel.visible
                onClicked: view.tap(objectName)
            }

            Rectangle {
                id: panel
                objectName: "mcListening"
                visible: view.listening !== null && view.listening.panelOpen
                // Nastaliq stands taller: in Urdu the panel gives its labels more height.
                anchors.horizontalCenter: parent.horizontalCenter
                y: view.nastaliq ? 214 : 260; width: 640; height: view.nastaliq ? 926 : 800
                radius: 24
                color: Colours.paper
                border.color: Colours.heading
                border.width: 3
                // Made as it opens, it takes the keys then too.
                Component.onCompleted: if (visible) forceActiveFocus()
                onVisibleChanged: if (visible) forceActiveFocus()
                Keys.onEscapePressed: view.tap("listeningClose")
                Accessible.role: Accessible.Dialog
                Accessible.name: title.text
                // Taps on the panel itself stay in it.
                MouseArea { anchors.fill: parent }

                Column {
                    x: 30; y: 24; width: parent.width - 60
                    // Its rows (the choices, the verse range From … To) read right
                    // to left in Urdu.
                    LayoutMirroring.enabled: Captions.isRightToLeft(view.lang)
                    LayoutMirroring.childrenInherit: true
                    // Closer in Urdu, where the labels take the height.
                    spacing: view.nastaliq ? 10 : 14

                    Caption {
                        id: title
                        objectName: "listeningTitle"
                        key: "listeningTitle"; lang: view.lang
                        width: parent.width; height: view.nastaliq ? 84 : 56
                        font.bold: true
                    }

                    // With nothing to repeat the count waits for the loop switch or
                    // a range, and says so.
                    Caption {
                        objectName: "listeningRepeatLabel"
                        key: view.listening && view.listening.repeatApplies ? "listeningRepeat" : "listeningRepeatIdle"
                        lang: view.lang; width: parent.width; height: view.labelHeight; size: 26
                    }
                    Row {
                        spacing: 8
                        Repeater {
                            model: view.settings ? view.settings.repeatChoices : []
                            ChoiceButton {
                                required property int modelData
                                objectName: "repeat" + modelData
                                text: modelData === 0 ? Captions.text("listeningEndless", view.lang) : String(modelData)
                                chosen: view.listening.repeatApplies && view.settings.repeat === modelData
                                waiting: !view.listening.repeatApplies && view.settings.repeat === modelData
                                width: modelData === 0 ? 150 : 70
                                onTapped: view.tap(objectName)
                            }
                        }
                    }

                    Caption { key: "listeningGap"; lang: view.lang; width: parent.width; height: view.labelHeight; size: 26 }
                    Row {
                        spacing: 8
                        Repeater {
                            model: view.settings ? view.settings.gapChoices : []
                            ChoiceButton {
                                required property int modelData
                                objectName: "gap" + modelData
                                text: String(modelData / 1000)
                                chosen: view.settings.gapMs === modelData
                                onTapped: view.tap(objectName)
                            }
                        }
                    }

                    Caption { key: "listeningSpeed"; lang: view.lang; width: parent.width; height: view.labelHeight; size: 26 }
                    Row {
                        spacing: 8
                        Repeater {
                            model: view.settings ? view.settings.speedChoices : []
                            ChoiceButton {
                                required property real modelData
                                objectName: view.speedName(modelData)
                                text: modelData + "×"
                                chosen: Math.abs(view.settings.speed - modelData) < 0.001
                                width: 100
                                onTapped: view.tap(objectName)
                            }
                        }
                    }

                    Caption { key: "listeningRange"; lang: view.lang; width: parent.width; height: view.labelHeight; size: 26 }
                    Row {
                        spacing: 8
                        ChoiceButton {
                            objectName: "rangeOff"
                            text: Captions.text("rangeOff", view.lang)
                            chosen: view.listening !== null && !view.listening.rangeHere
                            width: 130
                            onTapped: view.tap(objectName)
                        }
                        ChoiceButton {
                            objectName: "rangePage"
                            text: Captions.text("rangePage", view.lang)
                            chosen: view.listening !== null && view.listening.rangeIsPage
                            enabled: view.listening !== null && view.listening.pageFirstVerse > 0
                            width: 180
                            onTapped: view.tap(objectName)
                        }
                    }
                    Row {
                        spacing: 8
                        visible: view.listening !== null && view.listening.chapterVerseCount > 0
                        VerseField {
                            objectName: "txtRangeFrom"
                            stepName: "rangeFrom"
                            captionKey: "listeningFrom"
                            lang: view.lang
                            verse: view.listening && view.listening.rangeHere ? view.settings.rangeFrom
                                                                               : (view.listening ? view.listening.pageFirstVerse : 0)
                            onTyped: (verse) => view.listening.setRangeVerses(verse, Math.max(verse, to.verse))
                        }
                        VerseField {
                            id: to
                            objectName: "txtRangeTo"
                            stepName: "rangeTo"
                            captionKey: "listeningTo"
                            lang: view.lang
                            verse: view.listening && view.listening.rangeHere ? view.settings.rangeTo
                                                                               : (view.listening ? view.listening.pageLastVerse : 0)
                            onTyped: (verse) => view.listening.setRangeVerses(Math.min(verse, view.settings.rangeFrom || verse), verse)
                        }
                    }

                    Row {
                        spacing: 16
                        StageButton {
                            objectName: "listeningPause"
                            captionKey: view.listening && view.listening.paused ? "listeningResume" : "listeningPause"
                            lang: view.lang
                            enabled: view.listening !== null && view.listening.reciting
                            opacity: enabled ? 1 : 0.5
                            // Nastaliq stacks the letters of "close" about 95 units high.
                            width: 182; height: view.lang === "ur" ? 116 : 72
                            onTapped: view.tap(objectName)
                        }
                        StageButton {
                            objectName: "btnReciters"
                            captionKey: "reciterTitle"
                            lang: view.lang
                            width: 182; height: view.lang === "ur" ? 116 : 72
                            onTapped: view.recitersWanted()
                        }
                        StageButton {
                            objectName: "listeningClose"
                            captionKey: "listeningClose"
                            lang: view.lang
                            width: 182; height: view.lang === "ur" ? 116 : 72
                            onTapped: view.tap(objectName)
                        }
                    }
                }
        }
        }
    }

    component ChoiceButton: Rectangle {
        id: choice
        property alias text: label.content
        property bool chosen: false
        // Set, but with nothing for it to act on yet.
        property bool waiting: false
        signal tapped()
        width: 70; height: 60
        radius: 14
        color: chosen ? Colours.heading : area.pressed ? Colours.cardPressed : Colours.surface
        border.color: Colours.heading
        border.width: waiting ? 5 : 2
        opacity: enabled ? 1 : 0.5
        Accessible.role: Accessible.RadioButton
        Accessible.checkable: true
        Accessible.checked: chosen
        Accessible.name: label.text
        Accessible.onPressAction: choice.tapped()
        Caption {
            id: label
            anchors.fill: parent
            size: 26
            wraps: false
            color: choice.chosen ? Colours.card : Colours.ink
        }
        MouseArea { id: area; anchors.fill: parent; onClicked: choice.tapped() }
    }

    // A verse number of the range: stepped with − and +, or typed.
    component VerseField: Row {
        id: field
        property string captionKey
        property string stepName
        property string lang: "en"
        property int verse: 0
        signal typed(int verse)
        spacing: 4
        Caption { key: field.captionKey; lang: field.lang; width: 70; height: 60; size: 24 }
        ChoiceButton { objectName: field.stepName + "Down"; text: "−"; width: 50; onTapped: view.tap(objectName) }
        Rectangle {
            width: 80; height: 60; radius: 10
            color: Colours.field
            border.color: Colours.heading; border.width: 2
            TextInput {
                id: input
                color: Colours.fieldInk
                objectName: field.objectName + "Input"
                anchors.fill: parent
                horizontalAlignment: TextInput.AlignHCenter
                verticalAlignment: TextInput.AlignVCenter
                font.pixelSize: 28
                text: field.verse > 0 ? String(field.verse) : ""
                validator: IntValidator { bottom: 1; top: 999 }
                inputMethodHints: Qt.ImhDigitsOnly
                Accessible.role: Accessible.EditableText
                Accessible.name: Captions.text(field.captionKey, field.lang)
                onAccepted: field.typed(parseInt(text))
            }
        }
        ChoiceButton { objectName: field.stepName + "Up"; text: "+"; width: 50; onTapped: view.tap(objectName) }
    }
}
