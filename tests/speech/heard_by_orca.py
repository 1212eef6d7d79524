#!/usr/bin/python3
"""What a blind user hears: the real window under the real Orca.

Starts, in a temporary home with a private runtime folder, a window manager
(openbox), the verandel executable given as the last argument and Debian's
Orca, which speaks through speech-dispatcher and espeak-ng into libao's null
driver, and writes what it says into its --debug-file ("SPEECH OUTPUT" lines).
Keys are pressed with xdotool, as a person presses them. Each case presses its
keys and waits until Orca has said what it must; at the end, every outcome
must have been said exactly once in its case. With --english the window and
Orca speak English.

Orca refuses to start beside another Orca of the same user and --replace ends
the others: this Orca is started from its own script with that check left
out, under another process name, so that it and any other Orca leave each
other alone.

Run it under a display and a session bus of its own, for example:
    scripts/with-xvfb 1280x900x24 dbus-run-session -- /usr/bin/python3 heard_by_orca.py [--english] build/bin/verandel
Exits with 77 when this machine lacks what it needs (Orca, speech-dispatcher,
espeak-ng, openbox, xdotool).
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
WAIT = float(os.environ.get("VERANDEL_SPEECH_WAIT", "60"))
NEEDED = {
    "/usr/bin/orca": "orca",
    "/usr/bin/speech-dispatcher": "speech-dispatcher",
    "/usr/lib/speech-dispatcher-modules/sd_espeak-ng": "speech-dispatcher-espeak-ng",
    "/usr/bin/espeak-ng": "espeak-ng",
    "/usr/bin/openbox": "openbox",
    "/usr/bin/xdotool": "xdotool",
}

FILES = ["报告.pdf", "笔记.txt", "歌曲.mp3", "照片.jpg"]
CONFLICT = "冲突.txt"
KEPT = "笔记.txt"
BACK_IN_THE_WAY = "歌曲.mp3"

# What the window and Orca say, by language. Orca's own words come from its
# translation; the window's from verandel_en.ts.
WORDS = {
    "zh": {
        "checked": "已勾选", "not checked": "未勾选", "grayed": "变灰", "check box": "复选框",
        "include folders": "包含文件夹", "tick column": "选中",
        "scanned": "扫描完成：待整理 4 项", "conflict": "目标已有同名项目，将保留当前文件",
        "kept": "完成：已加入保留列表：" + KEPT, "start": "开始整理 按钮", "moved": "完成：已移动 {n} 项。",
        "restored": "完成：已恢复 {n} 项。", "partly restored": "已恢复 {n} 项，有 1 项需要处理。",
        "move question": "移动选中的 {n} 项？",
        "notification": "通知", "keep list unusable": "警告：保留列表 ~/.config/Verandel/keep 第 1 行",
        "page tab": "选项卡", "history": "整理历史", "preview": "整理预览",
    },
    "en": {
        "checked": "checked", "not checked": "not checked", "grayed": "grayed", "check box": "check box",
        "include folders": "Include Folders", "tick column": "Move",
        "scanned": "Scan finished: 4 to tidy", "conflict": "Its category folder already holds this name",
        "kept": "Done: Added to the keep list: " + KEPT, "start": "Start Tidying push button",
        "moved": "Done: Moved {n} entries.", "restored": "Done: Restored {n} entries.",
        "partly restored": "Restored {n} entries, 1 needs attention.",
        "move question": "Move {n} selected entries?",
        "notification": "notification", "keep list unusable": "Warning: Keep list ~/.config/Verandel/keep, line 1",
        "page tab": "page tab", "history": "History", "preview": "Preview",
    },
}
# Orca 44 and later name roles through the accessibility library's own
# translation, which a C.UTF-8 locale leaves in English (its other words stay
# Chinese), and call a push button a button.
LATER_ORCA = {
    "zh": {"check box": "check box", "start": "开始整理 button", "notification": "notification",
           "page tab": "page tab"},
    "en": {"start": "Start Tidying button"},
}
language = "zh"
later_orca = False


def word(key, **values):
    if later_orca and key in LATER_ORCA[language]:
        return LATER_ORCA[language][key].format(**values)
    return WORDS[language][key].format(**values)


class Failure(Exception):
    pass


def say(text):
    print(f"speech: {text}", flush=True)


class Speech:
    """Orca's debug file, read as it grows: the utterances since a mark."""


    def __init__(self, path):
        self.path = path
        self.heard = []

    def read(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                text = log.read()
        except FileNotFoundError:
            return self.heard
        # An utterance may hold line breaks: its quote closes before the voice.
        self.heard = [match.group(1).replace("\n", " ")
                      for match in re.finditer(r"SPEECH OUTPUT: '(.*?)'\s*\{", text, re.S)]
        return self.heard

    def mark(self):
        return len(self.read())

    def since(self, mark):
        return self.read()[mark:]

    def wait_for(self, mark, *phrases, what):
        """Waits until every phrase has been said since `mark`, in order, and
        returns the utterances up to the last of them."""
        end = time.monotonic() + WAIT
        while time.monotonic() < end:
            heard = self.since(mark)
            found = ordered(heard, phrases)
            if found is not None:
                return heard[:found + 1]
            time.sleep(0.2)
        raise Failure(f"Orca never said {list(phrases)} {what}; it said {self.since(mark)}")


def ordered(heard, phrases):
    """The index of the utterance holding the last phrase, when the phrases
    were said in this order (one utterance may hold several), else None."""
    index, offset = 0, 0
    for phrase in phrases:
        while index < len(heard) and phrase not in heard[index][offset:]:
            index, offset = index + 1, 0
        if index == len(heard):
            return None
        offset = heard[index].index(phrase, offset) + len(phrase)
    return index


def make_home(home):
    desktop = os.path.join(home, "Desktop")
    for sub in ("Desktop/桌面分类/文档", ".config/speech-dispatcher/modules", ".local/share", ".cache", "runtime", "orca"):
        os.makedirs(os.path.join(home, sub), exist_ok=True)
    os.chmod(os.path.join(home, "runtime"), 0o700)
    with open(os.path.join(home, ".config", "user-dirs.dirs"), "w", encoding="utf-8") as dirs:
        dirs.write('XDG_DESKTOP_DIR="$HOME/Desktop"\n')
    for name in FILES + [CONFLICT]:
        with open(os.path.join(desktop, name), "wb") as file:
            file.write(os.urandom(3000))
    with open(os.path.join(desktop, "桌面分类", "文档", CONFLICT), "w", encoding="utf-8") as file:
        file.write("taken")
    # speech-dispatcher of this home: espeak-ng into libao, whose default
    # driver here is the null one, so nothing plays and nothing is needed.
    with open(os.path.join(home, ".libao"), "w", encoding="utf-8") as ao:
        ao.write("default_driver=null\n")
    with open(os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), "w", encoding="utf-8") as conf:
        conf.write('AudioOutputMethod "libao"\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                   'DefaultModule espeak-ng\n'
                   'LogLevel 3\n')
    shutil.copy("/etc/speech-dispatcher/modules/espeak-ng.conf",
                os.path.join(home, ".config", "speech-dispatcher", "modules"))
    return desktop


