import QtQuick
import QtTest
import Verandel
import VerandelToolkit

// "自动整理" in the window: its sheet from the toolbar, worked with the
// keyboard alone against the tests' stand-in for the user manager, and what it
// says where no user manager runs.
Item {
    id: root
    width: 990
    height: 720

    WindowTestCase {
        name: "Schedule"

        function focusedName(window) {
            let item = root.Window.activeFocusItem
            while (item && !item.objectName)
                item = item.parent
            return item ? item.objectName : ""
        }

        function openSheet(window) {
            const button = findChild(window, "scheduleButton")
            compare(button.Accessible.name, "自动整理")
            mouseClick(button)
            const sheet = findChild(window, "scheduleSheet")
            tryCompare(sheet, "opened", true)
            tryCompare(window.view.schedule, "loaded", true)
            tryCompare(window.view.schedule, "working", false)
            return sheet
        }

        function closeSheet(window) {
            keyClick(Qt.Key_Escape)
            tryCompare(window.view, "sheet", VerandelSheet.None)
        }

        // Turned on with the arrows, its days changed, and turned off again
        // from the list with Delete; the sheet is named for a screen reader.
        function test_turned_on_and_off_with_the_keyboard() {
            const window = idle(makeWindow(["a.pdf"]))
            const sheet = openSheet(window)
            compare(sheet.contentItem.Accessible.name, "自动整理")
            const picker = findChild(sheet.contentItem, "frequencyPicker")
            tryVerify(() => picker.activeFocus)
            compare(picker.Accessible.name, "自动整理 ~/Desktop")
            compare(picker.currentText, "关闭")
            verify(findChild(sheet.contentItem, "schedulesEmpty").visible)
            verify(!findChild(sheet.contentItem, "scheduleUnavailable").visible)
            compare(findChild(sheet.contentItem, "viewSettings").text, "按整理预览中的设置整理：按文件类型，不含文件夹。")

            keyClick(Qt.Key_Down)
            compare(picker.currentText, "每天")
            const list = findChild(sheet.contentItem, "scheduleList")
            tryCompare(list, "count", 1)
            tryCompare(window.view.schedule, "working", false)
            compare(findChild(sheet.contentItem, "scheduleFailure").text, "")
            tryVerify(() => list.itemAtIndex(0) !== null)
            compare(findChild(list.itemAtIndex(0), "scheduleRowLastRun").text, "上次运行：尚未运行")
            compare(list.itemAtIndex(0).Accessible.name, "~/Desktop：每天，按文件类型，不含文件夹，只整理 1 天没有改动的项目")

            keyClick(Qt.Key_Tab)
            compare(focusedName(window), "ageField")
            keyClick(Qt.Key_Up)
            tryCompare(window.view.schedule, "olderThanDays", 2)
            tryCompare(window.view.schedule, "working", false)
            // The number is the field's: the sentence around it does not repeat it.
            compare(findChild(sheet.contentItem, "ageField").Accessible.description, "只整理 2 天没有改动的项目")
            compare(findChild(sheet.contentItem, "ageBefore").text + " 2 " + findChild(sheet.contentItem, "ageAfter").text,
                    "只整理 2 天没有改动的项目")
            tryVerify(() => window.view.schedule.schedules.length === 1
                      && window.view.schedule.schedules[0].settingsText.endsWith("只整理 2 天没有改动的项目"))

            list.forceActiveFocus(Qt.TabFocusReason)
            compare(list.currentIndex, 0)
            keyClick(Qt.Key_Delete)
            tryCompare(list, "count", 0)
            tryCompare(window.view.schedule, "working", false)
            compare(picker.currentText, "关闭")
            // The emptied list hands the keyboard back to the choice.
            tryVerify(() => picker.activeFocus)
            closeSheet(window)
        }

        // Every control of the sheet is on the way through with Tab.
        function test_every_control_is_reached_with_tab() {
            const window = idle(makeWindow(["a.pdf"]))
            window.view.schedule.choose(ScheduleState.Weekly, 1)
            const sheet = openSheet(window)
            const list = findChild(sheet.contentItem, "scheduleList")
            tryCompare(list, "count", 1)
            tryVerify(() => findChild(sheet.contentItem, "frequencyPicker").activeFocus)
            const order = []
            for (let press = 0; press < 8; ++press) {
                const name = focusedName(window)
                if (order[order.length - 1] !== name)
                    order.push(name)
                keyClick(Qt.Key_Tab)
            }
            for (const name of ["frequencyPicker", "ageField", "scheduleList", "turnOffScheduleButton", "doneButton"])
                verify(order.includes(name), name + " in " + order)
            window.view.schedule.choose(ScheduleState.Off, 1)
            tryCompare(list, "count", 0)
            closeSheet(window)
        }

        // A watch shows its settle minutes and "只提醒我，不自动移动" in place of
        // the days, each on the way through with Tab; ticking the box makes the
        // watch propose.
        function test_a_watch_shows_its_settle_time() {
            const window = idle(makeWindow(["a.pdf"]))
            window.view.schedule.choose(ScheduleState.WhenSettled, 5)
            const sheet = openSheet(window)
            const list = findChild(sheet.contentItem, "scheduleList")
            tryCompare(list, "count", 1)
            const settle = findChild(sheet.contentItem, "settleField")
            const propose = findChild(sheet.contentItem, "proposeBox")
            tryCompare(settle, "value", 5)
            verify(settle.visible && propose.visible)
            verify(!findChild(sheet.contentItem, "ageField").visible)
            compare(findChild(sheet.contentItem, "settleText").text, "新项目静置 5 分钟后整理")
            tryVerify(() => findChild(sheet.contentItem, "frequencyPicker").activeFocus)
            const order = []
            for (let press = 0; press < 8; ++press) {
                const name = focusedName(window)
                if (order[order.length - 1] !== name)
                    order.push(name)
                keyClick(Qt.Key_Tab)
            }
            for (const name of ["frequencyPicker", "settleField", "proposeBox", "scheduleList", "doneButton"])
                verify(order.includes(name), name + " in " + order)
            verify(!propose.checked)
            propose.toggle()
            propose.toggled()
            tryVerify(() => !window.view.schedule.working && window.view.schedule.propose)
            tryVerify(() => list.itemAtIndex(0) !== null)
            window.view.schedule.choose(ScheduleState.Off, 1)
            tryCompare(list, "count", 0)
            closeSheet(window)
        }

        // Where no user manager answers, the sheet says so, its controls are
        // disabled and the keyboard starts on "完成".
        function test_without_a_user_manager() {
            userManager.stop()
            const window = idle(makeWindow(["a.pdf"]))
            const sheet = openSheet(window)
            const unavailable = findChild(sheet.contentItem, "scheduleUnavailable")
            verify(unavailable.visible)
            compare(unavailable.text, "无法自动整理：这个桌面会话没有提供按时运行程序的 systemd 用户服务。")
            compare(unavailable.Accessible.role, Accessible.AlertMessage)
            verify(!findChild(sheet.contentItem, "frequencyPicker").enabled)
            verify(!findChild(sheet.contentItem, "ageField").enabled)
            // It looks greyed as the rest does.
            verify(findChild(sheet.contentItem, "ageField").opacity < 1)
            tryCompare(findChild(sheet.contentItem, "doneButton"), "activeFocus", true)
            closeSheet(window)
            verify(userManager.start())
        }
    }
}
