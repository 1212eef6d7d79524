import VerandelToolkit

// Asks before a batch is moved back; `count` is every item of the batch.
ConfirmationDialog {
    required property int count

    title: "撤销这次整理？"
    message: "将检查 %1 个项目。若原位置已有同名文件，该项目会留在分类文件夹。".arg(count)
    confirmText: "移回原位置"
}
