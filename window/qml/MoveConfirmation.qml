import VerandelToolkit
import Verandel

// Asks before the ticked entries move into the output folder.
ConfirmationDialog {
    required property int count

    title: Texts.moveQuestion(count)
    message: Texts.moveDetail()
    confirmText: qsTr("移动选中项")
}
