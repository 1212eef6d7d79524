import VerandelToolkit

// Asks before the ticked entries move into the output folder.
ConfirmationDialog {
    required property int count
    required property string outputName

    title: "移动选中的 %1 项？".arg(count)
    message: "项目将移到当前目录中的「" + outputName + "」。可以在整理历史中撤销。"
    confirmText: "移动选中项"
}
