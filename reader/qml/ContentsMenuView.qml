import QtQuick
import Tarvelo.Core

// The contents menu of page 1: the title and the ten chapter buttons of
// `btnCon1`, each with its chapter's Arabic name and its name in the
// interface language. The band below it is left to the more-apps strip.
Item {
    id: menuView
    objectName: "mcMenu"
    property var book
    property string lang: "en"
    // A short text for a chapter button's corner, by the button's name
    // (what another feature tells of the chapter, e.g. the share known).
    property var badges: ({})
    readonly property bool nastaliq: lang === "ur"
    readonly property var menu: {
        const parts = book ? book.parts : []
        for (let i = 0; i < parts.length; ++i)
            if (parts[i].objectName === "contentsMenu")
                return parts[i]
        return null
    }
    visible: menu !== null

    Caption {
        objectName: "mcContentsTitle"
        key: "contentsTitle"
        lang: menuView.lang
        // Below the listening tab, which hangs 18 units into the page;
        // Nastaliq stands taller.
        id: title
        x: 0; y: 22; width: parent.width; height: menuView.nastaliq ? 78 : 70
        size: 44
        font.bold: true
        color: Colours.heading
    }

    Grid {
        objectName: "btnCon1"
        x: 0; y: title.y + title.height + 4
        Accessible.role: Accessible.List
        Accessible.name: Captions.text("a11yContents", menuView.lang)
        Accessible.ignored: !visible
        columns: 2
        columnSpacing: 18
        // Closer in Urdu, where the title takes the height.
        rowSpacing: menuView.nastaliq ? 8 : 10
        // Chapter 1 at the top right in Urdu, the top left otherwise.
        layoutDirection: Captions.isRightToLeft(menuView.lang) ? Qt.RightToLeft : Qt.LeftToRight

        Repeater {
            // Made only while the menu shows, as the verse buttons are.
            model: menuView.visible && menuView.menu ? menuView.menu.buttons : []
            delegate: Rectangle {
                id: button
                required property var modelData
                objectName: modelData.name
                width: 324; height: 120
                radius: 18
                color: tap.pressed ? Colours.cardPressed : Colours.tint
                border.color: Colours.heading
                border.width: 2

                Accessible.role: Accessible.Button
                activeFocusOnTab: true
                Accessible.name: name.text + (menuView.badges[modelData.name] ? ", " + menuView.badges[modelData.name] : "")
                Accessible.onPressAction: menuView.book.tap(objectName)

                Caption {
                    objectName: "mcArabicName"
                    x: 10; y: 0; width: parent.width - 20; height: menuView.nastaliq ? 56 : 64
                    content: button.modelData.arabicName
                    family: "Amiri Quran"
                    size: 38
                    wraps: false
                }
                Caption {
                    id: name
                    objectName: "mcChapterName"
                    key: button.modelData.captionKey
                    lang: menuView.lang
                    x: 10; y: menuView.nastaliq ? 50 : 60; width: parent.width - 20; height: menuView.nastaliq ? 68 : 56
                    // Nastaliq takes a taller box under a lower Arabic name,
                    // and a size that all ten names reach (30 px), so that
                    // the tiles read as one.
                    size: menuView.nastaliq ? 23 : 26
                    color: Colours.heading
                }
                Caption {
                    objectName: "mcChapterBadge"
                    visible: content !== ""
                    // Nastaliq stands taller.
                    x: 8; y: 2; width: 110; height: menuView.nastaliq ? 42 : 28
                    content: menuView.badges[button.modelData.name] || ""
                    lang: menuView.lang
                    size: 18
                    horizontalAlignment: Text.AlignLeft
                    color: Colours.badgeInk
                }
                TapHandler {
                    id: tap
                    onTapped: menuView.book.tap(button.objectName)
                }
            }
        }
    }
}
