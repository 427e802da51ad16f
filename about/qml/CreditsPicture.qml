import QtQuick
import Tarvelo.Core

// One of the about screen's two pictures, drawn here: 1 shows a verse being
// recited from a tap, 2 the colours of the tajweed rules. Its caption is in
// the picture's language.
Item {
    id: picture
    property int kind: 1
    property string lang: "en"

    Rectangle {
        id: frame
        x: 0; y: 0; width: parent.width; height: 240
        radius: 24
        color: Colours.surface
        border.color: Colours.gold
        border.width: 3
        clip: true

        // Lines of text, right to left, as on a page of the book.
        Column {
            x: 26; y: 30; width: frame.width - 52
            spacing: 16
            Repeater {
                model: [0.92, 0.78, 1.0, 0.66, 0.85]
                Item {
                    id: line
                    required property real modelData
                    required property int index
                    width: parent.width; height: 22
                    // Picture 1: the second line sounds; picture 2: coloured rules.
                    Rectangle {
                        visible: picture.kind === 1 && line.index === 1
                        x: -8; y: -6; width: parent.width + 16; height: 34
                        radius: 10
                        color: Colours.highlight
                    }
                    Row {
                        anchors.right: parent.right
                        spacing: 8
                        Repeater {
                            model: 4
                            Rectangle {
                                required property int index
                                width: (frame.width - 52) * line.modelData / 4 - 8
                                height: 14
                                y: 4
                                radius: 7
                                // The paper's rule colours, as on a page.
                                color: Colours.name, picture.kind === 2 && (index + line.index) % 3 === 0
                                       ? Colours.rule((index + 2 * line.index) % 7 + 1) : "#3b4a43"
                            }
                        }
                    }
                }
            }
        }

        // Picture 1: a finger taps the sounding verse and sound goes out.
        Item {
            visible: picture.kind === 1
            anchors.fill: parent
            Rectangle {
                x: 40; y: 84; width: 34; height: 34; radius: 17
                color: Colours.button
                Rectangle { anchors.centerIn: parent; width: 14; height: 14; radius: 7; color: Colours.surface }
            }
            Repeater {
                model: 3
                Rectangle {
                    required property int index
                    x: 76 + index * 14 - (width / 2); y: 101 - height / 2
                    width: 20 + index * 20; height: width
                    radius: width / 2
                    color: "transparent"
                    border.color: Colours.button
                    border.width: 3
                    opacity: 0.8 - index * 0.22
                }
            }
        }

        // Picture 2: the legend's swatches, the paper's rule colours.
        Row {
            visible: picture.kind === 2
            x: 26; y: 196
            spacing: 12
            Repeater {
                model: 7
                Rectangle {
                    required property int index
                    width: 26; height: 26; radius: 13
                    color: Colours.name, Colours.rule(index + 1)
                    border.color: Colours.surface
                    border.width: 2
                }
            }
        }
    }

    Caption {
        // A little wider than the picture, into the gap beside it: Hindi's
        // longer wording then stays on one line at full size.
        x: -10; y: 250; width: parent.width + 20; height: 80
        key: picture.kind === 1 ? "pic1" : "pic2"
        lang: picture.lang
        color: Colours.creditsInk
        size: 26
    }
}
