import QtQuick
import Tarvelo.Core
import Tarvelo.About

// The more-apps strip: a 750 × 158 window (mcMask) onto a row of app icons
// with their names. One pointer area feeds the strip's model, which tells a
// tap on a row from a drag of the strip.
Item {
    id: view
    objectName: "moreApps"
    property MoreAppsStrip strip
    width: 750; height: 158

    Item {
        objectName: "mcMask"
        anchors.fill: parent
        clip: true

        Item {
            objectName: "mcApps"
            x: view.strip ? -view.strip.scroller.position : 0
            width: view.strip ? view.strip.backgroundWidth : view.width
            height: view.height

            Rectangle {
                objectName: "mcBg"
                width: parent.width; height: parent.height
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: Colours.stripStart }
                    GradientStop { position: 1.0; color: Colours.stripEnd }
                }
            }

            Item {
                objectName: "app_container"
                Repeater {
                    model: view.strip ? view.strip.rows : []
                    Item {
                        id: row
                        required property var modelData
                        required property int index
                        objectName: "app" + (index + 1)
                        x: modelData.x
                        width: modelData.width; height: view.height
                        Accessible.role: Accessible.Button
                        activeFocusOnTab: true
                        Accessible.name: modelData.title
                        // A screen reader's press is a tap in the row's middle.
                        Accessible.onPressAction: {
                            const middle = row.mapToItem(view, row.width / 2, row.height / 2)
                            view.strip.press(middle.x, middle.y)
                            view.strip.release(middle.x, middle.y)
                        }

                        Rectangle {
                            objectName: "mcBg"
                            width: parent.width; height: parent.height
                            radius: 16
                            color: Colours.sheet
                            border.color: Colours.edge
                        }
                        // Nastaliq stacks its letters and Devanagari hangs its
                        // vowels above and below: their names take some of the
                        // icon's height to stand as large as the others.
                        readonly property string script: txtLabel.labelFont.family
                        readonly property int iconSize: script === "Tarvelo Nastaliq" ? 88
                                                      : script === "Noto Sans Devanagari" ? 108 : 120
                        Item {
                            objectName: "mcIcons"
                            x: row.modelData.iconX + (120 - row.iconSize) / 2; y: 6
                            width: row.iconSize; height: row.iconSize
                            Image {
                                objectName: "pic"
                                anchors.fill: parent
                                source: row.modelData.logo
                                sourceSize: Qt.size(row.iconSize, row.iconSize)
                                fillMode: Image.PreserveAspectFit
                                smooth: true
                                mipmap: true
                            }
                        }
                        Caption {
                            id: txtLabel
                            objectName: "txtLabel"
                            readonly property font labelFont: view.strip.labelFontFor(row.modelData.title)
                            // The tile is as wide as its name and a little
                            // more: the name takes all of it, so that it stands
                            // at full size in every language.
                            x: 0; y: row.iconSize + 2
                            width: row.modelData.width; height: view.height - y
                            content: row.modelData.title
                            family: labelFont.family
                            size: labelFont.pixelSize
                            wraps: false
                        }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                    }
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            preventStealing: true
            property real lastX: 0
            onPressed: (mouse) => { lastX = mouse.x; view.strip.press(mouse.x, mouse.y) }
            onPositionChanged: (mouse) => { lastX = mouse.x; view.strip.move(mouse.x, mouse.y) }
            onReleased: (mouse) => view.strip.release(mouse.x, mouse.y)
            // A press taken away is no tap; the drag still ends.
            onCanceled: view.strip.release(lastX, -1)
        }
    }
}
