import QtQuick
import QtQuick.Dialogs

// The folder dialog that takes a reciter in, made when a folder is first
// asked for (RecitersView), so that Qt Quick Dialogs load then.
FolderDialog {
    property var reciters: null
    objectName: "reciterFolderDialog"
    onAccepted: reciters.importFolder(selectedFolder)
}