# Orca's own script, without its refusal to run beside another Orca of this
# user and without taking the name "orca", which another Orca's --replace ends;
# its debug file is flushed line by line, to be read while it speaks.
ORCA = """
import runpy, sys
from orca import debug
# The one function that writes a line: println up to Orca 46, _print_text after.
for name in ("println", "_print_text"):
    written = getattr(debug, name, None)
    if written is None:
        continue
    def flushed(*arguments, _written=written, **options):
        _written(*arguments, **options)
        if debug.debugFile:
            debug.debugFile.flush()
    setattr(debug, name, flushed)
sys.argv = ["orca"] + sys.argv[1:]
script = runpy.run_path("/usr/bin/orca", run_name="orca_of_a_test")
script["main"].__globals__["otherOrcas"] = lambda: []
script["main"].__globals__["setProcessName"] = lambda name: True
sys.exit(script["main"]())
"""


class Session:
    def __init__(self, binary, home):
        self.home = home
        self.env = dict(os.environ)
        self.env.update({
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local/share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(home, "runtime"),
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "QT_QPA_PLATFORM": "xcb",
            "GTK_A11Y": "atspi",
            "NO_AT_BRIDGE": "0",
            # Orca's messages follow these through Python's gettext, which
            # needs no generated locale, and so does the window.
            "LANG": "C.UTF-8" if language == "zh" else "en_US.UTF-8", "LC_ALL": "", "LC_MESSAGES": "",
            "LANGUAGE": "zh_CN" if language == "zh" else "en_US",
        })
        self.env.pop("QT_QPA_PLATFORMTHEME", None)
        self.processes = []
        self.binary = binary
        self.speech = Speech(os.path.join(home, "orca-debug.out"))

    def start(self, command, log_name, **options):
        log = open(os.path.join(self.home, log_name), "w")
        process = subprocess.Popen(command, env=self.env, stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True, **options)
        self.processes.append((process, log))
        return process

    def __enter__(self):
        self.start(["/usr/bin/openbox", "--sm-disable"], "openbox.log")
        self.window = self.start([self.binary], "verandel.log")
        self.orca = self.start(["/usr/bin/python3", "-c", ORCA, "--debug-file", self.speech.path,
                                "--user-prefs", os.path.join(self.home, "orca")], "orca.log")
        # Orca speaks as soon as it is up ("屏幕阅读器启用。"): keys pressed before would be lost.
        self.speech.wait_for(0, "", what="at all as it started")
        self.window_id = self.poll("the window on the display", self.find_window)
        subprocess.run(["xdotool", "windowactivate", "--sync", self.window_id], env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        return self

    def find_window(self):
        if self.window.poll() is not None:
            raise Failure(f"verandel exited with {self.window.returncode}")
        if self.orca.poll() is not None:
            raise Failure(f"Orca exited with {self.orca.returncode}")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.window.pid)],
                               env=self.env, capture_output=True, text=True)
        ids = found.stdout.split()
        return ids[-1] if ids else None

    def poll(self, what, probe):
        end = time.monotonic() + WAIT
        while time.monotonic() < end:
            answer = probe()
            if answer:
                return answer
            time.sleep(0.2)
        raise Failure(f"timed out waiting for {what}")

    def __exit__(self, *_):
        for process, log in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(10)
            log.close()
        # The speech-dispatcher Orca started in this home ends by itself once
        # alone; end it now, by the id it wrote there.
        pid_file = os.path.join(self.home, "runtime", "speech-dispatcher", "pid", "speech-dispatcher.pid")
        try:
            with open(pid_file) as file:
                os.kill(int(file.read().strip()), signal.SIGTERM)
        except (OSError, ValueError):
            pass

    def keys(self, *names):
        for name in names:
            subprocess.run(["xdotool", "key", "--window", self.window_id, "--clearmodifiers", name],
                           env=self.env, check=True, timeout=30)

    def press_until(self, key, phrase, what, tries=30):
        """Presses `key` until Orca says `phrase`; returns where in Orca's
        speech the last press began."""
        for _ in range(tries):
            mark = self.speech.mark()
            self.keys(key)
            # Until the phrase comes, or Orca has said what it says of the
            # stop (more than the key's echo) and then nothing for a second.
            end, count, since = time.monotonic() + 10, 0, time.monotonic()
            while time.monotonic() < end:
                heard = self.speech.since(mark)
                if any(phrase in text for text in heard):
                    return mark
                if len(heard) != count:
                    count, since = len(heard), time.monotonic()
                elif count > 1 and time.monotonic() - since > 1.0:
                    break
                time.sleep(0.1)
        raise Failure(f"{key} never brought Orca to say {phrase!r} ({what})")

    def to_row(self, name):
        """Moves the table's current row to the entry `name`: Home, then Down."""
        mark = self.speech.mark()
        self.keys("Home")
        try:
            self.speech_after(mark, name, what="after Home", wait=5)
            return mark
        except Failure:
            return self.press_until("Down", name, f"Down to {name}")

    def speech_after(self, mark, *phrases, what, wait=None):
        global WAIT
        saved = WAIT
        if wait is not None:
            WAIT = wait
        try:
            return self.speech.wait_for(mark, *phrases, what=what)
        finally:
            WAIT = saved


