import QtQuick
import QtQuick.Layouts
import LarkspanUI
import VerandelToolkit
import Verandel

// The history page: the journaled batches, a warning naming each journal file
// that cannot be read, a reload and the undo of the selected batch; for a
// batch an undo cannot finish, what the person can do, and its closing.
ColumnLayout {
    id: page

    required property VerandelView view

    // While a load runs the table stays, even empty, so the page does not
    // flash the placeholder.
    readonly property bool showsTable: view.history.count > 0 || view.busy
    // While the find's field holds a text, its matches stand in the batches' place.
    readonly property bool showsBatches: !finder.active

    // The keyboard's place on this page when it has none: the batches, else the reload.
    function takeFocus() {
        if (finder.active)
            finder.takeFocus()
        else if (view.history.count > 0)
            tableFrame.takeFocus()
        else
            reloadButton.forceActiveFocus(Qt.TabFocusReason)
    }

    spacing: 10

    FindMovedFiles {
        id: finder
        objectName: "findMovedFiles"
        Layout.fillWidth: true
        Layout.fillHeight: active
        view: page.view
    }

    UtilityNotice {
        objectName: "unreadableNotice"
        Layout.fillWidth: true
        visible: message.length > 0
        message: page.view.history.unreadableText
        warning: true
    }

    HistoryTable {
        id: tableFrame
        objectName: "historyTableFrame"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: page.showsTable && page.showsBatches
        view: page.view
    }

    // What became of the selected batch when an undo cannot finish it, or it is closed.
    UtilityNotice {
        objectName: "selectionNotice"
        Layout.fillWidth: true
        visible: message.length > 0 && page.showsBatches
        message: page.view.history.selectionNote
        warning: true
    }

    EmptyStateView {
        objectName: "historyPlaceholder"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: !page.showsTable && page.showsBatches
        symbol: "clock.arrow.circlepath"
        title: qsTr("还没有整理记录")
        description: qsTr("每次整理完成后，可在这里查看批次并撤销。")
    }

    RowLayout {
        objectName: "actionBar"
        Layout.fillWidth: true
        visible: page.showsBatches
        spacing: Theme.defaultSpacing

        SmallSpinner {
            objectName: "spinner"
            Layout.alignment: Qt.AlignVCenter
            visible: page.view.busy
        }
        Item {
            Layout.fillWidth: true
        }
        GlassButton {
            id: reloadButton
            objectName: "reloadButton"
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("刷新历史")
            symbol: "arrow.clockwise"
            enabled: !page.view.busy
            onClicked: page.view.history.load()
        }
        GlassButton {
            objectName: "batchEntriesButton"
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("查看项目")
            symbol: "doc"
            enabled: page.view.history.hasSelection && !page.view.busy
            Accessible.description: qsTr("列出选中批次的每个项目，以及它现在在哪里")
            onClicked: page.view.history.showSelectedEntries()
        }
        GlassButton {
            objectName: "closeBatchButton"
            Layout.alignment: Qt.AlignVCenter
            visible: page.view.history.canCloseSelection
            text: qsTr("不再恢复剩下的项目")
            enabled: !page.view.busy
            Accessible.description: qsTr("关闭选中的批次：找不到的项目不再恢复，不移动也不删除任何文件")
            onClicked: page.view.history.requestClose()
        }
        GlassButton {
            prominent: true
            objectName: "undoButton"
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("撤销选中批次")
            symbol: "arrow.uturn.backward"
            enabled: page.view.history.hasSelectedBatch && !page.view.busy
            onClicked: page.view.history.requestRestore()
        }
    }
}
