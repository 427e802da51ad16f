import QtQuick
import Tarvelo.Core

// The loop switch `mcLoop` of the page book: filled while the verse repeats
// (state 1, caption m1), plain while it does not (state 2, caption m2).
Rectangle {
    id: view
    objectName: "mcLoop"
    property var book: null
    readonly property var loop: book ? book.element("mcLoop") : null
    readonly property bool looping: loop !== null && loop.state === 1
    readonly property string lang: loop !== null ? loop.m2.variant : "en"
    // Hindi and Urdu need a wider box for their longer wording; the colours
    // button beside it gives up the width, and in Urdu, whose two words
    // stand on one line, the play and bookmarks buttons too. Nastaliq's
    // stacked letters also take the taller Urdu tool row.
    readonly property bool nastaliq: lang === "ur"

    x: Captions.toolX(lang, nastaliq ? 192 : lang === "hi" ? 200 : 218, width); y: nastaliq ? 112 : 124
    width: nastaliq ? 180 : lang === "hi" ? 138 : 120; height: nastaliq ? 88 : 76
    radius: 18
    color: area.pressed ? Colours.cardPressed : looping ? Colours.heading : Colours.paper
    border.color: Colours.heading
    border.width: 2

    Accessible.role: Accessible.CheckBox
    activeFocusOnTab: true
    Accessible.checkable: true
    Accessible.checked: looping
    Accessible.name: looping ? on.text : off.text
    Accessible.onPressAction: view.book.tap(objectName)

    Caption {
        id: on
        objectName: "m1"
        visible: view.looping
        key: "m1"
        lang: view.loop ? view.loop.m1.variant : "en"
        anchors.fill: parent
        anchors.margins: 6
        color: Colours.card
        size: 24
    }
    Caption {
        id: off
        objectName: "m2"
        visible: !view.looping
        key: "m2"
        lang: view.loop ? view.loop.m2.variant : "en"
        anchors.fill: parent
        anchors.margins: 6
        color: Colours.heading
        size: 24
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: view.book.tap(view.objectName)
    }
}
