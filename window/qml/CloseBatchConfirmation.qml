import VerandelToolkit
import Verandel

// Asks before a batch an undo cannot finish is closed; `count` is every entry
// of it that is not back.
ConfirmationDialog {
    required property int count

    title: qsTr("不再恢复剩下的项目？")
    message: qsTr("这批整理会标为已关闭，撤销时不再选中它；找不到的 %n 项留在它们现在的地方。不会移动或删除任何文件。",
                  "", count)
    confirmText: qsTr("不再恢复")
}
