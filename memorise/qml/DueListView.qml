import QtQuick
import Tarvelo.Core

// The due list `mcDueList`: the runs of verses due today or before, each with
// its chapter, its verses and how overdue it is; a row opens its page in hide
// mode with those verses hidden.
OverPages {
    id: view
    objectName: "mcDueList"
    property var memorise: null
    readonly property string lang: memorise ? memorise.lang : "en"
    readonly property bool nastaliq: lang === "ur"
    visible: memorise !== null && memorise.dueListOpen

    Accessible.role: Accessible.Dialog
    Accessible.name: Captions.text("dueTitle", lang)

    function tap(name) { if (memorise) memorise.tap(name) }
    function versesText(row) {
        return row.from === row.to ? Captions.text("dueVerse", lang).arg(row.from)
                                   : Captions.text("dueVerses", lang).arg(row.from).arg(row.to)
    }
    function overdueText(row) {
        if (row.overdue === 0)
            return Captions.text("dueToday", lang)
        return row.overdue === 1 ? Captions.text("dueOverdueOne", lang)
                                 : Captions.text("dueOverdue", lang).arg(row.overdue)
    }

    // Modal over the page: a tap beside the panel closes it.
    MouseArea {
        objectName: "mcDueListShade"
        y: 110; width: parent.width; height: 1084
        onClicked: view.tap("btnDueClose")
        Rectangle { anchors.fill: parent; color: "#8c0f1f18" }
    }

    Rectangle {
        id: panel
        objectName: "mcDueListPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 260; width: 750; height: 800
        radius: 28
        color: Colours.surface
        onVisibleChanged: if (visible) forceActiveFocus()
        MouseArea { anchors.fill: parent }

        Rectangle {
            width: parent.width; height: 110
            radius: 28
            color: Colours.bar
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 28; color: parent.color }
            Caption {
                objectName: "dueTitle"
                key: "dueTitle"
                lang: view.lang
                x: 32; width: 450; height: parent.height
                horizontalAlignment: Text.AlignLeft
                size: 38
                font.bold: true
                color: Colours.buttonInk
            }
            StageButton {
                objectName: "btnDueClose"
                captionKey: "dueClose"
                lang: view.lang
                x: 540; width: 186
                height: view.nastaliq ? 104 : 74; y: (110 - height) / 2
                caption.anchors.topMargin: view.nastaliq ? 2 : 6
                caption.anchors.bottomMargin: view.nastaliq ? 2 : 6
                color: Colours.surface
                caption.color: Colours.heading
                onTapped: view.tap(objectName)
            }
        }

        Caption {
            objectName: "dueNone"
            visible: view.memorise !== null && view.memorise.dueItems.length === 0
            key: "dueNone"
            lang: view.lang
            x: 40; y: 160; width: parent.width - 80; height: 90
            size: 30
        }

        ListView {
            objectName: "mcDueRows"
            x: 24; y: 126; width: parent.width - 48; height: parent.height - 146
            clip: true
            spacing: 10
            model: view.memorise ? view.memorise.dueItems : []
            delegate: Rectangle {
                id: row
                required property var modelData
                objectName: modelData.name
                width: ListView.view.width; height: view.nastaliq ? 130 : 104
                radius: 18
                color: area.pressed ? Colours.cardPressed : Colours.paper
                border.color: Colours.heading
                border.width: 2
                Accessible.role: Accessible.Button
                activeFocusOnTab: true
                Accessible.name: chapter.text + ", " + verses.text + ", " + overdue.text
                Accessible.onPressAction: view.tap(objectName)

                Caption {
                    id: chapter
                    x: 20; y: 6; width: 380; height: row.height / 2 - 4
                    key: "surah" + row.modelData.surah
                    lang: view.lang
                    size: 30
                    font.bold: true
                    horizontalAlignment: Text.AlignLeft
                    color: Colours.heading
                }
                Caption {
                    id: verses
                    x: 20; y: row.height / 2; width: 380; height: row.height / 2 - 6
                    content: view.versesText(row.modelData)
                    lang: view.lang
                    size: 26
                    horizontalAlignment: Text.AlignLeft
                }
                Caption {
                    id: overdue
                    x: 410; y: 6; width: row.width - 430; height: row.height - 12
                    content: view.overdueText(row.modelData)
                    lang: view.lang
                    size: 26
                    color: row.modelData.overdue > 0 ? Colours.alert : Colours.ink
                }
                MouseArea { id: area; anchors.fill: parent; onClicked: view.tap(row.objectName) }
            }
        }
    }
}
