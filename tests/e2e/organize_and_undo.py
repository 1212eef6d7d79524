#!/usr/bin/python3
"""Organises a desktop and undoes it through the real program, as a user would.

Starts the verandel executable given as the first argument with a temporary
home whose Desktop holds real files, and drives its window from outside over
the accessibility bus (AT-SPI), by the names a screen reader reads: scan, untick
one entry, start, confirm, check the files on disk and the banner, switch to the
history, select the batch, undo, confirm, and check that every file is back.
Then, with real keys as a screen-reader user presses them: the current row
reports its tick on the focused object before and after Space, the rule picker
reports its label and its choice as its text and the choices of its menu, and after a tidy that
leaves nothing to move and after each undo the focus rests on a control that
can take it, never on a disabled or hidden one.

With --english the program runs under an English locale and the same path
(scan, move, undo) is walked by the English names; the names of the files and
of the category folders stay as they are in every language, a category shown
with its meaning beside it.

Run it under a display and a D-Bus session bus, for example:
    scripts/with-xvfb 1280x900x24 dbus-run-session -- /usr/bin/python3 organize_and_undo.py [--english] build/bin/verandel
Every wait polls until a deadline; the program is ended whatever happens.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

OUTPUT = "桌面分类"
FILES = {
    "报告.pdf": "文档",
    "笔记.txt": "文档",
    "旅行照片.jpg": "图片",
    "歌曲.mp3": "音频",
    "归档.zip": "压缩包",
}
KEPT = "归档.zip"  # unticked before the move: it must stay where it is
# Its name is taken in its category folder already: its row conflicts and its
# check box is disabled.
CONFLICT = ("冲突.txt", "文档")
DEADLINE = float(os.environ.get("VERANDEL_E2E_WAIT", "60"))

# The window's texts as a reader hears them, by the Chinese they are written in.
ENGLISH = {
    "正在进行": "In progress",
    "扫描当前文件夹": "Scan This Folder",
    "取消全选": "Deselect All",
    "扫描": "Scan",
    "开始整理": "Start Tidying",
    "移动选中的": "selected entr",
    "整理预览表": "Preview table",
    "已选 {n} 项": "{n} selected",
    "移动选中项": "Move Selected",
    "已移动 {n} 项。": "Moved {n} entries.",
    "整理历史": "History",
    "整理历史表": "History table",
    "撤销选中批次": "Undo Selected Batch",
    "撤销": "Undo",
    "撤销这次整理？": "Undo this tidy-up?",
    "已移动 {n} 项": "Moved {n} entries",
    "移回原位置": "Move Back",
    "已恢复 {n} 项。": "Restored {n} entries.",
    "已撤销": "Undone",
    "整理预览": "Preview",
    "包含文件夹": "Include Folders",
    "选择文件夹": "Choose Folder",
}
english = False


def text(written, **values):
    """A text of the window in the language of this run."""
    return (ENGLISH[written] if english else written).format(**values)


class Failure(Exception):
    pass


def step(text):
    print(f"e2e: {text}", flush=True)


def poll(what, probe, timeout=DEADLINE):
    """Returns the first true answer of probe(), or fails after `timeout` seconds."""
    end = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < end:
        try:
            answer = probe()
            if answer:
                return answer
        except Exception as error:  # the tree changes under the walk; try again
            last_error = error
        time.sleep(0.2)
    raise Failure(f"timed out waiting for {what}" + (f" (last error: {last_error})" if last_error else ""))


def make_home(home):
    desktop = os.path.join(home, "Desktop")
    os.makedirs(desktop)
    for sub in (".config", ".local/share", ".cache", "runtime"):
        os.makedirs(os.path.join(home, sub), exist_ok=True)
    os.chmod(os.path.join(home, "runtime"), 0o700)
    with open(os.path.join(home, ".config", "user-dirs.dirs"), "w", encoding="utf-8") as dirs:
        dirs.write('XDG_DESKTOP_DIR="$HOME/Desktop"\n')
    for name in FILES:
        with open(os.path.join(desktop, name), "wb") as file:
            file.write(os.urandom(3000))
    name, group = CONFLICT
    os.makedirs(os.path.join(desktop, OUTPUT, group))
    for path in (os.path.join(desktop, name), os.path.join(desktop, OUTPUT, group, name)):
        with open(path, "w", encoding="utf-8") as file:
            file.write(path)
    return desktop


def find_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def showing(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_SHOWING) or states.contains(pyatspi.STATE_VISIBLE)


def walk(node):
    """Every element under `node` that is shown, depth first."""
    stack = [node]
    while stack:
        current = stack.pop()
        if current is None:
            continue
        yield current
        count = current.childCount
        for index in range(count - 1, -1, -1):
            child = current.getChildAtIndex(index)
            if child is not None and showing(child):
                stack.append(child)


def find(app, name=None, contains=None, role=None):
    for node in walk(app):
        if role is not None and node.getRole() != role:
            continue
        label = node.name or ""
        if name is not None and label != name:
            continue
        if contains is not None and contains not in label:
            continue
        return node
    return None


def enabled(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_ENABLED) or states.contains(pyatspi.STATE_SENSITIVE)


def act(node, action_name):
    action = node.queryAction()
    for index in range(action.nActions):
        if action.getName(index).lower() == action_name.lower():
            action.doAction(index)
            return
    names = [action.getName(index) for index in range(action.nActions)]
    raise Failure(f"{node.name!r} has no action {action_name!r} (has {names})")


def press(app, name, role=pyatspi.ROLE_PUSH_BUTTON):
    node = poll(f"an enabled {name!r}", lambda: (lambda n: n if n is not None and enabled(n) else None)(
        find(app, name=name, role=role)))
    step(f"press {name!r}")
    act(node, "Press")


def press_disabled(app, name, role, unchanged, what):
    """Presses a control that is disabled on screen and checks that nothing happened."""
    node = poll(f"{name!r}", lambda: find(app, name=name, role=role))
    step(f"press the disabled {name!r}")
    act(node, "Toggle" if role == pyatspi.ROLE_CHECK_BOX else "Press")
    time.sleep(0.5)  # anything it set off would show by now
    if not unchanged():
        raise Failure(f"pressing the disabled {name!r} {what}")


def expect_disabled(app, name, role, when):
    node = poll(f"{name!r}", lambda: find(app, name=name, role=role))
    if enabled(node):
        states = [pyatspi.stateToString(state) for state in node.getState().getStates()]
        raise Failure(f"{name!r} reads enabled on the accessibility bus {when} (states: {states})")


def tick_of(app, name):
    """The tick cell of the row of the entry `name`, the check box a reader hears."""
    table = find(app, name=text("整理预览表"), role=pyatspi.ROLE_TABLE)
    grid = table.queryTable()
    for row in range(grid.nRows):
        if grid.getAccessibleAt(row, 1).name == name:
            return grid.getAccessibleAt(row, 0)
    return None


def focused(node):
    return node is not None and node.getState().contains(pyatspi.STATE_FOCUSED)


def focused_cell(table):
    for node in walk(table):
        # The tick of a row is a check box, the other cells table cells.
        if node.getRole() in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_CHECK_BOX) and focused(node):
            return node
    return None


def focused_control(app):
    """The innermost focused element: the focused cell of a table, say, not the table."""
    found = None
    for node in walk(app):
        if focused(node):
            found = node
    return found


def states_of(node):
    return [pyatspi.stateToString(state) for state in node.getState().getStates()]


# X keysyms of the keys pressed.
KEY_TAB, KEY_RETURN, KEY_SPACE, KEY_ESCAPE = 0xff09, 0xff0d, 0x20, 0xff1b
KEY_HOME, KEY_UP, KEY_DOWN, KEY_RIGHT = 0xff50, 0xff52, 0xff54, 0xff53


def key(sym):
    """Presses and releases a key, as the keyboard would, through the accessibility registry."""
    pyatspi.Registry.generateKeyboardEvent(sym, None, pyatspi.KEY_SYM)


def key_until(sym, what, probe):
    """Presses `sym` and waits until probe() holds."""
    key(sym)
    return poll(what, probe)


def tab_to(app, name, role):
    """Presses Tab until the control `name` has the keyboard."""
    for _ in range(40):
        if focused(find(app, name=name, role=role)):
            return
        before = focused_control(app)
        key(KEY_TAB)
        poll("the keyboard to move on", lambda: focused_control(app) is not None and focused_control(app) != before, 10)
    raise Failure(f"Tab never reached {name!r}")


def expect_focus_on_a_usable_control(app, when):
    """Waits until something has the keyboard and checks that it can take it:
    enabled and on screen. Returns it."""
    node = poll(f"a focused control {when}", lambda: focused_control(app))
    states = states_of(node)
    if not enabled(node) or not showing(node):
        raise Failure(f"the keyboard rests on {node.getRoleName()} {node.name!r} {when} (states: {states})")
    step(f"{when} the keyboard is on {node.getRoleName()} {node.name!r}")
    return node


def left_edge(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x


def right_edge(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width


def busy(app):
    return find(app, name=text("正在进行")) is not None


def read_while_busy(app):
    """Starts a long scan and reads the action buttons while it runs: they read
    disabled, as they show. Only a reading with the spinner showing after it counts."""
    scan = poll("the scan button", lambda: find(app, name=text("扫描"), role=pyatspi.ROLE_PUSH_BUTTON))
    start = poll("the start button", lambda: find(app, name=text("开始整理"), role=pyatspi.ROLE_PUSH_BUTTON))
    for _ in range(10):
        act(scan, "Press")
        readings = {"扫描": enabled(scan), "开始整理": enabled(start)}
        still_busy = busy(app)
        poll("the scan to end", lambda: not busy(app))
        if not still_busy:
            continue
        step("read the action buttons while busy")
        wrong = [name for name, reads_enabled in readings.items() if reads_enabled]
        if wrong:
            raise Failure(f"{wrong} read enabled on the accessibility bus while busy")
        return
    raise Failure("could not read the buttons while a scan ran")


def press_while_busy(app, name, role, unchanged, what):
    """Presses "扫描" and, at once, `name`. The press of "扫描" returns once the
    window has taken it, so the window is busy from then until the scan ends; a
    press counts when the spinner still shows after it, else it is tried again."""
    scan = poll("the scan button", lambda: find(app, name=text("扫描"), role=pyatspi.ROLE_PUSH_BUTTON))
    node = poll(f"{name!r}", lambda: find(app, name=name, role=role))
    for _ in range(10):
        act(scan, "Press")
        act(node, "Toggle" if role == pyatspi.ROLE_CHECK_BOX else "Press")
        pressed_while_busy = busy(app)
        poll("the scan to end", lambda: not busy(app))
        if not pressed_while_busy:
            continue
        step(f"pressed {name!r} while busy")
        time.sleep(0.5)
        if not unchanged():
            raise Failure(f"pressing {name!r} while busy {what}")
        return
    raise Failure(f"could not press {name!r} while a scan ran")


def wait_for_text(app, text, what):
    return poll(what, lambda: find(app, contains=text))


def on_disk(desktop, expected):
    for name, place in expected.items():
        path = os.path.join(desktop, name) if place is None else os.path.join(desktop, OUTPUT, place, name)
        if not os.path.isfile(path):
            return False
    return True


def run(binary, desktop, home):
    env = dict(os.environ)
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local/share"),
        "XDG_CACHE_HOME": os.path.join(home, ".cache"),
        "XDG_RUNTIME_DIR": os.path.join(home, "runtime"),
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "QT_ACCESSIBILITY": "1",
        "QT_QPA_PLATFORM": "xcb",
    })
    env.pop("QT_QPA_PLATFORMTHEME", None)
    if english:
        env.update({"LANG": "en_US.UTF-8", "LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": ""})
    log = open(os.path.join(home, "verandel.log"), "w")
    program = subprocess.Popen([binary], env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    try:
        drive(program, desktop)
    finally:
        if program.poll() is None:
            program.terminate()
            try:
                program.wait(10)
            except subprocess.TimeoutExpired:
                program.kill()
                program.wait(10)
        log.close()
        with open(os.path.join(home, "verandel.log"), encoding="utf-8", errors="replace") as text:
            output = text.read().strip()
        if output:
            print("verandel said:\n" + output, flush=True)


def drive(program, desktop):
    def alive_app():
        if program.poll() is not None:
            raise Failure(f"verandel exited with {program.returncode}")
        return find_app(program.pid)

    app = poll("the program on the accessibility bus", alive_app)
    step("the window is on the accessibility bus")

    # Controls that are disabled on screen read disabled, and do nothing when
    # pressed over the bus.
    expect_disabled(app, text("开始整理"), pyatspi.ROLE_PUSH_BUTTON, "with nothing ticked")
    press_disabled(app, text("开始整理"), pyatspi.ROLE_PUSH_BUTTON,
                   lambda: find(app, contains=text("移动选中的")) is None, "asked to move entries")

    # Before any tidy the history has no batch to undo.
    press(app, text("整理历史"), role=pyatspi.ROLE_PAGE_TAB)
    expect_disabled(app, text("撤销选中批次"), pyatspi.ROLE_PUSH_BUTTON, "without a selected batch")
    press_disabled(app, text("撤销选中批次"), pyatspi.ROLE_PUSH_BUTTON,
                   lambda: find(app, name=text("撤销这次整理？")) is None, "asked to undo without a selection")
    press(app, text("整理预览"), role=pyatspi.ROLE_PAGE_TAB)

    # The first scan.
    press(app, text("扫描"))
    poll("the preview table", lambda: find(app, name=text("整理预览表"), role=pyatspi.ROLE_TABLE))
    wait_for_text(app, text("已选 {n} 项", n=len(FILES)), "every file ticked")
    conflict = poll("the tick of the conflicting row", lambda: tick_of(app, CONFLICT[0]))
    if enabled(conflict) or conflict.getState().contains(pyatspi.STATE_CHECKED):
        raise Failure(f"the tick of the conflicting row reads {states_of(conflict)}")
    if not enabled(tick_of(app, KEPT)):
        raise Failure(f"the tick of {KEPT} reads disabled")

    # Untick one entry through its tick, the cell in its row that toggles.
    box = poll(f"the tick of {KEPT}", lambda: tick_of(app, KEPT))
    if not box.getState().contains(pyatspi.STATE_CHECKED):
        raise Failure(f"{KEPT} is not ticked after the scan")
    # The category folders' names are data, the same in every language; outside
    # Chinese a reader hears what the name means first.
    category = ("Archives, folder " if english else "") + FILES[KEPT]
    if find(app, name=category) is None:
        raise Failure(f"no row shows the category {category!r}")
    step(f"untick {KEPT!r}")
    act(box, "toggle")
    wait_for_text(app, text("已选 {n} 项", n=len(FILES) - 1), "the count after unticking")

    # The keyboard on the table: a screen reader hears which row is current,
    # reported as the focused cell, its tick, in the row of an entry.
    table = find(app, name=text("整理预览表"), role=pyatspi.ROLE_TABLE)
    step("give the preview table the keyboard")
    table.queryComponent().grabFocus()
    row = poll("a focused row in the preview table", lambda: focused_cell(table))
    name = entry_of(table, row)
    if name not in FILES and name != CONFLICT[0]:
        raise Failure(f"the focused cell of the preview table is in the row of {name!r}, no entry")
    step(f"the current row reads as focused: {name!r}")

    # Start, confirm, and look at the files and the banner. The confirmation
    # opens with the keyboard on its confirming button.
    press(app, text("开始整理"))
    poll("the confirming button focused", lambda: focused(find(app, name=text("移动选中项"), role=pyatspi.ROLE_PUSH_BUTTON)))
    step("the confirmation's button reads as focused")
    press(app, text("移动选中项"))
    moved = {name: (None if name == KEPT else group) for name, group in FILES.items()}
    poll("the files in their category folders", lambda: on_disk(desktop, moved))
    wait_for_text(app, text("已移动 {n} 项。", n=len(FILES) - 1), "the banner after the move")
    step("the files were moved and the banner says so")
    # The keyboard is on the outcome, the banner's undo, and never on the button
    # that would start the next tidy.
    poll("the banner's undo focused", lambda: focused(find(app, name=text("撤销"), role=pyatspi.ROLE_PUSH_BUTTON)))
    if focused(find(app, name=text("开始整理"), role=pyatspi.ROLE_PUSH_BUTTON)):
        raise Failure("the start button reads as focused after the tidy")
    step("the banner's undo reads as focused after the tidy")

    # The history page opens on the run just made, selected, its undo at hand.
    press(app, text("整理历史"), role=pyatspi.ROLE_PAGE_TAB)
    poll("the history table", lambda: find(app, name=text("整理历史表"), role=pyatspi.ROLE_TABLE))
    status = text("已移动 {n} 项", n=len(FILES) - 1)
    cell = poll("the batch in the history", lambda: find(app, name=status, role=pyatspi.ROLE_TABLE_CELL))
    poll(f"an enabled {text('撤销选中批次')!r} on the run just made",
         lambda: (lambda n: n is not None and enabled(n))(find(app, name=text("撤销选中批次"), role=pyatspi.ROLE_PUSH_BUTTON)))
    step("the history opens on the run just made, its undo enabled")
    step("select the batch")
    act(cell, "Press")
    press(app, text("撤销选中批次"))
    press(app, text("移回原位置"))
    back = {name: None for name in FILES}
    poll("every file back on the desktop", lambda: on_disk(desktop, back))
    wait_for_text(app, text("已恢复 {n} 项。", n=len(FILES) - 1), "the banner after the undo")
    poll("the batch marked as undone", lambda: find(app, name=text("已撤销"), role=pyatspi.ROLE_TABLE_CELL))
    leftovers = []
    for folder, _, names in os.walk(os.path.join(desktop, OUTPUT)):
        leftovers += [os.path.join(folder, name) for name in names]
    leftovers.remove(os.path.join(desktop, OUTPUT, CONFLICT[1], CONFLICT[0]))
    if leftovers:
        raise Failure(f"files left in the output folder: {leftovers}")
    step("every file is back and the batch reads " + text("已撤销"))

    # Back on the preview, the placeholder's scan shows the action bar again:
    # the count stands beside the select-all button, not on top of it.
    press(app, text("整理预览"), role=pyatspi.ROLE_PAGE_TAB)
    press(app, text("扫描当前文件夹"))
    wait_for_text(app, text("已选 {n} 项", n=len(FILES)), "the count after scanning again")
    count = find(app, name=text("已选 {n} 项", n=len(FILES)))
    select_all = poll("the select-all button", lambda: find(app, name=text("取消全选"), role=pyatspi.ROLE_PUSH_BUTTON))
    poll("the count beside the select-all button",
         lambda: left_edge(count) >= right_edge(select_all))
    step("the count stands beside the select-all button")
    if english:
        return

    by_keyboard(app, desktop)

    # While a long scan runs, the controls it disables do nothing over the bus.
    press(app, text("整理预览"), role=pyatspi.ROLE_PAGE_TAB)
    for index in range(60000):
        open(os.path.join(desktop, f"many {index}.txt"), "wb").close()
    read_while_busy(app)
    press_while_busy(app, text("整理历史"), pyatspi.ROLE_PAGE_TAB,
                     lambda: find(app, name=text("整理预览表"), role=pyatspi.ROLE_TABLE) is not None,
                     "switched the page")
    box = find(app, name=text("包含文件夹"), role=pyatspi.ROLE_CHECK_BOX)
    was_ticked = box.getState().contains(pyatspi.STATE_CHECKED)
    press_while_busy(app, text("包含文件夹"), pyatspi.ROLE_CHECK_BOX,
                     lambda: find(app, name=text("包含文件夹"), role=pyatspi.ROLE_CHECK_BOX).getState().contains(
                         pyatspi.STATE_CHECKED) == was_ticked,
                     "changed the folders toggle")
    # A row far out of view, which the table has not made, still reads.
    grid = poll("the long plan", lambda: (lambda t: t if t is not None and t.queryTable().nRows > 60000 else None)(
        find(app, name=text("整理预览表"), role=pyatspi.ROLE_TABLE))).queryTable()
    far = grid.getAccessibleAt(grid.nRows - 1, 1)
    if far is None or not os.path.exists(os.path.join(desktop, far.name)) or grid.isSelected(grid.nRows - 1, 1):
        raise Failure(f"the last row of the long plan reads {far and far.name!r}")
    step(f"the last of {grid.nRows} rows reads {far.name!r}")
    press_while_busy(app, text("选择文件夹"), pyatspi.ROLE_PUSH_BUTTON,
                     lambda: find(app, name=text("选择文件夹"), role=pyatspi.ROLE_DIALOG) is None
                     and find(app, contains="~/Desktop") is not None,
                     "opened the folder chooser")


def entry_of(table, cell):
    """The name of the entry in the row of `cell`."""
    grid = table.queryTable()
    return grid.getAccessibleAt(grid.getRowAtIndex(cell.getIndexInParent()), 1).name


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def by_keyboard(app, desktop):
    """The job with real keys, followed as a screen reader follows it."""
    # The rule picker: named and labelled by the text beside it, its choice
    # its text (a screen reader's value), and the highlighted choice of its
    # open menu is the focused object.
    picker = poll("the rule picker", lambda: find(app, role=pyatspi.ROLE_COMBO_BOX))
    value = picker.queryText().getText(0, -1)
    if picker.name != "分类规则" or value != "按文件类型":
        raise Failure(f"the rule picker reads {picker.name!r} with the text {value!r}, not its label and choice")
    labels = [relation.getTarget(index).name for relation in picker.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for index in range(relation.getNTargets())]
    if labels != ["分类规则"]:
        raise Failure(f"the rule picker is labelled by {labels}")
    picker.queryComponent().grabFocus()
    poll("the rule picker focused", lambda: focused(find(app, role=pyatspi.ROLE_COMBO_BOX)))
    key(KEY_SPACE)
    choice = poll("a choice of the open menu focused", lambda: (lambda n: n if n is not None
                  and n.getRole() == pyatspi.ROLE_LIST_ITEM else None)(focused_control(app)))
    if choice.name != "按文件类型":
        raise Failure(f"the open menu starts on {choice.name!r}")
    key_until(KEY_DOWN, "the next choice focused", lambda: focused_control(app).name == "按修改月份")
    key(KEY_ESCAPE)
    poll("the picker focused again", lambda: focused(find(app, role=pyatspi.ROLE_COMBO_BOX)))
    step("the rule picker reads its choice and label, and its menu's choices as they are reached")

    # The current row: its tick is heard on the focused cell, before and after Space.
    table = find(app, name="整理预览表", role=pyatspi.ROLE_TABLE)
    table.queryComponent().grabFocus()
    row = poll("a focused row", lambda: focused_cell(table))
    while entry_of(table, row) not in FILES:
        row = key_until(KEY_DOWN, "the next row focused", lambda: (lambda n: n if n is not None and n != row else None)(
            focused_cell(table)))
    name = entry_of(table, row)
    # Named by its column, described by its row: the entry's name first.
    if not checked(row) or row.name != "选中" or not row.description.startswith(name):
        raise Failure(f"the focused tick of {name!r} reads {row.name!r}, {states_of(row)}, {row.description!r}")
    key_until(KEY_SPACE, "the focused row unticked", lambda: focused(row) and not checked(row))
    key_until(KEY_SPACE, "the focused row ticked again", lambda: focused(row) and checked(row))
    step(f"the focused row {name!r} reads its tick before and after Space")

    # The table's rows, columns and headers, and where the focused cell is in it.
    grid = table.queryTable()
    if (grid.nRows, grid.nColumns) != (len(FILES) + 1, 5):
        raise Failure(f"the preview table reads {grid.nRows} rows and {grid.nColumns} columns")
    titles = [grid.getColumnDescription(column) for column in range(grid.nColumns)]
    if titles != ["选中", "名称", "目标分类", "大小", "修改时间"] or grid.getColumnHeader(1).name != "名称":
        raise Failure(f"the preview table's columns read {titles}")
    index = row.getIndexInParent()
    at = (grid.getRowAtIndex(index), grid.getColumnAtIndex(index))
    if at[1] != 0 or grid.getAccessibleAt(at[0], 1).name != name or not grid.isRowSelected(at[0]):
        raise Failure(f"the focused tick of {name!r} reads as at {at} of its table")
    step(f"the preview table reads {grid.nRows} rows of {titles}, the focused cell at row {at[0]}")

    # A tidy by keyboard that leaves nothing to move: the start button goes
    # disabled; the keyboard is on the banner's undo.
    tab_to(app, "开始整理", pyatspi.ROLE_PUSH_BUTTON)
    key_until(KEY_RETURN, "the confirmation", lambda: focused(find(app, name="移动选中项", role=pyatspi.ROLE_PUSH_BUTTON)))
    key(KEY_RETURN)
    moved = dict(FILES)
    poll("every file moved", lambda: on_disk(desktop, moved))
    wait_for_text(app, "已移动 {} 项。".format(len(FILES)), "the banner after the tidy")
    expect_disabled(app, "开始整理", pyatspi.ROLE_PUSH_BUTTON, "with nothing left to move")
    node = expect_focus_on_a_usable_control(app, "after a tidy that leaves nothing to move")
    if node.name != "撤销":
        raise Failure(f"after the tidy the keyboard is on {node.name!r}, not the banner's undo")

    # The banner's undo, by keyboard: its button goes with the banner.
    key_until(KEY_RETURN, "the undo confirmation", lambda: focused(find(app, name="移回原位置", role=pyatspi.ROLE_PUSH_BUTTON)))
    key(KEY_RETURN)
    poll("every file back", lambda: on_disk(desktop, {name: None for name in FILES}))
    node = expect_focus_on_a_usable_control(app, "after the banner's undo")

    # Scan with it, tidy again, then undo from the history page by keyboard:
    # the undo button goes disabled once its batch is undone.
    if node.name != "扫描当前文件夹":
        raise Failure(f"after the undo the keyboard is on {node.name!r}, not the scan")
    key(KEY_RETURN)
    table = poll("the preview table", lambda: find(app, name="整理预览表", role=pyatspi.ROLE_TABLE))
    poll("a focused row of the fresh plan", lambda: focused_cell(table))
    tab_to(app, "开始整理", pyatspi.ROLE_PUSH_BUTTON)
    key_until(KEY_RETURN, "the confirmation", lambda: focused(find(app, name="移动选中项", role=pyatspi.ROLE_PUSH_BUTTON)))
    key(KEY_RETURN)
    poll("every file moved", lambda: on_disk(desktop, moved))
    tab_to(app, "视图", pyatspi.ROLE_PAGE_TAB_LIST)
    key_until(KEY_RIGHT, "the history table", lambda: find(app, name="整理历史表", role=pyatspi.ROLE_TABLE))
    history = poll("the history table", lambda: find(app, name="整理历史表", role=pyatspi.ROLE_TABLE))
    tab_to(app, "整理历史表", pyatspi.ROLE_TABLE)
    key_until(KEY_HOME, "the newest batch selected", lambda: focused_cell(history) is not None)
    tab_to(app, "撤销选中批次", pyatspi.ROLE_PUSH_BUTTON)
    key_until(KEY_RETURN, "the undo confirmation", lambda: focused(find(app, name="移回原位置", role=pyatspi.ROLE_PUSH_BUTTON)))
    key(KEY_RETURN)
    poll("every file back", lambda: on_disk(desktop, {name: None for name in FILES}))
    expect_disabled(app, "撤销选中批次", pyatspi.ROLE_PUSH_BUTTON, "once its batch is undone")
    expect_focus_on_a_usable_control(app, "after the history's undo")
    press(app, text("整理预览"), role=pyatspi.ROLE_PAGE_TAB)
    press(app, text("扫描当前文件夹"))
    wait_for_text(app, text("已选 {n} 项", n=len(FILES)), "the plan scanned again")


def main():
    global english
    arguments = sys.argv[1:]
    if arguments[:1] == ["--english"]:
        english = True
        arguments = arguments[1:]
    if len(arguments) != 1:
        print("usage: organize_and_undo.py [--english] <verandel executable>", file=sys.stderr)
        return 2
    binary = os.path.abspath(arguments[0])
    home = tempfile.mkdtemp(prefix="verandel-e2e-")
    # ctest ends a test that overruns with SIGTERM: clean up on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        desktop = make_home(home)
        run(binary, desktop, home)
    except Failure as failure:
        print(f"e2e: FAILED: {failure}", flush=True)
        return 1
    finally:
        shutil.rmtree(home, ignore_errors=True)
    print("e2e: passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
