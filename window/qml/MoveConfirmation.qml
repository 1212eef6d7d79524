import VerandelToolkit
import Verandel

// Asks before the ticked entries move into the output folder.
ConfirmationDialog {
    required property int count
    // The folder whose entries move, as the plan names it.
    required property string folder

    title: Texts.moveQuestion(count)
    message: Texts.moveDetailIn(folder)
    confirmText: qsTr("移动选中项")
}
