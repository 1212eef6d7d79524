import QtQuick
import QtQuick.Layouts
import LarkspanUI
import VerandelToolkit
import Verandel

// The window's content: the header card over the current page and the outcome
// row, with the view's sheets and the confirmations.
Item {
    id: frame

    required property VerandelView view

    // The keyboard never ends up nowhere, nor on a control that cannot take
    // it. When the item that had it goes (a scan replaces the placeholder's
    // button with the table, a page change takes a page away, an undo hides
    // the banner's button) or is disabled (while work runs, or for good once it
    // is done), it goes to the page's table, else to its first control, once
    // the work is done. Lost focus rests on the window's root item (which has
    // no parent), on an application window's content item, or on the page's
    // loader when its page went. A window that is
    // not active and whose focus rests on its root item was deactivated: Qt
    // gives the focus back to where it was once it is active again, and it is
    // left alone. A window that is never activated (no window manager on the
    // display, as under a test's) still takes keys, and is settled like any other.
    function settleFocus() {
        const window = frame.Window.window
        if (!window || frame.view.busy || !pageArea.item)
            return
        const item = window.activeFocusItem
        if (item && item.parent && item !== window.contentItem && item !== pageArea && item.visible && item.enabled)
            return
        if (!window.active && !(item && item.parent))
            return
        pageArea.item.takeFocus()
    }

    // After a tidy the keyboard goes to its outcome: the banner's undo when the
    // banner offers one, else the fresh plan. Never the start button: its
    // plan has every movable entry ticked again, and two presses of Return
    // would move at once what the person had just left out.
    function focusOutcome() {
        if (bannerUndoButton.visible && bannerUndoButton.enabled)
            bannerUndoButton.forceActiveFocus(Qt.TabFocusReason)
        else if (pageArea.item)
            pageArea.item.takeFocus()
    }

    Component.onCompleted: Qt.callLater(frame.settleFocus)
    Connections {
        target: frame.Window.window
        function onActiveFocusItemChanged() { Qt.callLater(frame.settleFocus) }
        function onActiveChanged() { Qt.callLater(frame.settleFocus) }
    }
    Connections {
        target: frame.view
        function onBusyChanged() { Qt.callLater(frame.settleFocus) }
        function onTidyFinished() { frame.focusOutcome() }
    }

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
            title: Texts.applicationName
            subtitle: frame.view.folderText
            icon: "rectangle.3.group"

            GlassButton {
                objectName: "chooseFolderButton"
                text: Texts.chooseFolder
                symbol: "folder.badge.plus"
                enabled: !frame.view.busy
                onClicked: frame.view.sheet = VerandelSheet.FolderPicker
            }
        }

        // Exactly one page exists at a time. The history page is named by its
        // file, so that its types load the first time it is shown.
        Loader {
            id: pageArea

            function show(page) {
                if (page === VerandelPage.History)
                    setSource("HistoryPage.qml", { view: frame.view })
                else
                    sourceComponent = previewPage
            }

            objectName: "pageArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Component.onCompleted: show(frame.view.page)

            Connections {
                target: frame.view
                function onPageChanged() { pageArea.show(frame.view.page) }
            }
        }

        ProgressStrip {
            Layout.fillWidth: true
            progress: frame.view.progress
        }

        RowLayout {
            objectName: "outcomeRow"
            Layout.fillWidth: true
            visible: frame.view.outcome.notice.length > 0
            spacing: Theme.defaultSpacing

            UtilityNotice {
                objectName: "notice"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                message: frame.view.outcome.notice
                warning: frame.view.outcome.warning
                settled: !frame.view.busy
            }
            GlassButton {
                id: bannerUndoButton
                objectName: "bannerUndoButton"
                Layout.alignment: Qt.AlignVCenter
                visible: frame.view.outcome.canUndo
                text: qsTr("撤销")
                symbol: "arrow.uturn.backward"
                enabled: !frame.view.busy
                Accessible.description: qsTr("撤销刚才的整理")
                onClicked: frame.view.requestUndoOfLastTidy()
            }
            GlassButton {
                objectName: "showIssuesButton"
                Layout.alignment: Qt.AlignVCenter
                visible: frame.view.outcome.issues.length > 0
                text: qsTr("查看详情")
                onClicked: frame.view.sheet = VerandelSheet.Issues
            }
        }
    }

    Component {
        id: previewPage
        PreviewPage { view: frame.view }
    }

    // None of the sheets and confirmations shows at startup: each is made when
    // first asked for, and from then on bound to the view. The desktop's own
    // folder chooser, where there is one, is a window of the desktop's: the
    // view opens it, nothing here.
    SheetLoader {
        presented: frame.view.sheet === VerandelSheet.FolderPicker
                   && frame.view.folderChooser.kind === FolderChooserState.Sheet
        file: "FolderChooserSheet.qml"
        initialProperties: ({ objectName: "folderChooser", view: frame.view })
        onDismissed: frame.view.dismissSheet(VerandelSheet.FolderPicker)
    }
    // The platform theme's chooser, made the same way (Qt Quick Dialogs load
    // with it), opens and closes by itself as the view says.
    LazyLoader {
        id: platformFolderDialog
        wanted: frame.view.sheet === VerandelSheet.FolderPicker
                && frame.view.folderChooser.kind === FolderChooserState.PlatformDialog
        Component.onCompleted: platformFolderDialog.setSource("PlatformFolderDialog.qml",
                                                              { objectName: "platformFolderDialog", view: frame.view })
    }
    SheetLoader {
        presented: frame.view.sheet === VerandelSheet.Issues
        file: "IssuesSheet.qml"
        initialProperties: ({ objectName: "issuesSheet" })
        onMade: sheet => { sheet.issues = Qt.binding(() => frame.view.outcome.issues) }
        onDismissed: frame.view.dismissSheet(VerandelSheet.Issues)
    }
    SheetLoader {
        presented: frame.view.sheet === VerandelSheet.Skipped
        file: "IssuesSheet.qml"
        initialProperties: ({ objectName: "skippedSheet", title: qsTr("跳过的项目") })
        onMade: sheet => { sheet.issues = Qt.binding(() => frame.view.preview.model.skippedEntries) }
        onDismissed: frame.view.dismissSheet(VerandelSheet.Skipped)
    }
    SheetLoader {
        presented: frame.view.sheet === VerandelSheet.KeepList
        file: "KeepListSheet.qml"
        initialProperties: ({ objectName: "keepListSheet", view: frame.view })
        onDismissed: frame.view.dismissSheet(VerandelSheet.KeepList)
    }
    SheetLoader {
        presented: frame.view.sheet === VerandelSheet.Categories
        file: "CategoriesSheet.qml"
        initialProperties: ({ objectName: "categoriesSheet", view: frame.view })
        onDismissed: frame.view.dismissSheet(VerandelSheet.Categories)
    }
    SheetLoader {
        presented: frame.view.sheet === VerandelSheet.Schedule
        file: "ScheduleSheet.qml"
        initialProperties: ({ objectName: "scheduleSheet", view: frame.view })
        onDismissed: frame.view.dismissSheet(VerandelSheet.Schedule)
    }
    SheetLoader {
        presented: frame.view.sheet === VerandelSheet.ExtensionCategory
        file: "ExtensionCategorySheet.qml"
        initialProperties: ({ objectName: "extensionCategorySheet", view: frame.view })
        onDismissed: frame.view.dismissSheet(VerandelSheet.ExtensionCategory)
    }
    SheetLoader {
        presented: frame.view.sheet === VerandelSheet.BatchEntries
        file: "IssuesSheet.qml"
        initialProperties: ({ objectName: "batchEntriesSheet", title: qsTr("这批整理的项目") })
        onMade: sheet => { sheet.issues = Qt.binding(() => frame.view.history.entries) }
        onDismissed: frame.view.dismissSheet(VerandelSheet.BatchEntries)
    }
    SheetLoader {
        presented: frame.view.preview.hasPendingMove
        file: "MoveConfirmation.qml"
        initialProperties: ({ objectName: "moveConfirmation", count: frame.view.preview.model.tickedCount,
                              folder: frame.view.preview.planFolder })
        onMade: sheet => {
            sheet.count = Qt.binding(() => frame.view.preview.model.tickedCount)
            sheet.folder = Qt.binding(() => frame.view.preview.planFolder)
            sheet.confirmed.connect(() => frame.view.confirmMove())
        }
        onDismissed: frame.view.preview.dismissMove()
    }
    SheetLoader {
        presented: frame.view.history.hasPendingRestore
        file: "UndoConfirmation.qml"
        initialProperties: ({ objectName: "undoConfirmation", count: frame.view.history.pendingRestoreCount })
        onMade: sheet => {
            sheet.count = Qt.binding(() => frame.view.history.pendingRestoreCount)
            sheet.confirmed.connect(() => frame.view.confirmRestore())
        }
        onDismissed: frame.view.history.dismissRestore()
    }
    SheetLoader {
        presented: frame.view.history.hasPendingClose
        file: "CloseBatchConfirmation.qml"
        initialProperties: ({ objectName: "closeBatchConfirmation", count: frame.view.history.pendingCloseCount })
        onMade: sheet => {
            sheet.count = Qt.binding(() => frame.view.history.pendingCloseCount)
            sheet.confirmed.connect(() => frame.view.confirmClose())
        }
        onDismissed: frame.view.history.dismissClose()
    }
}
