import QtQuick
import Tarvelo.Core
import Tarvelo

Item {
    id: screen
    objectName: "play"

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Colours.startTop }
            GradientStop { position: 1.0; color: Colours.startBottom }
        }
    }

    Item {
        objectName: "mcTitle"
        x: 50; y: 150; width: 650; height: 330

        Caption {
            y: -20; width: parent.width; height: 240
            content: "تارفيلو"
            family: "Amiri Quran"
            size: 110
            wraps: false
            color: Colours.startTitle
        }
        Caption {
            objectName: "mcTitleLabel"
            key: "mcTitleLabel"
            lang: AppShell.titleLabel.variant
            y: 220; width: parent.width; height: 110
            size: 40
            color: Colours.startInk
        }
    }

    Caption {
        objectName: "langLabel"
        key: "langLabel"
        lang: AppShell.titleLabel.variant
        // Nastaliq stands taller: Urdu takes the room above the buttons.
        x: 75; y: lang === "ur" ? 546 : 560; width: 600; height: lang === "ur" ? 96 : 70
        color: Colours.startInk
    }

    // A language's button, named in its own script. Three of these, not a
    // Repeater: a Repeater brings Qt's delegate model into the start (a
    // quarter of a megabyte of its library's code).
    component LanguageButton: StageButton {
        required property string language
        width: 180; height: 96
        golden: AppShell.titleLabel.variant === language
        Accessible.name: caption.content
        onTapped: AppShell.tap(objectName)
    }

    Row {
        objectName: "mcLang"
        x: 75; y: 650
        spacing: 30
        LanguageButton { objectName: "btnEnglish"; language: "en"; caption.content: "English"; caption.family: "Noto Sans" }
        LanguageButton {
            objectName: "btnHindi"; language: "hi"
            caption.content: "हिन्दी"; caption.family: "Noto Sans Devanagari"
        }
        LanguageButton { objectName: "btnUrdu"; language: "ur"; caption.content: "اردو"; caption.family: "Tarvelo Nastaliq" }
    }

    StageButton {
        objectName: "btnPlay"
        captionKey: "btnPlay"
        lang: AppShell.titleLabel.variant
        x: 175; y: 880; width: 400; height: 130
        radius: 65
        golden: true
        captionSize: 44
        onTapped: AppShell.tap(objectName)
    }

    // Back to where reading left off, once it has gone beyond the first page.
    StageButton {
        objectName: "btnContinue"
        readonly property int page: AppShell.resume ? AppShell.resume.continuePage : 0
        visible: page > 1
        lang: AppShell.titleLabel.variant
        caption.content: Captions.text("btnContinue", lang).replace("%1", page)
        x: 175; y: 1040; width: 400; height: 100
        radius: 50
        onTapped: AppShell.tap(objectName)
    }

    // No artwork: a hidden corner that shows the diagnostic panel.
    MouseArea {
        objectName: "btnBlank"
        x: 0; y: 1234; width: 100; height: 100
        onClicked: AppShell.tap(objectName)
    }

    // The diagnostic panel is made when it is first shown.
    Loader {
        active: (AppShell.statusVisible && AppShell.screen === "play") || item !== null
        sourceComponent: Rectangle {
            objectName: "txtStatus"
            visible: AppShell.statusVisible
            x: 25; y: 1060; width: 700; height: 170
            color: "#cc000000"
            radius: 8
            Text {
                anchors.fill: parent
                anchors.margins: 8
                text: AppShell.statusLines.join("\n")
                color: "#b8f5c8"
                // Trace lines come in any of the app's scripts. Devanagari is the
                // one a font without it must not be asked to shape (Qt warns at
                // every size), so its font goes first; letters it lacks fall back.
                font.family: "Noto Sans Devanagari"
                font.pixelSize: 16
                elide: Text.ElideRight
                wrapMode: Text.WrapAnywhere
            }
        }
    }
}
