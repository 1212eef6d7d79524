import QtQuick
import QtQuick.Dialogs
import Verandel

// The folder chooser: one folder, folders only. It is open while the view asks
// for it; a chosen folder goes to the view, cancelling only closes it.
FolderDialog {
    id: chooser

    required property VerandelView view
    readonly property bool presented: view.showFolderPicker

    title: "选择文件夹"
    currentFolder: view.folder
    acceptLabel: "选择"
    rejectLabel: "取消"

    onPresentedChanged: presented ? open() : close()
    onAccepted: {
        view.showFolderPicker = false
        view.folderChooserFinished(selectedFolder)
    }
    onRejected: view.showFolderPicker = false
}
