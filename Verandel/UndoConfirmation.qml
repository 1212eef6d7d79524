import VerandelToolkit

// Asks before a batch is moved back; `count` is every item of the batch.
ConfirmationDialog {
    required property int count

    title: qsTr("撤销这次整理？")
    message: qsTr("将检查 %n 个项目。若原位置已有同名文件，该项目会留在分类文件夹。", "", count)
    confirmText: qsTr("移回原位置")
}
