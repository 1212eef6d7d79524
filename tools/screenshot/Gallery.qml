import QtQuick
import QtQuick.Layouts
import LarkspanUI
import VerandelToolkit

// Every symbol the window uses and the kit views in both looks, on one page.
Window {
    width: 990
    height: 720
    visible: true
    color: Theme.windowBackground

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 25
        spacing: 15

        UtilityHeader {
            Layout.fillWidth: true
            title: "桌面整理器"
            subtitle: "/srv/共享资料/" + "一个很长很长的文件夹名称/".repeat(12) + "最后一层"
            icon: "rectangle.3.group"
            tint: Theme.accent
            GlassButton { text: "选择文件夹"; symbol: "folder.badge.plus"; tint: Theme.accent }
        }
        RowLayout {
            spacing: 10
            UtilityMetric { Layout.fillWidth: true; title: "待整理"; value: "128"; icon: "square.stack"; tint: Theme.accent }
            UtilityMetric { Layout.fillWidth: true; title: "分类"; value: "7"; icon: "folder"; tint: Theme.accent }
            UtilityMetric { Layout.fillWidth: true; title: "跳过"; value: "3"; icon: "arrow.turn.up.right"; tint: Theme.accent }
        }
        UtilityNotice { Layout.fillWidth: true; message: "已移动 5 项。"; warning: false }
        UtilityNotice { Layout.fillWidth: true; message: "已移动 3 项，有 2 项需要处理。"; warning: true }
        RowLayout {
            spacing: 8
            GlassButton { text: "扫描"; symbol: "arrow.clockwise" }
            GlassButton { text: "定位文件"; symbol: "arrow.up.right.square" }
            GlassButton { prominent: true; text: "开始整理"; symbol: "arrow.right.circle" }
            GlassButton { prominent: true; text: "开始整理"; symbol: "arrow.right.circle"; enabled: false }
            GlassButton { text: "刷新历史"; symbol: "arrow.clockwise"; enabled: false }
            SmallSpinner { }
            SegmentedPicker { title: "视图"; model: ["整理预览", "整理历史"]; currentIndex: 0 }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 14
            Repeater {
                model: ["arrow.clockwise", "arrow.right.circle", "arrow.turn.up.right", "arrow.up.right.square",
                        "arrow.uturn.backward", "checkmark.circle", "clock.arrow.circlepath", "doc",
                        "exclamationmark.circle", "exclamationmark.triangle", "folder",
                        "folder.badge.magnifyingglass", "folder.badge.plus", "folder.fill",
                        "rectangle.3.group", "square.stack", "tray"]
                Column {
                    required property string modelData
                    width: 100
                    spacing: 4
                    SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; symbol: parent.modelData; size: 28; color: Theme.accent }
                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: parent.modelData; font.pixelSize: 10; color: Theme.secondaryText }
                }
            }
        }
        EmptyStateView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            symbol: "tray"
            title: "当前没有可整理的项目"
            description: "可切换文件夹，或勾选「包含文件夹」。"
        }
    }
}
