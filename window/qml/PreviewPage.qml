import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import LarkspanUI
import VerandelToolkit
import Verandel

// The preview page: the rule and the scan over the metrics and the plan, the
// ticks and the start of the move under them.
ColumnLayout {
    id: page

    required property VerandelView view
    readonly property PreviewState preview: view.preview

    readonly property bool hasItems: preview.hasPlan && preview.model.itemCount > 0
    // The figures are lower in a window short of height.
    property bool compact: false

    // The keyboard's place on this page when it has none: the plan, else the scan.
    function takeFocus() {
        if (hasItems)
            tableFrame.takeFocus()
        else if (scanFolderButton.visible)
            scanFolderButton.forceActiveFocus(Qt.TabFocusReason)
        else
            scanButton.forceActiveFocus(Qt.TabFocusReason)
    }

    spacing: 12

    RowLayout {
        objectName: "controlsRow"
        Layout.fillWidth: true
        spacing: 15
        enabled: !page.view.busy

        RowLayout {
            spacing: 6

            Text {
                id: ruleLabel
                objectName: "ruleLabel"
                text: qsTr("分类规则")
                font.pixelSize: Theme.bodySize
                color: Theme.primaryText
                opacity: enabled ? 1 : Theme.disabledOpacity
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            PopUpPicker {
                id: rulePicker
                objectName: "rulePicker"
                model: page.preview.ruleTitles
                currentIndex: page.preview.rule
                label: ruleLabel
                onActivated: index => {
                    page.preview.rule = index
                    // Chosen from its menu, the choice was heard there. Its
                    // `down` tells, not its popup: reaching for the popup
                    // here makes it too soon, and Qt 6.4 then crashes as the
                    // page goes.
                    if (!rulePicker.down)
                        ruleChoiceNotice.shownAnew()
                }
            }
        }
        TintedCheckBox {
            id: includeFolders
            objectName: "includeFolders"

            readonly property string toolTip: qsTr("包含普通子文件夹")

            text: qsTr("包含文件夹")
            checked: page.preview.includeFolders
            font.pixelSize: Theme.bodySize
            HelpTip {
                text: includeFolders.toolTip
                shown: includeFolders.hovered
            }
            Accessible.name: text
            Accessible.description: toolTip
            onToggled: {
                page.preview.includeFolders = checked
                checked = Qt.binding(() => page.preview.includeFolders)
            }
        }
        Item {
            Layout.fillWidth: true
        }
        SmallSpinner {
            objectName: "spinner"
            visible: page.view.busy
        }
        GlassButton {
            id: scanButton
            objectName: "scanButton"
            text: qsTr("扫描")
            symbol: "arrow.clockwise"
            onClicked: page.view.preview.scan()
        }
    }

    // Ctrl+R scans; while work runs it does nothing, like the button.
    Shortcut {
        objectName: "scanShortcut"
        sequence: "Ctrl+R"
        enabled: !page.view.busy
        onActivated: page.view.preview.scan()
    }

    // Ctrl+K keeps the focused entry where it is, for good.
    Shortcut {
        objectName: "keepShortcut"
        sequence: "Ctrl+K"
        enabled: !page.view.busy && page.preview.focused.length > 0
        onActivated: page.view.keepList.keepFocused()
    }

    // Made with the first preview: none is on view at startup.
    LazyLoader {
        objectName: "metricsRow"
        Layout.fillWidth: true
        Layout.fillHeight: false
        visible: page.preview.hasPlan
        wanted: page.preview.hasPlan

        // The tiles share the width equally, whatever their captions.
        sourceComponent: RowLayout {
            spacing: 10

            UtilityMetric {
                objectName: "movableMetric"
                Layout.fillWidth: true
                compact: page.compact
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignVCenter
                title: qsTr("待整理")
                value: Texts.count(page.preview.model.movableCount)
                icon: "square.stack"
                // While not every movable entry is ticked, how many will move.
                detail: page.preview.model.tickedCount < page.preview.model.movableCount
                        ? qsTr("已选 %n 项", "", page.preview.model.tickedCount) : ""
            }
            UtilityMetric {
                objectName: "groupMetric"
                Layout.fillWidth: true
                compact: page.compact
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignVCenter
                title: qsTr("分类")
                value: Texts.count(page.preview.model.groupCount)
                icon: "folder"
            }
            UtilityMetric {
                objectName: "skippedMetric"
                Layout.fillWidth: true
                compact: page.compact
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignVCenter
                title: qsTr("跳过")
                value: Texts.count(page.preview.model.skippedCount)
                icon: "arrow.turn.up.right"
                activatable: page.preview.model.skippedCount > 0
                actionDescription: qsTr("列出跳过的项目及原因")
                onActivated: page.view.sheet = VerandelSheet.Skipped
            }
        }
    }

    // A folder where nothing can move says why over its plan, whose ticks
    // it holds empty.
    UtilityNotice {
        id: refusalNotice
        objectName: "refusalNotice"
        Layout.fillWidth: true
        visible: page.preview.hasPlan && !page.preview.model.tickable
        message: page.preview.model.refusal
        warning: true
        settled: !page.view.busy
    }

    // A scan's figures, heard once it is over: the tiles are read only by
    // going to them. Not beside a banner or a refusal, which speak for the
    // scan. Of no size, on the window itself, out of the page's layout.
    Item {
        id: scanSummary
        objectName: "scanSummary"
        parent: page.Window.contentItem ?? page
        width: 0
        height: 0
        visible: false
        Accessible.role: Accessible.Notification
        Accessible.name: qsTr("扫描完成：待整理 %1 项，分类 %2 个，跳过 %3 项。")
                             .arg(Texts.count(page.preview.model.movableCount))
                             .arg(Texts.count(page.preview.model.groupCount))
                             .arg(Texts.count(page.preview.model.skippedCount))

        AccessibleNotice {
            id: scanSummaryNotice
            item: scanSummary
            onChange: false
            text: page.preview.hasPlan && !refusalNotice.visible && page.view.outcome.notice.length === 0
                  ? scanSummary.Accessible.name : ""
        }
        Connections {
            target: page.view
            function onScanFinished() { scanSummaryNotice.shownAnew() }
        }
    }

    // A rule chosen with the arrows while the picker's menu is closed, heard
    // as it is chosen: a screen reader hears a combo box's choice only as it
    // comes to it. Of no size, on the window itself, out of the page's layout.
    Item {
        id: ruleChoice
        objectName: "ruleChoice"
        parent: page.Window.contentItem ?? page
        width: 0
        height: 0
        visible: false
        Accessible.role: Accessible.Notification
        // From the plan's rules, not the picker: read as the page goes, the
        // picker's text would reach into its menu while it is destroyed.
        Accessible.name: page.preview.ruleTitles[page.preview.rule] ?? ""

        AccessibleNotice {
            id: ruleChoiceNotice
            item: ruleChoice
            onChange: false
            text: ruleChoice.Accessible.name
        }
    }

    EmptyStateView {
        objectName: "scanPlaceholder"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: !page.preview.hasPlan
        symbol: "folder.badge.magnifyingglass"
        title: qsTr("预览桌面分类")
        description: qsTr("先扫描查看文件去向，再确认要移动的项目。")

        GlassButton {
            id: scanFolderButton
            prominent: true
            objectName: "scanFolderButton"
            text: qsTr("扫描当前文件夹")
            enabled: !page.view.busy
            onClicked: page.view.preview.scan()
        }
    }

    EmptyStateView {
        objectName: "emptyPlaceholder"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: page.preview.hasPlan && !page.hasItems
        symbol: "tray"
        title: qsTr("当前没有可整理的项目")
        // The toggle is suggested only where it would bring folders into the plan.
        description: visible && !page.preview.model.foldersLeftOut ? qsTr("可切换文件夹。")
                                                                    : qsTr("可切换文件夹，或勾选「包含文件夹」。")
    }

    PreviewTable {
        id: tableFrame
        objectName: "previewTableFrame"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: page.hasItems
        view: page.view
    }

    // Two positioners rather than one layout: a row layout whose items turn
    // visible again after its page was remade can keep them where they were
    // while hidden, and draw the count over the select-all button.
    Item {
        objectName: "actionBar"
        Layout.fillWidth: true
        implicitHeight: Math.max(selection.implicitHeight, actions.implicitHeight)

        Row {
            id: selection
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.defaultSpacing

            GlassButton {
                objectName: "selectAllButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: page.hasItems
                text: page.preview.model.allTicked ? qsTr("取消全选") : qsTr("全选可移动项")
                enabled: !page.view.busy && page.preview.model.tickable && page.preview.model.movableCount > 0
                onClicked: page.preview.toggleAll()
            }
            Text {
                objectName: "tickedCount"
                anchors.verticalCenter: parent.verticalCenter
                visible: page.hasItems
                text: qsTr("已选 %n 项", "", page.preview.model.tickedCount)
                font.pixelSize: Theme.calloutSize
                color: Theme.secondaryText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Row {
            id: actions
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.defaultSpacing

            GlassButton {
                objectName: "revealButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: page.preview.focused.length > 0
                text: Texts.reveal
                symbol: "arrow.up.right.square"
                enabled: !page.view.busy
                onClicked: page.view.revealFocused()
            }
            GlassButton {
                objectName: "keepButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: page.preview.focused.length > 0
                text: Texts.alwaysKeep
                symbol: "pin"
                enabled: !page.view.busy
                Accessible.description: Texts.alwaysKeepDescription
                onClicked: page.view.keepList.keepFocused()
            }
            GlassButton {
                prominent: true
                objectName: "startButton"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("开始整理")
                symbol: "arrow.right.circle"
                enabled: page.preview.model.tickedCount > 0 && !page.view.busy
                onClicked: page.preview.requestMove()
            }
        }
    }
}
