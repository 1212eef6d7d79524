import VerandelToolkit
import Verandel

// Asks before the ticked entries move into the output folder.
ConfirmationDialog {
    required property int count
    // The folder whose entries move, as the plan names it.
    required property string folder
    // What becomes of the ticked entries whose name is taken; empty without any.
    property string sameName: ""

    title: Texts.moveQuestion(count)
    message: sameName.length > 0 ? Texts.moveDetailIn(folder) + "\n" + sameName : Texts.moveDetailIn(folder)
    confirmText: qsTr("移动选中项")
}
