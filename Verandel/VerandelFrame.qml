import QtQuick
import QtQuick.Layouts
import LarkspanUI
import VerandelToolkit
import Verandel

// The window's content: the header card over the current page and the outcome
// row, with the folder chooser, the two confirmations and the issues sheet.
Item {
    id: frame

    required property VerandelView view

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 25
        anchors.rightMargin: 25
        anchors.topMargin: 18
        anchors.bottomMargin: 18
        spacing: 15

        UtilityHeader {
            objectName: "header"
            Layout.fillWidth: true
            title: qsTr("桌面整理器")
            subtitle: frame.view.folderText
            icon: "rectangle.3.group"

            GlassButton {
                objectName: "chooseFolderButton"
                text: qsTr("选择文件夹")
                symbol: "folder.badge.plus"
                enabled: !frame.view.busy
                onClicked: frame.view.showFolderPicker = true
            }
        }

        // Exactly one page exists at a time.
        Loader {
            objectName: "pageArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: frame.view.page === VerandelPage.History ? historyPage : previewPage
        }

        RowLayout {
            objectName: "outcomeRow"
            Layout.fillWidth: true
            visible: frame.view.notice.length > 0
            spacing: Theme.defaultSpacing

            UtilityNotice {
                objectName: "notice"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                message: frame.view.notice
                warning: frame.view.warning
            }
            GlassButton {
                objectName: "showIssuesButton"
                Layout.alignment: Qt.AlignVCenter
                visible: frame.view.issues.length > 0
                text: qsTr("查看详情")
                onClicked: frame.view.showIssues = true
            }
        }
    }

    Component {
        id: previewPage
        PreviewPage { view: frame.view }
    }
    Component {
        id: historyPage
        HistoryPage { view: frame.view }
    }

    // None of the dialogs shows at startup, so each is made when first asked for.
    LazyLoader {
        id: folderChooser
        wanted: frame.view.showFolderPicker
        // Named by its file, so that Qt Quick Dialogs loads with the first
        // chooser rather than with the window.
        Component.onCompleted: folderChooser.setSource("FolderChooser.qml", { objectName: "folderChooser", view: frame.view })
    }
    LazyLoader {
        wanted: frame.view.showApply
        sourceComponent: MoveConfirmation {
            objectName: "moveConfirmation"
            count: frame.view.chosenCount
            outputName: frame.view.outputName
            presented: frame.view.showApply
            onConfirmed: frame.view.apply()
            onDismissed: frame.view.showApply = false
        }
    }
    LazyLoader {
        wanted: frame.view.hasPendingRestore
        sourceComponent: UndoConfirmation {
            objectName: "undoConfirmation"
            count: frame.view.pendingRestoreCount
            presented: frame.view.hasPendingRestore
            onConfirmed: frame.view.confirmRestore()
            onDismissed: frame.view.dismissRestore()
        }
    }
    LazyLoader {
        wanted: frame.view.showIssues
        sourceComponent: IssuesSheet {
            objectName: "issuesSheet"
            issues: frame.view.issues
            presented: frame.view.showIssues
            onDismissed: frame.view.showIssues = false
        }
    }
}