def drive(session, desktop):
    speech = session.speech
    outcomes = []  # (case, utterances of the case, the outcome said once in them)

    def case(name, keys, *phrases, once=None):
        mark = speech.mark()
        session.keys(*keys)
        heard = session.speech_after(mark, *phrases, what=f"for {name}")
        say(f"{name}: {heard[-6:]}")
        if once is not None:
            outcomes.append((name, mark, once))
        return heard

    # The control: a plain check box, heard as Orca hears any.
    session.press_until("Tab", word("include folders"), "Tab to the folders toggle")
    case("a plain check box toggled", ["space"], word("checked"))
    case("a plain check box toggled back", ["space"], word("not checked"))

    # The rule picker, before it: heard with its choice, and its change.
    by_type, by_month = shown("按文件类型"), shown("按修改月份")
    # Reached with Tab, round the window: a Shift pressed by xdotool can stay
    # down for the next key under Orca 48.
    mark = session.press_until("Tab", shown("分类规则"), "Tab to the rule picker")
    heard = session.speech_after(mark, shown("分类规则"), by_type, what="for the rule picker")
    say(f"the rule picker: {heard[-3:]}")
    case("the rule changed", ["Down"], by_month, once=by_month)
    case("the rule changed back", ["Up"], by_type, once=by_type)
    session.press_until("Tab", word("include folders"), "Tab back to the folders toggle")

    # A sheet: its title, then its explanation, once, then its first control.
    session.press_until("Tab", shown("查看保留列表：这些项目从不移动"), "Tab to the keep list's button")
    explanation = shown("名称与这些模式相符的项目在每个文件夹里都留在原处，从不移动。列表保存在 %1，每行一个模式。").split("%1")[0]
    heard = case("a sheet opened", ["Return"], shown("保留列表"), explanation)
    mark = speech.mark()
    time.sleep(3)
    heard = heard + speech.since(mark)
    if sum(explanation in text for text in heard) != 1:
        raise Failure(f"the keep list's explanation was not said once: {heard}")
    case("the sheet closed", ["Escape"], shown("查看保留列表：这些项目从不移动"))

    # A scan away from the table: its figures. Then the table's first row, with
    # its tick, its name and its category once each.
    # Orca 43 says the role and the text as one utterance, Orca 48 as two, and
    # names the role in its own words: the text is what must be heard.
    case("a scan", ["ctrl+r"], word("scanned"), once=word("scanned"))
    mark = session.press_until("Tab", word("tick column") + " " + word("check box"), "Tab to the table")
    # The row: its tick, then its name, its category, its size ("3.0 kB") and its date.
    heard = session.speech_after(mark, word("tick column") + " " + word("check box"), "kB", what="for the first row")
    tick = next(text for text in heard if word("tick column") + " " + word("check box") in text)
    if word("checked") not in tick:
        raise Failure(f"the first row's tick reads {tick!r}")
    for name in FILES + [CONFLICT]:
        if sum(name in text for text in heard) > 1:
            raise Failure(f"the first row's name is said more than once: {heard}")
    if sum("文档" in text or "图片" in text or "音频" in text for text in heard) > 1:
        raise Failure(f"the first row's category is said more than once: {heard}")
    # Unticked, then ticked again, a row that can be.
    session.press_until("Down", word("tick column") + " " + word("check box") + " " + word("checked"),
                        "Down to a ticked row")
    case("the tick unticked on Space", ["space"], word("not checked"))
    case("the tick ticked again on Space", ["space"], word("checked"))

    # The row that cannot be ticked: grayed, and why.
    mark = session.to_row(CONFLICT)
    heard = session.speech_after(mark, word("grayed"), CONFLICT, word("conflict"), what="for the conflicting row")
    say(f"a row that cannot be ticked: {heard[-7:]}")

    # Keep an entry.
    session.to_row(KEPT)
    case("a keep", ["ctrl+k"], word("kept"), once=word("kept"))

    # A tidy, then its undo from the banner.
    session.press_until("Tab", word("start"), "Tab to the start button")
    moved = len(FILES) - 1
    # The confirmation asks with the count it will move, then the outcome.
    case("the question before a tidy", ["Return"], word("move question", n=moved))
    case("a tidy", ["Return"], word("moved", n=moved), once=word("moved", n=moved))
    case("a full undo", ["Return", "Return"], word("restored", n=moved), once=word("restored", n=moved))

    # Again, with an entry put back in the way of its undo: a partial undo.
    case("a scan again", ["Return"], word("tick column"))
    session.press_until("Tab", word("start"), "Tab to the start button")
    case("the question before a second tidy", ["Return"], word("move question", n=moved))
    case("a second tidy", ["Return"], word("moved", n=moved), once=word("moved", n=moved))
    with open(os.path.join(desktop, BACK_IN_THE_WAY), "w", encoding="utf-8") as file:
        file.write("in the way")
    case("a partial undo", ["Return", "Return"], word("partly restored", n=moved - 1),
         once=word("partly restored", n=moved - 1))

    # The page switch, both ways, heard as the page it switches to.
    session.press_until("Tab", word("preview") + " " + word("page tab"), "Tab to the pages")
    case("the page switched to the history", ["Right"], word("history") + " " + word("page tab"))
    case("the page switched back", ["Left"], word("preview") + " " + word("page tab"))

    # A keep list that cannot be read stops the scan, and says so.
    keep = os.path.join(desktop, "..", ".config", "Verandel", "keep")
    os.makedirs(os.path.dirname(keep), exist_ok=True)
    with open(keep, "w", encoding="utf-8") as file:
        file.write("[unclosed\n")
    case("an error banner", ["ctrl+r"], word("keep list unusable"), once=word("keep list unusable"))
    os.remove(keep)

    # Every outcome once in its case.
    heard = speech.read()
    marks = [mark for _, mark, _ in outcomes] + [len(heard)]
    for index, (name, mark, once) in enumerate(outcomes):
        span = heard[mark:marks[index + 1]]
        count = sum(once in text for text in span)
        if count != 1:
            raise Failure(f"{name}: {once!r} was said {count} times: {span}")
    say("every outcome was said once")


TRANSLATIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "translations", "verandel_en.ts")


def shown(text):
    """The window's text `text` in the language on view: the English of
    verandel_en.ts under --english."""
    if language == "zh":
        return text
    import xml.etree.ElementTree as tree
    for message in tree.parse(TRANSLATIONS).iter("message"):
        translation = message.find("translation")
        if message.findtext("source") == text and translation is not None and translation.text:
            return translation.text
    return text


def tour(session, desktop, path):
    """One whole job, keyboard only, written down as Orca says it: each step's
    keys, then each utterance. Nothing is checked; a step whose words never
    come is written down as such and the tour goes on."""
    speech = session.speech
    lines = []

    def quiet(mark, settle=2.0, longest=20.0):
        # Until Orca has said nothing new for `settle` seconds.
        end = time.monotonic() + longest
        count, since = len(speech.since(mark)), time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.2)
            now = len(speech.since(mark))
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= settle and (count or time.monotonic() - since >= 2 * settle):
                break
        return speech.since(mark)

    def write(title, heard):
        lines.append(f"## {title}")
        lines.extend(f"    {text}" for text in heard)
        say(f"{title}: {heard}")

    def step(title, *keys):
        mark = speech.mark()
        session.keys(*keys)
        heard = quiet(mark)
        write(f"{title} [{' '.join(keys)}]", heard)
        return heard

    def seek(title, key, *phrases, tries=25):
        phrases = [shown(phrase) for phrase in phrases]
        heard = []
        for _ in range(tries):
            mark = speech.mark()
            session.keys(key)
            said = quiet(mark, settle=1.0, longest=6)
            heard.extend(said)
            if any(phrase in text for text in said for phrase in phrases):
                write(f"{title} [{key} until {' / '.join(phrases)}]", said)
                return True
        write(f"{title} [{key}: NEVER HEARD {' / '.join(phrases)}]", heard[-8:])
        return False

    write("the window opens", quiet(0, settle=3))
    for number in range(1, 13):
        step(f"Tab {number} before a scan", "Tab")
    step("a scan", "ctrl+r")
    seek("to the table", "Tab", "整理预览表")
    for number in range(1, 6):
        step(f"row {number}", "Down")
    step("first row", "Home")
    step("untick", "space")
    step("tick again", "space")
    step("where am I", "KP_Enter")
    step("the row menu", "Menu")
    step("down in the menu", "Down")
    step("menu closed", "Escape")
    seek("to select-all", "Tab", "取消全选", "全选可移动项")
    step("select-all pressed", "space")
    step("select-all pressed again", "space")
    seek("back to the table", "Tab", "整理预览表")
    step("home", "Home")
    for _ in range(6):
        if any(KEPT in text for text in step("down to the kept entry", "Down")):
            break
    step("keep", "ctrl+k")
    seek("to the start button", "Tab", "开始整理")
    step("start", "Return")
    step("confirm the tidy", "Return")
    step("undo from the banner", "Return")
    step("confirm the undo", "Return")
    step("scan again", "ctrl+r")
    seek("to the start button", "Tab", "开始整理")
    step("start", "Return")
    step("confirm the tidy", "Return")
    seek("to the pages", "Tab", word("preview") + " " + word("page tab"))
    step("to the history", "Right")
    step("where am I on the pages", "KP_Enter")
    # Orca 48 names no table as it enters one: the folder of its rows tells.
    seek("to the history table", "Tab", "~/Desktop.")
    step("the newest batch", "Home")
    seek("to the entries of the batch", "Tab", "列出选中批次的每个项目，以及它现在在哪里")
    step("the entries of the batch", "Return")
    step("the next entry", "Down")
    step("the entries closed", "Escape")
    seek("to the undo of the selected batch", "Tab", "撤销选中批次")
    step("undo from the history", "Return")
    step("confirm the undo", "Return")
    seek("to the pages", "Tab", word("history") + " " + word("page tab"))
    step("back to the preview", "Left")
    step("scan again", "ctrl+r")
    seek("to the start button", "Tab", "开始整理")
    step("start", "Return")
    step("confirm the tidy", "Return")
    with open(os.path.join(desktop, BACK_IN_THE_WAY), "w", encoding="utf-8") as file:
        file.write("in the way")
    step("undo from the banner with an entry in the way", "Return")
    step("confirm the undo", "Return")
    seek("to the rule picker", "Tab", "分类规则")
    step("the next rule", "Down")
    step("the rule picker opened", "space")
    step("down in the rule picker", "Down")
    step("chosen", "Return")
    # Each toolbar button by the words only it says: its tooltip.
    for button, sheet in (("查看保留列表：这些项目从不移动", "keep list"),
                          ("我的分类：按名称把文件放进你自己的分类文件夹", "categories"),
                          ("自动整理：每天或每周按时整理文件夹", "schedule"), ("选择文件夹", "folder chooser")):
        if not seek(f"to {sheet}", "Tab", button):
            continue
        step(f"the {sheet} sheet opened", "Return")
        for number in range(1, 5):
            step(f"Tab {number} in the {sheet} sheet", "Tab")
        step(f"the {sheet} sheet closed", "Escape")
    keep = os.path.join(desktop, "..", ".config", "Verandel", "keep")
    os.makedirs(os.path.dirname(keep), exist_ok=True)
    with open(keep, "w", encoding="utf-8") as file:
        file.write("[unclosed\n")
    step("a scan with a faulty keep list", "ctrl+r")
    os.remove(keep)
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    artefacts = os.environ.get("VERANDEL_SPEECH_ARTEFACTS")
    if artefacts:
        os.makedirs(artefacts, exist_ok=True)
        shutil.copy(speech.path, os.path.join(artefacts, f"orca-debug-{language}.out"))


