pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Qt.labs.folderlistmodel
import VerandelToolkit
import Verandel

// The window's own folder chooser, for a desktop that offers none: the usual
// places beside the sub-folders of the folder it shows, which is the folder on
// view when it opens. A place, a double click or Return on a sub-folder, and
// "上一级" (or Backspace) move it elsewhere; "选择" (or Ctrl+Return) chooses
// the folder it shows; "取消" and Escape close it.
Sheet {
    id: sheet

    required property VerandelView view
    readonly property FolderChooserState chooser: view.folderChooser

    width: Math.min(640, roomWidth)
    height: Math.min(460, roomHeight)
    padding: 20

    // Each opening starts in the list of sub-folders.
    initialFocusItem: folderList

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: sheet.opened
        onActivated: sheet.chooser.choose()
    }

    FolderListModel {
        id: subFolders
        folder: sheet.chooser.location
        showFiles: false
        showHidden: false
        showDotAndDotDot: false
        sortCaseSensitive: false
    }

    contentItem: ColumnLayout {
        spacing: 12
        Accessible.role: Accessible.Dialog
        Accessible.name: title.text

        Text {
            id: title
            text: Texts.chooseFolder
            font.pixelSize: Theme.title2Size
            font.weight: Font.Bold
            color: Theme.primaryText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 14

            ListView {
                id: placeList
                objectName: "placeList"
                Layout.preferredWidth: 150
                Layout.fillHeight: true
                model: sheet.chooser.places
                activeFocusOnTab: true
                highlightMoveDuration: 0
                spacing: 2
                Accessible.role: Accessible.List
                Accessible.name: qsTr("位置")

                function openCurrent() {
                    if (currentItem)
                        currentItem.clicked()
                }
                Keys.onReturnPressed: openCurrent()
                Keys.onEnterPressed: openCurrent()
                Keys.onSpacePressed: openCurrent()

                delegate: T.ItemDelegate {
                    id: place

                    required property int index
                    required property var modelData
                    readonly property bool shown: String(modelData.url) === String(sheet.chooser.location)

                    width: ListView.view.width
                    implicitHeight: Theme.rowHeight
                    leftPadding: 8
                    rightPadding: 8
                    // The list holds the focus; the arrows move between places.
                    focusPolicy: Qt.NoFocus
                    hoverEnabled: true
                    text: modelData.name
                    // The current place is the focused object while the list has the keyboard.
                    readonly property bool reported: ListView.isCurrentItem && placeList.activeFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    Accessible.focused: reported
                    Accessible.onPressAction: AccessibleAction.run(place, () => place.clicked())
                    onReportedChanged: if (reported) AccessibleFocus.report(place)
                    onClicked: {
                        placeList.currentIndex = index
                        sheet.chooser.location = modelData.url
                    }

                    contentItem: Row {
                        spacing: 8
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: place.modelData.symbol
                            size: 15
                            color: Theme.accent
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: place.availableWidth - 23
                            text: place.text
                            elide: Text.ElideRight
                            font.pixelSize: Theme.bodySize
                            font.weight: place.shown ? Font.DemiBold : Font.Normal
                            color: Theme.primaryText
                        }
                    }
                    background: Rectangle {
                        radius: 6
                        color: place.shown || place.down ? Theme.pressedFill
                             : place.hovered ? Theme.hoverFill : "transparent"
                        FocusRing {
                            shown: place.ListView.isCurrentItem && placeList.activeFocus
                            parentRadius: parent.radius
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 8

                RowLayout {
                    spacing: Theme.defaultSpacing

                    GlassButton {
                        objectName: "upButton"
                        symbol: "arrow.up"
                        enabled: String(sheet.chooser.locationAbove) !== String(sheet.chooser.location)
                        Accessible.name: qsTr("上一级文件夹")
                        onClicked: sheet.chooser.location = sheet.chooser.locationAbove
                    }
                    Text {
                        objectName: "locationText"
                        Layout.fillWidth: true
                        text: sheet.chooser.locationText
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.Medium
                        color: Theme.primaryText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    radius: 8
                    color: Theme.contentBackground
                    border.width: 1
                    border.color: Theme.separator

                    KeyboardList {
                        id: folderList
                        objectName: "folderList"
                        anchors.fill: parent
                        anchors.margins: 4
                        model: subFolders
                        Accessible.name: qsTr("子文件夹")

                        function openCurrent() {
                            if (currentItem)
                                sheet.chooser.location = currentItem.fileUrl
                        }
                        Keys.onReturnPressed: openCurrent()
                        Keys.onEnterPressed: openCurrent()
                        Keys.onPressed: event => {
                            if (event.key === Qt.Key_Backspace
                                    || (event.key === Qt.Key_Up && (event.modifiers & Qt.AltModifier))) {
                                sheet.chooser.location = sheet.chooser.locationAbove
                                event.accepted = true
                            }
                        }

                        delegate: T.ItemDelegate {
                            id: subFolder

                            required property int index
                            required property string fileName
                            required property url fileUrl

                            width: ListView.view.width
                            implicitHeight: Theme.rowHeight
                            leftPadding: 8
                            rightPadding: 8
                            focusPolicy: Qt.NoFocus
                            hoverEnabled: true
                            highlighted: ListView.isCurrentItem
                            text: fileName
                            // The current folder is the focused object while the list has the keyboard.
                            readonly property bool reported: highlighted && folderList.activeFocus
                            Accessible.role: Accessible.ListItem
                            Accessible.name: fileName
                            Accessible.focused: reported
                            onReportedChanged: if (reported) AccessibleFocus.report(subFolder)
                            onClicked: {
                                folderList.currentIndex = index
                                folderList.forceActiveFocus()
                            }
                            onDoubleClicked: sheet.chooser.location = fileUrl

                            contentItem: Row {
                                spacing: 8
                                SymbolIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    symbol: "folder"
                                    size: 15
                                    color: Theme.accent
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: subFolder.availableWidth - 23
                                    text: subFolder.fileName
                                    textFormat: Text.PlainText
                                    elide: Text.ElideMiddle
                                    font.pixelSize: Theme.bodySize
                                    color: Theme.primaryText
                                }
                            }
                            background: Rectangle {
                                radius: 6
                                color: subFolder.highlighted
                                       ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b,
                                                 folderList.activeFocus ? 0.22 : 0.1)
                                       : subFolder.hovered ? Theme.hoverFill : "transparent"
                            }
                        }
                    }
                    Text {
                        id: noSubFoldersText
                        objectName: "noSubFolders"
                        anchors.centerIn: parent
                        visible: subFolders.status === FolderListModel.Ready && folderList.count === 0
                        text: qsTr("这个文件夹里没有子文件夹。")
                        font.pixelSize: Theme.bodySize
                        color: Theme.secondaryText
                        Accessible.role: Accessible.Paragraph
                        Accessible.name: text
                    }
                    FocusRing {
                        shown: folderList.activeFocus
                        parentRadius: parent.radius
                    }
                }
            }
        }

        RowLayout {
            spacing: Theme.defaultSpacing

            Item { Layout.fillWidth: true }
            GlassButton {
                objectName: "cancelButton"
                text: qsTr("取消")
                onClicked: sheet.close()
            }
            GlassButton {
                objectName: "chooseButton"
                prominent: true
                text: Texts.choose
                Accessible.description: qsTr("选择文件夹 %1").arg(sheet.chooser.locationText)
                onClicked: sheet.chooser.choose()
            }
        }
    }
}
