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
    // Short of height, the header card and the plan's figures are lower and
    // the frame's margins smaller, so that the table keeps rows in view.
    readonly property bool compact: height < 620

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
        anchors.topMargin: frame.compact ? 12 : 18
        anchors.bottomMargin: frame.compact ? 12 : 18
        spacing: frame.compact ? 10 : 15

        UtilityHeader {
            objectName: "header"
            Layout.fillWidth: true
            title: Texts.applicationName
            subtitle: frame.view.folderText
            icon: "rectangle.3.group"
            compact: frame.compact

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
                onClicked: frame.view.history.requestUndoOfLastTidy()
            }
            // A settings file that cannot be used fails every scan: its sheet, where it is mended.
            GlassButton {
                objectName: "mendSettingsButton"
                Layout.alignment: Qt.AlignVCenter
                readonly property int sheet: frame.view.outcome.settingsSheet
                visible: sheet !== VerandelSheet.None
                text: sheet === VerandelSheet.KeepList ? Texts.keepList : Texts.myCategories
                symbol: sheet === VerandelSheet.KeepList ? "pin" : "tag"
                enabled: !frame.view.busy
                Accessible.description: qsTr("打开它，删去出错的行，再扫描")
                onClicked: frame.view.sheet = sheet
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
        PreviewPage {
            view: frame.view
            compact: frame.compact
        }
    }

    // None of the sheets and confirmations shows at startup: their loaders
    // are made with the first one asked for.
    LazyLoader {
        id: sheets
        objectName: "sheets"
        wanted: frame.view.sheet !== VerandelSheet.None || frame.view.preview.hasPendingMove
                || frame.view.history.hasPendingRestore || frame.view.history.hasPendingClose
                || frame.view.history.find.hasPendingRestore
        Component.onCompleted: sheets.setSource("WindowSheets.qml", { view: frame.view })
    }
}
