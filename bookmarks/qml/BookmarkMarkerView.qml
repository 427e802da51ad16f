import QtQuick
import Tarvelo.Bookmarks

// The bookmark marker: a ribbon hanging from the top bar, gray with a plus
// while the page is not bookmarked, red with a tick while it is. A flip
// cross-fades the colours and lets the ribbon drop and spring back, frame by
// frame as the model's transition runs.
Item {
    id: root
    property var marker: null
    property string caption
    signal tapped()

    width: 80; height: 120

    readonly property real t: marker ? marker.progress : 1
    readonly property bool flipping: marker !== null && marker.state === "transition"
    readonly property real redShare: !marker ? 0
        : marker.to === "red" ? t
        : marker.from === "red" ? 1 - t : 0

    Accessible.role: Accessible.CheckBox
    activeFocusOnTab: true
    Accessible.name: caption
    Accessible.checked: marker !== null && marker.to === "red"
    Accessible.onPressAction: root.tapped()

    Item {
        id: ribbon
        width: parent.width
        height: parent.height
        // The ribbon drops a little and comes back over the transition.
        y: root.flipping ? 16 * Math.sin(Math.PI * root.t) : 0
        transformOrigin: Item.Top
        scale: root.flipping ? 1 + 0.12 * Math.sin(Math.PI * root.t) : 1

        RibbonShape { anchors.fill: parent; fill: "#98a39d"; glyph: "plus" }
        RibbonShape { anchors.fill: parent; fill: "#c62828"; glyph: "tick"; opacity: root.redShare }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