def orca_version():
    """The installed Orca's version, as its platform module states it."""
    try:
        with open("/usr/lib/python3/dist-packages/orca/orca_platform.py", encoding="utf-8") as platform:
            found = re.search(r'^version\s*=\s*"([^"]+)"', platform.read(), re.M)
    except OSError:
        return None
    return found.group(1) if found else None


def main():
    global language
    arguments = sys.argv[1:]
    transcript = None
    while arguments[:1] in (["--english"], ["--transcript"]):
        if arguments[0] == "--english":
            language = "en"
            arguments = arguments[1:]
        else:
            transcript, arguments = os.path.abspath(arguments[1]), arguments[2:]
    if len(arguments) != 1:
        print("usage: heard_by_orca.py [--english] <verandel executable>", file=sys.stderr)
        return 2
    missing = [package for path, package in NEEDED.items() if not os.path.exists(path)]
    if missing:
        print(f"speech: SKIPPED: this machine lacks {', '.join(missing)} (scripts/packages.txt)", flush=True)
        return SKIP
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("speech: SKIPPED: no display or session bus to run Orca on", flush=True)
        return SKIP
    global later_orca
    orca = orca_version()
    later_orca = bool(orca) and int(orca.split(".")[0]) > 43
    binary = os.path.abspath(arguments[0])
    home = tempfile.mkdtemp(prefix="verandel-speech-")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        desktop = make_home(home)
        with Session(binary, home) as session:
            if transcript:
                tour(session, desktop, transcript)
            else:
                drive(session, desktop)
    except Failure as failure:
        print(f"speech: FAILED: {failure}", flush=True)
        for name in ("verandel.log", "orca.log"):
            try:
                with open(os.path.join(home, name), encoding="utf-8", errors="replace") as log:
                    tail = log.read().strip()[-3000:]
                if tail:
                    print(f"{name}:\n{tail}", flush=True)
            except OSError:
                pass
        return 1
    finally:
        if not os.environ.get("VERANDEL_SPEECH_KEEP"):
            shutil.rmtree(home, ignore_errors=True)
    print("speech: passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
