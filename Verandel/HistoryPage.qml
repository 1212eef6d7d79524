import QtQuick
import QtQuick.Layouts
import VerandelToolkit
import Verandel

// The history page; its table and actions arrive with the pages.
ColumnLayout {
    id: page

    required property VerandelView view

    spacing: 10

    EmptyStateView {
        Layout.fillWidth: true
        Layout.fillHeight: true
        symbol: "clock.arrow.circlepath"
        title: "还没有整理记录"
        description: "每次整理完成后，可在这里查看批次并撤销。"
    }
}
