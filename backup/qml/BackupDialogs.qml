import QtQuick
import QtQuick.Dialogs
import Tarvelo.Core
import Tarvelo.Backup

// The file dialogs of export and import, opened from the notes list, and the
// outcome told until it is tapped away.
OverPages {
    id: view
    property var book: null
    readonly property var list: book ? book.element("mcNotesList") : null
    readonly property string lang: list ? list.lang : "en"
    readonly property var filters: [Captions.text("backupFiles", lang) + " (*.json)"]

    Connections {
        target: view.list
        function onBackupAsked(control) {
            if (control === "btnExport")
                exportDialog.open()
            else
                importDialog.open()
        }
    }

    FileDialog {
        id: exportDialog
        objectName: "dlgExport"
        title: Captions.text("btnExport", view.lang)
        fileMode: FileDialog.SaveFile
        defaultSuffix: "json"
        nameFilters: view.filters
        onAccepted: Backup.exportToUrl(selectedFile)
    }
    FileDialog {
        id: importDialog
        objectName: "dlgImport"
        title: Captions.text("btnImport", view.lang)
        fileMode: FileDialog.OpenFile
        nameFilters: view.filters
        onAccepted: Backup.importFromUrl(selectedFile)
    }

    Rectangle {
        objectName: "mcBackupNotice"
        visible: Backup.noticeShown
        anchors.horizontalCenter: parent.horizontalCenter
        y: 520; width: 630; height: notice.height + 48
        radius: 22
        color: Colours.surface
        border.color: Colours.heading
        border.width: 3
        Accessible.role: Accessible.AlertMessage
        Accessible.name: Backup.notice
        Caption {
            id: notice
            objectName: "txtBackupNotice"
            x: 24; y: 24; width: parent.width - 48
            growsWithText: true
            content: Backup.notice
            lang: view.lang
            size: 28
        }
        MouseArea {
            anchors.fill: parent
            onClicked: Backup.dismissNotice()
        }
    }
}
