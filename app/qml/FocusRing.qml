import QtQuick
import Tarvelo

// The keyboard's focus ring around the control that has the focus.
Rectangle {
    id: ring
    objectName: "mcFocusRing"
    property Item target: null
    // Shown only while the keyboard is in use; a tap hides it.
    property bool keyboardMode: AppShell.keyboardInUse
    readonly property bool shown: target !== null && target.activeFocusOnTab && target.visible
    // Follows the control as it moves, in the stage's units.
    readonly property rect area: shown
        ? (target.x, target.y, target.width, target.height, target.mapToItem(parent, 0, 0, target.width, target.height))
        : Qt.rect(0, 0, 0, 0)

    visible: shown && keyboardMode
    // Blue between two white lines: it stands out on the paper and on the
    // green bars alike.
    x: area.x - 14; y: area.y - 14
    width: area.width + 28; height: area.height + 28
    // Round with the control it rings.
    readonly property real targetRadius: shown && target.radius !== undefined ? target.radius : 8
    radius: targetRadius + 14
    color: "transparent"
    border.color: "white"
    border.width: 4
    Rectangle {
        anchors.fill: parent
        anchors.margins: 4
        radius: ring.targetRadius + 10
        color: "transparent"
        border.color: "#1565c0"
        border.width: 8
        Rectangle {
            anchors.fill: parent
            anchors.margins: 8
            radius: ring.targetRadius + 2
            color: "transparent"
            border.color: "white"
            border.width: 3
        }
    }
}
