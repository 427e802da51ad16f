import QtQuick
import Tarvelo.Core

// The "Test me" panel `mcTestMe`, which the listening tab becomes in hide
// mode: how long to stay silent (the reciter's time of the verse times 1 to
// 3), whether to recite the verse before first, and start or stop.
OverPages {
    id: view
    property var test: null
    readonly property string lang: test ? test.lang : "en"
    readonly property bool nastaliq: lang === "ur"
    readonly property int labelHeight: nastaliq ? 70 : 44
    visible: test !== null && test.panelOpen

    function tap(name) { if (test) test.tap(name) }

    MouseArea {
        objectName: "testOutside"
        anchors.fill: parent
        onClicked: view.tap(objectName)
    }

    Rectangle {
        objectName: "mcTestMe"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 260; width: 640; height: view.nastaliq ? 560 : 440
        radius: 24
        color: Colours.paper
        border.color: Colours.heading
        border.width: 3
        onVisibleChanged: if (visible) forceActiveFocus()
        Keys.onEscapePressed: view.tap("testClose")
        Accessible.role: Accessible.Dialog
        Accessible.name: title.text
        MouseArea { anchors.fill: parent }

        Column {
            x: 30; y: 24; width: parent.width - 60
            spacing: view.nastaliq ? 10 : 16

            Caption {
                id: title
                key: "testTitle"; lang: view.lang
                width: parent.width; height: view.nastaliq ? 84 : 56
                font.bold: true
            }
            Caption { key: "testFactor"; lang: view.lang; width: parent.width; height: view.labelHeight; size: 26 }
            Row {
                spacing: 8
                Repeater {
                    model: view.test ? view.test.factorChoices : []
                    Choice {
                        required property int modelData
                        objectName: "factor" + modelData
                        label: modelData / 100 + "×"
                        chosen: view.test.factor === modelData
                    }
                }
            }
            Choice {
                objectName: "testBefore"
                captionKey: "testBefore"
                width: parent.width; height: view.nastaliq ? 84 : 64
                chosen: view.test !== null && view.test.playBefore
                Accessible.role: Accessible.CheckBox
            }
            Row {
                spacing: 16
                StageButton {
                    objectName: "testStart"
                    captionKey: view.test && view.test.running ? "testStop" : "testStart"
                    lang: view.lang
                    width: 250; height: view.nastaliq ? 116 : 72
                    onTapped: view.tap(objectName)
                }
                StageButton {
                    objectName: "testClose"
                    captionKey: "testClose"
                    lang: view.lang
                    width: 250; height: view.nastaliq ? 116 : 72
                    onTapped: view.tap(objectName)
                }
            }
        }
    }

    component Choice: Rectangle {
        id: choice
        property alias label: text.content
        property alias captionKey: text.key
        property bool chosen: false
        width: 110; height: 60
        radius: 14
        color: chosen ? Colours.heading : area.pressed ? Colours.cardPressed : Colours.surface
        border.color: Colours.heading
        border.width: 2
        Accessible.role: Accessible.RadioButton
        Accessible.checkable: true
        Accessible.checked: chosen
        Accessible.name: text.text
        Accessible.onPressAction: view.tap(objectName)
        activeFocusOnTab: true
        Caption {
            id: text
            anchors.fill: parent
            anchors.margins: 6
            lang: view.lang
            size: 26
            color: choice.chosen ? Colours.card : Colours.ink
        }
        MouseArea { id: area; anchors.fill: parent; onClicked: view.tap(choice.objectName) }
    }
}
