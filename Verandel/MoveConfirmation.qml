import VerandelToolkit

// Asks before the ticked entries move into the output folder.
ConfirmationDialog {
    required property int count
    required property string outputName

    title: qsTr("移动选中的 %n 项？", "", count)
    message: qsTr("项目将移到当前目录中的「%1」。可以在整理历史中撤销。").arg(outputName)
    confirmText: qsTr("移动选中项")
}
