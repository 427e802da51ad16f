import QtQuick

// The pointer adapter's debug blobs: a circle of radius 10 at half opacity
// under each pressed pointer, over everything else on the stage.
Item {
    id: blobs
    objectName: "mcBlobs"
    anchors.fill: parent
    z: 1000
    property var tool: null

    // Made at the first press and kept: the start screen brings no Repeater,
    // and with it no delegate model, into the start.
    Loader {
        active: item !== null || (blobs.tool !== null && blobs.tool.blobs.length > 0)
        sourceComponent: Repeater {
            model: blobs.tool ? blobs.tool.blobs : []
            delegate: Rectangle {
                required property var modelData
                objectName: "mcBlob"
                x: modelData.x - 10; y: modelData.y - 10
                width: 20; height: 20
                radius: 10
                color: modelData.colour
                opacity: 0.5
            }
        }
    }
}
