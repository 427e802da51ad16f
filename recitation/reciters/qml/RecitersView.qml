import QtQuick
import Tarvelo.Core

// The reciters' panel, opened from the listening panel's `btnReciters`
// (`mcReciters`: a row a voice, `btnReciter1` the
// built-in one, each with its size and how complete it is), the question
// before a deletion, the folder dialog that adds one, a download from an
// address pattern (`mcReciterDownloadForm`, then its progress, pause,
// resume and cancel), and the short notice of a verse the reciter lacks.
// Every choice is the model's.
OverPages {
    id: view
    property var book: null
    readonly property var listening: book ? book.element("mcListening") : null
    readonly property var reciters: book ? book.element("mcReciters") : null
    readonly property string lang: reciters && reciters.open ? reciters.lang : (listening ? listening.lang : "en")
    readonly property bool nastaliq: lang === "ur"
    // Where the listening panel stands, which it covers.
    readonly property int panelY: nastaliq ? 214 : 260
    readonly property int panelHeight: nastaliq ? 926 : 800

    function tap(name) { if (reciters) reciters.tap(name) }
    function open() { tap("btnReciters") }

    // The panel is made when it first opens, then kept.
    Loader {
        anchors.fill: parent
        active: (view.reciters !== null && view.reciters.open) || item !== null
        sourceComponent: Item {
            MouseArea {
                objectName: "mcRecitersShade"
                anchors.fill: parent
                visible: panel.visible
                onClicked: {}
            }

            Rectangle {
                id: panel
                objectName: "mcReciters"
                visible: view.reciters !== null && view.reciters.open
                anchors.horizontalCenter: parent.horizontalCenter
                y: view.panelY; width: 640; height: view.panelHeight
                radius: 24
                color: Colours.paper
                border.color: Colours.heading
                border.width: 3
                // Made as it opens, it takes the keys then too.
                Component.onCompleted: if (visible) forceActiveFocus()
                onVisibleChanged: if (visible) forceActiveFocus()
                Keys.onEscapePressed: view.tap("recitersClose")
                Accessible.role: Accessible.Dialog
                Accessible.name: title.text

                Caption {
                    id: title
                    objectName: "recitersTitle"
                    key: "reciterTitle"; lang: view.lang
                    x: 30; y: 20; width: parent.width - 60; height: view.nastaliq ? 84 : 56
                    font.bold: true
                }

                Flickable {
                    id: list
                    x: 20; y: title.y + title.height + 10; width: parent.width - 40
                    height: parent.height - y - (view.nastaliq ? 330 : 270)
                            - (view.reciters && view.reciters.downloading ? (view.nastaliq ? 190 : 150) : 0)
                    contentHeight: rows.height
                    clip: true
                    Column {
                        id: rows
                        width: parent.width
                        spacing: 10
                        Repeater {
                            model: view.reciters ? view.reciters.rows : []
                            Rectangle {
                                id: row
                                required property var modelData
                                required property int index
                                objectName: "btnReciter" + (index + 1)
                                width: rows.width; height: view.nastaliq ? 150 : 110
                                radius: 16
                                color: modelData.chosen ? Colours.heading : area.pressed ? Colours.cardPressed : Colours.surface
                                border.color: Colours.heading; border.width: 2
                                Accessible.role: Accessible.RadioButton
                                Accessible.checkable: true
                                Accessible.checked: modelData.chosen
                                Accessible.name: modelData.name
                                Accessible.onPressAction: view.tap(objectName)
                                MouseArea { id: area; anchors.fill: parent; onClicked: view.tap(row.objectName) }
                                Caption {
                                    content: row.modelData.name; lang: view.lang
                                    x: 16; y: 6; width: parent.width - (row.modelData.builtIn ? 32 : 200)
                                    height: view.nastaliq ? 70 : 52; size: 28; wraps: false
                                    color: row.modelData.chosen ? Colours.card : Colours.ink
                                }
                                Caption {
                                    content: row.modelData.detail; lang: view.lang
                                    x: 16; y: view.nastaliq ? 76 : 58; width: parent.width - (row.modelData.builtIn ? 32 : 200)
                                    height: view.nastaliq ? 64 : 44; size: 22; wraps: false
                                    color: row.modelData.chosen ? Colours.chosenSoft : Colours.inkMuted
                                }
                                StageButton {
                                    objectName: row.objectName + "Delete"
                                    visible: !row.modelData.builtIn
                                    captionKey: "reciterDelete"; lang: view.lang
                                    x: parent.width - width - 14; anchors.verticalCenter: parent.verticalCenter
                                    width: 160; height: view.nastaliq ? 96 : 64
                                    captionSize: 24
                                    color: "#8a3d3d"
                                    onTapped: view.tap(objectName)
                                }
                            }
                        }
                    }
                }

                Column {
                    x: 30; y: list.y + list.height + 14; width: parent.width - 60
                    spacing: 12
                    Column {
                        objectName: "mcReciterDownload"
                        visible: view.reciters !== null && view.reciters.downloading
                        width: parent.width
                        spacing: 8
                        Caption {
                            objectName: "reciterDownloadText"
                            content: view.reciters ? view.reciters.downloadText : ""; lang: view.lang
                            width: parent.width; height: view.nastaliq ? 64 : 44; size: 22; wraps: false
                        }
                        Row {
                            spacing: 12
                            Rectangle {
                                objectName: "reciterDownloadBar"
                                width: parent.parent.width - 2 * 150 - 24; height: 24
                                anchors.verticalCenter: parent.verticalCenter
                                radius: 12; color: Colours.cardPressed
                                Accessible.role: Accessible.ProgressBar
                                Accessible.name: view.reciters ? view.reciters.downloadText : ""
                                Rectangle {
                                    width: parent.width * (view.reciters ? view.reciters.downloadFraction : 0)
                                    height: parent.height; radius: 12; color: Colours.bar
                                }
                            }
                            StageButton {
                                objectName: "reciterDownloadPause"
                                visible: view.reciters !== null && view.reciters.downloadActive
                                captionKey: view.reciters && view.reciters.downloadPaused ? "listeningResume" : "listeningPause"
                                lang: view.lang
                                width: 150; height: view.nastaliq ? 96 : 64; captionSize: 24
                                onTapped: view.tap(objectName)
                            }
                            StageButton {
                                objectName: "reciterDownloadCancel"
                                visible: view.reciters !== null && view.reciters.downloadActive
                                captionKey: "reciterCancel"; lang: view.lang
                                width: 150; height: view.nastaliq ? 96 : 64; captionSize: 24
                                color: "#8a3d3d"
                                onTapped: view.tap(objectName)
                            }
                        }
                    }
                    Row {
                        spacing: 12
                        StageButton {
                            objectName: "btnAddReciter"
                            captionKey: "reciterAdd"; lang: view.lang
                            enabled: view.reciters !== null && !view.reciters.importing
                            opacity: enabled ? 1 : 0.5
                            width: (parent.parent.width - 12) / 2; height: view.nastaliq ? 96 : 72
                            onTapped: view.tap(objectName)
                        }
                        StageButton {
                            objectName: "btnDownloadReciter"
                            captionKey: "reciterDownload"; lang: view.lang
                            width: (parent.parent.width - 12) / 2; height: view.nastaliq ? 96 : 72
                            onTapped: view.tap(objectName)
                        }
                    }
                    Caption {
                        objectName: "reciterStatus"
                        content: view.reciters ? view.reciters.status : ""; lang: view.lang
                        width: parent.width; height: view.nastaliq ? 80 : 56; size: 22
                    }
                    StageButton {
                        objectName: "recitersClose"
                        captionKey: "listeningClose"; lang: view.lang
                        width: 250; height: view.nastaliq ? 116 : 72
                        onTapped: view.tap(objectName)
                    }
                }

                Rectangle {
                    objectName: "mcReciterDownloadForm"
                    visible: view.reciters !== null && view.reciters.downloadFormOpen
                    anchors.centerIn: parent
                    width: 600; height: form.height + 40
                    radius: 20
                    color: Colours.paper; border.color: Colours.heading; border.width: 3
                    Accessible.role: Accessible.Dialog
                    MouseArea { anchors.fill: parent }
                    Column {
                        id: form
                        x: 20; y: 20; width: parent.width - 40
                        spacing: 8
                        Caption { key: "reciterPattern"; lang: view.lang; width: parent.width; height: view.nastaliq ? 70 : 44; size: 24 }
                        AddressField { id: pattern; objectName: "txtReciterPattern"; captionKey: "reciterPattern" }
                        Caption { key: "reciterName"; lang: view.lang; width: parent.width; height: view.nastaliq ? 70 : 44; size: 24 }
                        AddressField { id: reciterName; objectName: "txtReciterName"; captionKey: "reciterName" }
                        Caption { key: "reciterTimings"; lang: view.lang; width: parent.width; height: view.nastaliq ? 70 : 44; size: 24 }
                        AddressField { id: timings; objectName: "txtReciterTimings"; captionKey: "reciterTimings" }
                        Row {
                            spacing: 16
                            StageButton {
                                objectName: "reciterDownloadStart"
                                captionKey: "reciterStart"; lang: view.lang
                                width: 272; height: view.nastaliq ? 110 : 72
                                onTapped: view.reciters.startDownload(pattern.text, reciterName.text, timings.text)
                            }
                            StageButton {
                                objectName: "reciterDownloadFormClose"
                                captionKey: "listeningClose"; lang: view.lang
                                width: 272; height: view.nastaliq ? 110 : 72
                                onTapped: view.tap(objectName)
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "mcReciterDelete"
                    visible: view.reciters !== null && view.reciters.asking > 0
                    anchors.centerIn: parent
                    width: 560; height: view.nastaliq ? 330 : 260
                    radius: 20
                    color: Colours.paper; border.color: "#8a3d3d"; border.width: 3
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: ask.text
                    MouseArea { anchors.fill: parent }
                    Caption {
                        id: ask
                        content: view.reciters ? view.reciters.askText : ""; lang: view.lang
                        x: 24; y: 16; width: parent.width - 48; height: view.nastaliq ? 170 : 130; size: 28
                    }
                    Row {
                        x: 24; y: parent.height - height - 20; spacing: 16
                        StageButton {
                            objectName: "reciterDeleteYes"
                            captionKey: "reciterDelete"; lang: view.lang
                            width: 248; height: view.nastaliq ? 110 : 72
                            color: "#8a3d3d"
                            onTapped: view.tap(objectName)
                        }
                        StageButton {
                            objectName: "reciterDeleteNo"
                            captionKey: "reciterKeep"; lang: view.lang
                            width: 248; height: view.nastaliq ? 110 : 72
                            onTapped: view.tap(objectName)
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "reciterNotice"
        visible: view.reciters !== null && view.reciters.notice !== ""
        x: 75; y: 1120; width: 600; height: view.nastaliq ? 110 : 84
        radius: 18
        color: "#1d2a24"
        opacity: 0.92
        Accessible.role: Accessible.AlertMessage
        Accessible.name: noticeText.text
        Caption {
            id: noticeText
            content: view.reciters ? view.reciters.notice : ""
            lang: view.listening ? view.listening.lang : "en"
            anchors.fill: parent; anchors.margins: 10; size: 26
            color: "white"
        }
    }

    Loader {
        id: folderDialog
        active: false
        // By file: the dialogs' module loads with the first folder asked for.
        source: "ReciterFolderDialog.qml"
        onLoaded: item.reciters = Qt.binding(() => view.reciters)
    }
    Connections {
        target: view.reciters
        function onFolderWanted() {
            folderDialog.active = true
            folderDialog.item.open()
        }
    }

    // One line of an address or a name, typed left to right.
    component AddressField: Rectangle {
        id: field
        property string captionKey
        property alias text: input.text
        width: 560; height: 56; radius: 10
        color: Colours.field
        border.color: Colours.heading; border.width: 2
        TextInput {
            id: input
            color: Colours.fieldInk
            objectName: field.objectName + "Input"
            anchors.fill: parent; anchors.margins: 8
            verticalAlignment: TextInput.AlignVCenter
            font.pixelSize: 24
            clip: true
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            Accessible.role: Accessible.EditableText
            Accessible.name: Captions.text(field.captionKey, view.lang)
        }
    }
}
