import QtQuick
import QtQuick.Layouts
import VerandelToolkit
import Verandel

// The preview page; its table and controls arrive with the pages.
ColumnLayout {
    id: page

    required property VerandelView view

    spacing: 12

    EmptyStateView {
        Layout.fillWidth: true
        Layout.fillHeight: true
        symbol: "folder.badge.magnifyingglass"
        title: "预览桌面分类"
        description: "先扫描查看文件去向，再确认要移动的项目。"

        ProminentGlassButton {
            text: "扫描当前文件夹"
            tint: page.view.accent
            enabled: !page.view.busy
            onClicked: page.view.scan()
        }
    }
}
