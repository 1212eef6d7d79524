import VerandelToolkit
import Verandel

// Asks before a batch is moved back; `count` is every item of the batch.
ConfirmationDialog {
    required property int count

    title: Texts.undoQuestion()
    message: Texts.undoDetail(count)
    confirmText: qsTr("移回原位置")
}
