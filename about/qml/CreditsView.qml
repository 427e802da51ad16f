import QtQuick
import Tarvelo.Core
import Tarvelo.About

// The about screen over the reader: heading, two pictures, the body text and
// six buttons. A tap on the background, the heading or a picture closes it.
Item {
    id: credits
    objectName: "CreditsScreen"
    property CreditsScreen screen

    anchors.fill: parent
    opacity: screen ? screen.opacity : 0

    Accessible.role: Accessible.Dialog
    Accessible.name: Captions.text("mcHead", screen ? screen.mcHead.variant : "en")

    // A press and a release on the same area is a tap, however far the
    // pointer moved in between; nothing may steal the press on the way.
    component ClosingArea: MouseArea {
        preventStealing: true
        onClicked: if (credits.screen) credits.screen.tap(parent.objectName)
    }

    Rectangle {
        objectName: "mcBg"
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Colours.creditsTop }
            GradientStop { position: 0.55; color: Colours.startTop }
            GradientStop { position: 1.0; color: Colours.creditsBottom }
        }
        ClosingArea { anchors.fill: parent }
    }

    // What the screen shows stands in the middle of the stage, over both
    // pages where two are shown; the background covers all of it.
    Item {
        objectName: "mcCreditsColumn"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 750; height: parent.height

        // A quiet border of eight-pointed stars along the top.
        Row {
            x: 15; y: 18
            spacing: 30
            Repeater {
                model: 12
                Item {
                    width: 30; height: 30
                    Rectangle { anchors.centerIn: parent; width: 18; height: 18; color: Colours.creditsStar }
                    Rectangle { anchors.centerIn: parent; width: 18; height: 18; rotation: 45; color: Colours.creditsStar }
                }
            }
        }

        Item {
            id: head
            objectName: "mcHead"
            readonly property string lang: credits.screen ? credits.screen.mcHead.variant : "en"
            // Nastaliq stands taller: Urdu takes the room under the stars and
            // above the pictures.
            x: 40; y: lang === "ur" ? 44 : 60; width: 670; height: lang === "ur" ? 136 : 110
            Caption {
                anchors.fill: parent
                key: "mcHead"
                lang: head.lang
                color: Colours.startTitle
                size: 54
                font.bold: lang === "en"
            }
            Rectangle { x: 235; y: head.height - 6; width: 200; height: 4; radius: 2; color: Colours.gold }
            ClosingArea { anchors.fill: parent }
        }

        CreditsPicture {
            objectName: "pic1"
            kind: 1
            lang: credits.screen ? credits.screen.pic1.variant : "en"
            x: 40; y: 200; width: 320; height: 330
            ClosingArea { anchors.fill: parent }
        }
        CreditsPicture {
            objectName: "pic2"
            kind: 2
            lang: credits.screen ? credits.screen.pic2.variant : "en"
            x: 390; y: 200; width: 320; height: 330
            ClosingArea { anchors.fill: parent }
        }

        Rectangle {
            objectName: "mcContants"
            x: 40; y: 560; width: 670; height: 380
            radius: 22
            color: Colours.surface
            border.color: Colours.gold
            border.width: 2
            // The body at one size in every language, its paragraphs a little
            // apart; where it is longer than its box (Urdu's Nastaliq) it scrolls.
            Flickable {
                id: body
                anchors.fill: parent
                anchors.leftMargin: 26; anchors.rightMargin: 26
                anchors.topMargin: 16; anchors.bottomMargin: 16
                clip: true
                contentWidth: width
                contentHeight: txt.height
                interactive: contentHeight > height
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.StopAtBounds
                // The body lies on the background: a tap on it closes the screen
                // as a tap beside it does. A body that scrolls takes the press
                // (a drag scrolls it), and its taps are passed on here.
                MouseArea {
                    enabled: body.interactive
                    width: body.width; height: Math.max(body.height, body.contentHeight)
                    onClicked: if (credits.screen) credits.screen.tap("mcBg")
                }
                Column {
                    id: txt
                    objectName: "txt"
                    readonly property string lang: credits.screen ? credits.screen.txt.variant : "en"
                    width: body.width
                    spacing: 8
                    Repeater {
                        model: Captions.text("txt", txt.lang).split("\n\n")
                        Caption {
                            required property string modelData
                            width: txt.width
                            growsWithText: true
                            content: modelData
                            lang: txt.lang
                            size: 18
                            // Mirrored to the right for Urdu by the caption itself.
                            horizontalAlignment: Text.AlignLeft
                            inkAlignment: Text.AlignTop
                        }
                    }
                }
            }
            // Where the body scrolls, a thin bar on the side its lines end tells
            // how much of it is in view.
            Rectangle {
                visible: body.interactive
                x: Captions.isRightToLeft(txt.lang) ? 9 : parent.width - 14; width: 5; radius: 2
                y: body.y + body.visibleArea.yPosition * body.height
                height: body.visibleArea.heightRatio * body.height
                color: Colours.gold
            }
        }

        Grid {
            x: 40; y: 970
            columns: 2
            columnSpacing: 14
            rowSpacing: 10
            Repeater {
                model: [
                    { name: "btnShareToFriends", link: false },
                    { name: "btnRateUs", link: false },
                    { name: "btnSendFeedback", link: false },
                    { name: "btnOurWork", link: false },
                    { name: "btnPrivacy", link: true },
                    { name: "btnTerms", link: true }
                ]
                StageButton {
                    required property var modelData
                    objectName: modelData.name
                    captionKey: modelData.name
                    // The privacy and terms links speak the language of the screen's heading.
                    lang: credits.screen ? credits.screen[modelData.link ? "mcHead" : modelData.name].variant : "en"
                    // Wide and tall enough for Urdu's longest caption at full size.
                    width: 328; height: 94
                    caption.anchors.margins: 4
                    color: modelData.link ? Colours.buttonPressed : Colours.chosen
                    golden: !modelData.link
                    captionSize: 30
                    onTapped: if (credits.screen) credits.screen.tap(objectName)
                }
            }
        }

        Text {
            objectName: "txtDebug"
            x: 40; y: 1290; width: 670; height: 30
            visible: credits.screen ? credits.screen.txtDebugVisible : false
            color: "#a8c9b8"
            font.family: "Noto Sans"
            font.pixelSize: 18
        }
    }
}
