pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VerandelToolkit
import Verandel

// "自动整理": the folder on view tidied every day, every week or not at all,
// only what has not changed for some days (or when new entries arrive, once
// they settled for some minutes, perhaps only proposed), by the rule and the folders toggle
// on view; then every folder that has a schedule, with its next run and what
// its last run did. The list takes the arrows; Return shows the current row's
// last batch in the history and Delete turns its schedule off. Where no user
// manager runs, the controls say so and are disabled. "完成" and Escape close it.
Sheet {
    id: sheet
    initialFocusItem: frequencyPicker.enabled ? frequencyPicker : doneButton

    required property VerandelView view
    readonly property ScheduleState schedule: view.schedule
    readonly property bool changeable: schedule.loaded && schedule.available

    // The history page with the batch a scheduled run wrote.
    function showBatch(batch: string) {
        close()
        view.showBatch(batch)
    }

    width: Math.min(580, roomWidth)
    height: Math.min(600, roomHeight)
    padding: 20

    // Opened before the first answer came, the sheet starts on "完成"; the
    // answer moves the keyboard to the choice, unless it has been moved since.
    Connections {
        target: sheet.schedule
        function onLoadedChanged() {
            if (sheet.opened && doneButton.activeFocus && frequencyPicker.enabled)
                frequencyPicker.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    contentItem: ColumnLayout {
        spacing: 10
        Accessible.role: Accessible.Dialog
        Accessible.name: title.text
        // Read with the title as the sheet opens, in every language, with why
        // its controls are disabled when they are: its texts are paragraphs,
        // which screen readers leave to the description.
        // Made of what the texts say, not of whether they show, which changes
        // as the sheet opens and would have it read again.
        Accessible.description: [scheduleExplanationText.text,
                                 sheet.schedule.loaded && !sheet.schedule.available ? unavailableText.text : "",
                                 failureText.text]
                                .filter(text => text.length > 0).join(" ")

        Text {
            id: title
            text: Texts.autoTidy
            font.pixelSize: Theme.title2Size
            font.weight: Font.Bold
            color: Theme.primaryText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        // Under the title and over "完成", what does not fit scrolls.
        SheetScrollArea {
            objectName: "scrollArea"
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                spacing: 10

                Text {
            id: scheduleExplanationText
                    objectName: "scheduleExplanation"
                    Layout.fillWidth: true
                    text: qsTr("按时整理文件夹：每次整理都记入整理历史，可以撤销，并发出桌面通知。电脑关着时错过的一次，会在下次开机后补上。")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondaryText
            Accessible.role: Accessible.Paragraph
                    Accessible.name: text
                }

                // The folder on view.
                Text {
                    objectName: "scheduleFolder"
                    Layout.fillWidth: true
                    text: sheet.schedule.folderText
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font.pixelSize: Theme.bodySize
                    font.weight: Font.DemiBold
                    color: Theme.primaryText
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                RowLayout {
                    spacing: 8

                    Text {
                        text: qsTr("频率")
                        font.pixelSize: Theme.bodySize
                        color: Theme.primaryText
                        opacity: frequencyPicker.enabled ? 1 : Theme.disabledOpacity
                        Accessible.ignored: true
                    }
                    PopUpPicker {
                        id: frequencyPicker
                        objectName: "frequencyPicker"
                        model: sheet.schedule.choices
                        currentIndex: sheet.schedule.choice
                        enabled: sheet.changeable
                        Accessible.name: qsTr("自动整理 %1").arg(sheet.schedule.folderText)
                        onActivated: index => sheet.view.schedule.choose(index, index === ScheduleState.WhenSettled ? settleField.value : ageField.value)
                    }
                    SmallSpinner {
                        objectName: "scheduleSpinner"
                        visible: sheet.schedule.working
                    }
                }
                // The days in a sentence around the field, its number said once.
                RowLayout {
                    spacing: 8
                    visible: frequencyPicker.currentIndex !== ScheduleState.WhenSettled

                    Text {
                        objectName: "ageBefore"
                        text: qsTr("只整理")
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.bodySize
                        color: Theme.primaryText
                        opacity: ageField.enabled ? 1 : Theme.disabledOpacity
                        Accessible.ignored: true
                    }
                    SpinBox {
                        id: ageField
                        objectName: "ageField"
                        from: 1
                        to: 365
                        value: sheet.schedule.olderThanDays
                        editable: true
                        enabled: sheet.changeable
                        font.pixelSize: Theme.bodySize
                        Accessible.name: qsTr("天数")
                        Accessible.description: sheet.schedule.ageText
                        // Changed by the person: the schedule, when there is one, takes it.
                        onValueModified: {
                            sheet.view.schedule.choose(frequencyPicker.currentIndex, value)
                            value = Qt.binding(() => sheet.schedule.olderThanDays)
                        }
                        // Greyed with the rest of the sheet when it cannot be changed.
                        opacity: enabled ? 1 : Theme.disabledOpacity
                        background: Rectangle {
                            implicitWidth: 96
                            color: Theme.contentBackground
                            radius: 2
                            border.width: ageField.activeFocus ? 2 : 1
                            border.color: ageField.activeFocus ? Theme.accent : Theme.checkBorder
                        }
                    }
                    Text {
                        objectName: "ageAfter"
                        text: qsTr("天没有改动的项目", "", ageField.value)
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.bodySize
                        color: Theme.primaryText
                        opacity: ageField.enabled ? 1 : Theme.disabledOpacity
                        Accessible.ignored: true
                    }
                }
                // When new entries arrive: how long they settle first, and whether it only asks.
                RowLayout {
                    spacing: 8
                    visible: frequencyPicker.currentIndex === ScheduleState.WhenSettled

                    Text {
                        objectName: "settleText"
                        text: sheet.schedule.settleText
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.bodySize
                        color: Theme.primaryText
                        opacity: settleField.enabled ? 1 : Theme.disabledOpacity
                        Accessible.ignored: true
                    }
                    SpinBox {
                        id: settleField
                        objectName: "settleField"
                        from: 1
                        to: 7 * 24 * 60
                        value: sheet.schedule.settleMinutes
                        editable: true
                        enabled: sheet.changeable
                        font.pixelSize: Theme.bodySize
                        Accessible.name: qsTr("静置分钟数")
                        Accessible.description: sheet.schedule.settleText
                        onValueModified: {
                            sheet.view.schedule.choose(ScheduleState.WhenSettled, value)
                            value = Qt.binding(() => sheet.schedule.settleMinutes)
                        }
                        opacity: enabled ? 1 : Theme.disabledOpacity
                        background: Rectangle {
                            implicitWidth: 120
                            color: Theme.contentBackground
                            radius: 2
                            border.width: settleField.activeFocus ? 2 : 1
                            border.color: settleField.activeFocus ? Theme.accent : Theme.checkBorder
                        }
                    }
                }
                TintedCheckBox {
                    id: proposeBox
                    objectName: "proposeBox"
                    visible: frequencyPicker.currentIndex === ScheduleState.WhenSettled
                    text: qsTr("只提醒我，不自动移动")
                    checked: sheet.schedule.propose
                    enabled: sheet.changeable
                    font.pixelSize: Theme.bodySize
                    Accessible.name: text
                    onToggled: {
                        sheet.schedule.propose = checked
                        sheet.view.schedule.choose(ScheduleState.WhenSettled, settleField.value)
                        checked = Qt.binding(() => sheet.schedule.propose)
                    }
                }
                Text {
            id: viewSettingsText
                    objectName: "viewSettings"
                    Layout.fillWidth: true
                    text: qsTr("按整理预览中的设置整理：%1。").arg(sheet.schedule.viewSettingsText)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondaryText
            Accessible.role: Accessible.Paragraph
                    Accessible.name: text
                }
                Text {
            id: unavailableText
                    objectName: "scheduleUnavailable"
                    Layout.fillWidth: true
                    visible: sheet.schedule.loaded && !sheet.schedule.available
                    text: sheet.schedule.unavailableText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.captionSize
                    color: Theme.orange
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
                Text {
            id: failureText
                    objectName: "scheduleFailure"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: sheet.schedule.failure
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.captionSize
                    color: Theme.orange
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }

                // Every folder's schedule.
                Text {
                    id: listTitle
                    Layout.topMargin: 6
                    text: qsTr("所有自动整理的文件夹")
                    font.pixelSize: Theme.bodySize
                    font.weight: Font.DemiBold
                    color: Theme.primaryText
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                KeyboardList {
                    id: list
                    objectName: "scheduleList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    // Short of room, a line and more stay in view; the sheet scrolls past that.
                    // Empty, it takes no room: what says so follows its title.
                    Layout.minimumHeight: count > 0 ? 96 : 0
                    Layout.maximumHeight: count > 0 ? Number.POSITIVE_INFINITY : 0
                    model: sheet.schedule.schedules
                    // Emptied with the keyboard on it, it hands the keyboard to the choice above.
                    onCountChanged: if (count === 0 && activeFocus) (frequencyPicker.enabled ? frequencyPicker : doneButton).forceActiveFocus(Qt.TabFocusReason)
                    spacing: 4
                    Accessible.name: listTitle.text

                    Keys.onReturnPressed: if (currentItem && currentItem.batch.length > 0) sheet.showBatch(currentItem.batch)
                    Keys.onEnterPressed: if (currentItem && currentItem.batch.length > 0) sheet.showBatch(currentItem.batch)
                    Keys.onDeletePressed: if (currentItem && sheet.changeable) sheet.view.schedule.remove(currentItem.folder)

                    delegate: KeyboardListLine {
                        id: row

                        required property var modelData
                        readonly property string folder: modelData.folder
                        readonly property string batch: modelData.batch
                        readonly property string nextRun: qsTr("下次运行：%1").arg(modelData.nextRunText)
                        readonly property string lastRun: qsTr("上次运行：%1").arg(modelData.lastRunText)

                        width: ListView.view.width
                        implicitHeight: Math.max(texts.implicitHeight, buttons.implicitHeight) + 12
                        Accessible.name: modelData.folderText + "：" + modelData.settingsText
                        Accessible.description: nextRun + "；" + lastRun

                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 5
                            spacing: 8

                            ColumnLayout {
                                id: texts
                                Layout.fillWidth: true
                                spacing: 2

                                Text {
                                    objectName: "scheduleRowFolder"
                                    Layout.fillWidth: true
                                    text: row.modelData.folderText
                                    textFormat: Text.PlainText
                                    elide: Text.ElideMiddle
                                    font.pixelSize: Theme.bodySize
                                    font.weight: Font.DemiBold
                                    color: Theme.primaryText
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: row.modelData.settingsText
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: Theme.captionSize
                                    color: Theme.secondaryText
                                }
                                Text {
                                    objectName: "scheduleRowNextRun"
                                    Layout.fillWidth: true
                                    text: row.nextRun
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: Theme.captionSize
                                    color: Theme.secondaryText
                                }
                                Text {
                                    objectName: "scheduleRowLastRun"
                                    Layout.fillWidth: true
                                    text: row.lastRun
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: Theme.captionSize
                                    color: Theme.secondaryText
                                }
                            }
                            ColumnLayout {
                                id: buttons
                                spacing: 4

                                GlassButton {
                                    objectName: "showScheduledBatchButton"
                                    Layout.fillWidth: true
                                    visible: row.batch.length > 0
                                    text: qsTr("在整理历史中查看")
                                    Accessible.name: qsTr("在整理历史中查看 %1 上次自动整理的批次").arg(row.modelData.folderText)
                                    onClicked: sheet.showBatch(row.batch)
                                }
                                GlassButton {
                                    objectName: "turnOffScheduleButton"
                                    Layout.fillWidth: true
                                    text: qsTr("关闭")
                                    enabled: sheet.changeable
                                    Accessible.name: qsTr("关闭 %1 的自动整理").arg(row.modelData.folderText)
                                    onClicked: sheet.view.schedule.remove(row.folder)
                                }
                            }
                        }
                    }
                }
                Text {
            id: schedulesEmptyText
                    objectName: "schedulesEmpty"
                    Layout.fillWidth: true
                    visible: sheet.schedule.loaded && list.count === 0
                    text: qsTr("还没有自动整理的文件夹。在上面为当前文件夹选择「每天」或「每周」即可打开。")
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodySize
                    color: Theme.secondaryText
            Accessible.role: Accessible.Paragraph
                    Accessible.name: text
                }
                // The room an empty list leaves goes under what is shown, not between.
                Item {
                    Layout.fillHeight: true
                    visible: list.count === 0
                }
            }
        }

        RowLayout {
            spacing: Theme.defaultSpacing

            Item { Layout.fillWidth: true }
            GlassButton {
                id: doneButton
                objectName: "doneButton"
                text: qsTr("完成")
                Accessible.defaultButton: true
                onClicked: sheet.close()
            }
        }
    }
}
