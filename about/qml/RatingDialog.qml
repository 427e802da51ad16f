import QtQuick
import Tarvelo.Core
import Tarvelo.Desktop
import Tarvelo.About

// The desktop's rating prompt: rate the app in its store now, or later.
Item {
    id: dialog
    objectName: "ratingDialog"
    property DesktopRatingService prompt
    readonly property string lang: prompt && prompt.promptVisible ? Outreach.currentLang() : "en"

    visible: prompt !== null && prompt.promptVisible

    Accessible.role: Accessible.Dialog
    Accessible.name: Captions.text("rateTitle", lang)

    // Nothing under the dialog reacts while it is open.
    Rectangle {
        objectName: "ratingShade"
        anchors.fill: parent
        color: "#99000000"
        MouseArea { anchors.fill: parent }
    }

    Rectangle {
        objectName: "ratingPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 430; width: 600; height: 440
        radius: 28
        color: Colours.surface
        border.color: Colours.gold
        border.width: 3

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 34
            spacing: 14
            Repeater {
                model: 5
                Item {
                    width: 36; height: 36
                    Rectangle { anchors.centerIn: parent; width: 22; height: 22; color: "#d4a93c" }
                    Rectangle { anchors.centerIn: parent; width: 22; height: 22; rotation: 45; color: "#d4a93c" }
                }
            }
        }
        Caption {
            // Nastaliq stands taller: Urdu takes the room under the stars.
            x: 30; y: lang === "ur" ? 62 : 90; width: 540; height: lang === "ur" ? 124 : 70
            key: "rateTitle"
            lang: dialog.lang
            size: 40
            font.bold: lang === "en"
            color: Colours.heading
        }
        Caption {
            x: 40; y: lang === "ur" ? 186 : 165; width: 520; height: lang === "ur" ? 138 : 140
            key: "rateText"
            lang: dialog.lang
            size: 27
        }
        StageButton {
            objectName: "rateLater"
            captionKey: "rateLater"
            lang: dialog.lang
            x: 40; y: 326; width: 245; height: 84
            color: Colours.buttonPressed
            onTapped: dialog.prompt.remindLater()
        }
        StageButton {
            objectName: "rateYes"
            captionKey: "rateYes"
            lang: dialog.lang
            x: 315; y: 326; width: 245; height: 84
            golden: true
            onTapped: dialog.prompt.rateNow()
        }
    }
}
