import QtQuick
import Verandel

// The window's sheets and confirmations, each made the first time it is asked
// for and from then on bound to the view; these loaders themselves are made
// with the first of them (VerandelFrame), not at startup. The desktop's own
// folder chooser, where there is one, is a window of the desktop's: the view
// opens it, nothing here.
Item {
    id: sheets

    required property VerandelView view

    SheetLoader {
        presented: sheets.view.sheet === VerandelSheet.FolderPicker
                   && sheets.view.folderChooser.kind === FolderChooserState.Sheet
        file: "FolderChooserSheet.qml"
        initialProperties: ({ objectName: "folderChooser", view: sheets.view })
        onDismissed: sheets.view.dismissSheet(VerandelSheet.FolderPicker)
    }
    // The platform theme's chooser, made the same way (Qt Quick Dialogs load
    // with it), opens and closes by itself as the view says.
    LazyLoader {
        id: platformFolderDialog
        wanted: sheets.view.sheet === VerandelSheet.FolderPicker
                && sheets.view.folderChooser.kind === FolderChooserState.PlatformDialog
        Component.onCompleted: platformFolderDialog.setSource("PlatformFolderDialog.qml",
                                                              { objectName: "platformFolderDialog", view: sheets.view })
    }
    SheetLoader {
        presented: sheets.view.sheet === VerandelSheet.Issues
        file: "IssuesSheet.qml"
        initialProperties: ({ objectName: "issuesSheet" })
        onMade: sheet => { sheet.issues = Qt.binding(() => sheets.view.outcome.issues) }
        onDismissed: sheets.view.dismissSheet(VerandelSheet.Issues)
    }
    SheetLoader {
        presented: sheets.view.sheet === VerandelSheet.Skipped
        file: "IssuesSheet.qml"
        initialProperties: ({ objectName: "skippedSheet", title: qsTr("跳过的项目") })
        onMade: sheet => { sheet.issues = Qt.binding(() => sheets.view.preview.model.skippedEntries) }
        onDismissed: sheets.view.dismissSheet(VerandelSheet.Skipped)
    }
    SheetLoader {
        presented: sheets.view.sheet === VerandelSheet.KeepList
        file: "KeepListSheet.qml"
        initialProperties: ({ objectName: "keepListSheet", view: sheets.view })
        onDismissed: sheets.view.dismissSheet(VerandelSheet.KeepList)
    }
    SheetLoader {
        presented: sheets.view.sheet === VerandelSheet.Categories
        file: "CategoriesSheet.qml"
        initialProperties: ({ objectName: "categoriesSheet", view: sheets.view })
        onDismissed: sheets.view.dismissSheet(VerandelSheet.Categories)
    }
    SheetLoader {
        presented: sheets.view.sheet === VerandelSheet.Schedule
        file: "ScheduleSheet.qml"
        initialProperties: ({ objectName: "scheduleSheet", view: sheets.view })
        onDismissed: sheets.view.dismissSheet(VerandelSheet.Schedule)
    }
    SheetLoader {
        presented: sheets.view.sheet === VerandelSheet.ExtensionCategory
        file: "ExtensionCategorySheet.qml"
        initialProperties: ({ objectName: "extensionCategorySheet", view: sheets.view })
        onDismissed: sheets.view.dismissSheet(VerandelSheet.ExtensionCategory)
    }
    SheetLoader {
        presented: sheets.view.sheet === VerandelSheet.BatchEntries
        file: "BatchEntriesSheet.qml"
        initialProperties: ({ objectName: "batchEntriesSheet", title: qsTr("这批整理的项目"), view: sheets.view })
        onDismissed: sheets.view.dismissSheet(VerandelSheet.BatchEntries)
    }
    SheetLoader {
        presented: sheets.view.preview.hasPendingMove
        file: "MoveConfirmation.qml"
        initialProperties: ({ objectName: "moveConfirmation", count: sheets.view.preview.model.tickedCount,
                              folder: sheets.view.preview.planFolder })
        onMade: sheet => {
            sheet.count = Qt.binding(() => sheets.view.preview.model.tickedCount)
            sheet.folder = Qt.binding(() => sheets.view.preview.planFolder)
            sheet.sameName = Qt.binding(() => sheets.view.preview.sameNameConfirmation)
            sheet.confirmed.connect(() => sheets.view.preview.confirmMove())
        }
        onDismissed: sheets.view.preview.dismissMove()
    }
    SheetLoader {
        presented: sheets.view.history.hasPendingRestore
        file: "UndoConfirmation.qml"
        initialProperties: ({ objectName: "undoConfirmation", count: sheets.view.history.pendingRestoreCount })
        onMade: sheet => {
            sheet.count = Qt.binding(() => sheets.view.history.pendingRestoreCount)
            sheet.confirmed.connect(() => sheets.view.history.confirmRestore())
        }
        onDismissed: sheets.view.history.dismissRestore()
    }
    // The undo's question for only some entries: found ones, or a batch's chosen ones.
    SheetLoader {
        presented: sheets.view.history.find.hasPendingRestore
        file: "UndoConfirmation.qml"
        initialProperties: ({ objectName: "entriesUndoConfirmation", count: sheets.view.history.find.pendingRestoreCount })
        onMade: sheet => {
            sheet.count = Qt.binding(() => sheets.view.history.find.pendingRestoreCount)
            sheet.confirmed.connect(() => sheets.view.history.find.confirmRestore())
        }
        onDismissed: sheets.view.history.find.dismissRestore()
    }
    SheetLoader {
        presented: sheets.view.history.hasPendingClose
        file: "CloseBatchConfirmation.qml"
        initialProperties: ({ objectName: "closeBatchConfirmation", count: sheets.view.history.pendingCloseCount })
        onMade: sheet => {
            sheet.count = Qt.binding(() => sheets.view.history.pendingCloseCount)
            sheet.confirmed.connect(() => sheets.view.history.confirmClose())
        }
        onDismissed: sheets.view.history.dismissClose()
    }
}
