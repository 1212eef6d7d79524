import QtQuick
import QtQuick.Dialogs
import Verandel

// The platform theme's folder chooser, where the desktop has no portal but the
// theme offers a dialog of its own: one folder, folders only. It is open while
// the view asks for it and has picked it; a chosen folder goes to the view,
// cancelling only closes it. It opens in the folder above the one on view,
// with the folder on view selected, so that choosing at once keeps it (a
// chooser opened inside the folder would select its first sub-folder instead).
FolderDialog {
    id: chooser

    required property VerandelView view
    // Made when the view first asks for it, the chooser can open only once it
    // is complete.
    property bool complete: false
    readonly property bool presented: complete && view.sheet === VerandelSheet.FolderPicker
                                      && view.folderChooser.kind === FolderChooserState.PlatformDialog

    title: Texts.chooseFolder
    acceptLabel: Texts.choose
    rejectLabel: qsTr("取消")
    modality: Qt.ApplicationModal

    Component.onCompleted: complete = true
    onPresentedChanged: {
        if (presented) {
            currentFolder = view.folderAbove
            selectedFolder = view.folder
            open()
        } else {
            close()
        }
    }
    onAccepted: {
        view.dismissSheet(VerandelSheet.FolderPicker)
        view.folderChooserFinished(selectedFolder)
    }
    onRejected: view.dismissSheet(VerandelSheet.FolderPicker)
}
