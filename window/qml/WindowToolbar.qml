import QtQuick
import QtQuick.Controls
import VerandelToolkit
import Verandel

// The window's toolbar: the page switcher in the centre, the keep list, the
// person's categories, the schedules and the open-folder buttons at the
// trailing edge.
ToolBar {
    id: toolbar

    required property VerandelView view

    implicitHeight: 46
    // Unnamed: its role says what it is, and a name of the same words is said twice.
    Accessible.role: Accessible.ToolBar

    background: Rectangle {
        color: Theme.toolbarBackground
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: Theme.separator
        }
    }

    SegmentedPicker {
        id: pageSwitcher
        objectName: "pageSwitcher"
        anchors.centerIn: parent
        title: qsTr("视图")
        model: toolbar.view.pageTitles
        currentIndex: toolbar.view.page
        enabled: !toolbar.view.busy
        onActivated: index => toolbar.view.page = index
    }

    ToolbarButton {
        objectName: "keepListButton"
        anchors.right: categoriesButton.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        text: Texts.keepList
        toolTip: qsTr("查看保留列表：这些项目从不移动")
        symbol: "pin"
        onClicked: toolbar.view.sheet = VerandelSheet.KeepList
    }

    ToolbarButton {
        id: categoriesButton
        objectName: "categoriesButton"
        anchors.right: scheduleButton.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        text: Texts.myCategories
        toolTip: qsTr("我的分类：按名称把文件放进你自己的分类文件夹")
        symbol: "tag"
        onClicked: toolbar.view.sheet = VerandelSheet.Categories
    }

    ToolbarButton {
        id: scheduleButton
        objectName: "scheduleButton"
        anchors.right: openFolderButton.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        text: Texts.autoTidy
        toolTip: qsTr("自动整理：每天或每周按时整理文件夹")
        symbol: "calendar.badge.clock"
        onClicked: toolbar.view.sheet = VerandelSheet.Schedule
    }

    ToolbarButton {
        id: openFolderButton
        objectName: "openFolderButton"
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("在文件管理器中查看目录")
        toolTip: qsTr("在文件管理器中查看当前文件夹")
        symbol: "folder"
        onClicked: toolbar.view.openFolder()
    }
}
