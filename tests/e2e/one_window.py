#!/usr/bin/python3
"""One window: a second launch hands its folder to the window that runs.

Starts the verandel executable given as the first argument on the Desktop of a
temporary home, then starts it again on another folder, as a file manager's
"open with" does, and once more without a folder, as the launcher does. Each
later launch must end at once without a window of its own, and the first
window, read over the accessibility bus, must show the folder the second asked
for. Run it under a display and a session bus of the test's own, as the
organize_and_undo test is run.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

import organize_and_undo as ui  # noqa: E402

APPLICATION = ("io.github.verandel.Verandel", "/io/github/verandel/Verandel", "org.freedesktop.Application")


def environment(home):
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
    return env


def launch_again(binary, arguments, env, first):
    """Starts the program once more; it must hand over and end with status 0."""
    ui.step(f"launch again: verandel {' '.join(arguments)}")
    second = subprocess.run([binary, *arguments], env=env, capture_output=True, timeout=ui.DEADLINE)
    if second.returncode != 0:
        raise ui.Failure(f"the second launch ended with {second.returncode}: {second.stderr.decode(errors='replace')}")
    if first.poll() is not None:
        raise ui.Failure(f"the first window ended with {first.returncode}")


def drive(binary, home, first, env):
    app = ui.poll("the first window on the accessibility bus", lambda: ui.find_app(first.pid))
    ui.wait_for_text(app, "~/Desktop", "the first window on the Desktop")

    downloads = os.path.join(home, "Downloads")
    launch_again(binary, [downloads], env, first)
    ui.wait_for_text(app, "~/Downloads", "the first window to show the folder the second launch asked for")
    ui.step("the first window shows ~/Downloads")

    launch_again(binary, [], env, first)
    ui.wait_for_text(app, "~/Downloads", "the first window to keep its folder when raised")
    ui.step("still one window, on ~/Downloads")

    hostile_requests(app, home, first)
    confirmation_meets_an_open(app, home, first)


def call(method, signature, arguments):
    """Calls the window's org.freedesktop.Application; the D-Bus error's text, or None."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    try:
        bus.call_sync(*APPLICATION, method, GLib.Variant(signature, arguments), None,
                      Gio.DBusCallFlags.NONE, 30000, None)
        return None
    except GLib.Error as error:
        return error.message


def open_folders(uris):
    return call("Open", "(assa{sv})", (uris, "", {}))


def hostile_requests(app, home, first):
    """Requests of other programs that must be refused at once, with the window left as it was."""
    other = os.path.join(home, "Other")
    refused = [
        ("a NUL that cuts the path", ["file://" + other + "%00-is-not-this-folder"]),
        ("another host", ["file://otherhost/etc"]),
        ("a relative path", ["file:Other"]),
        ("another scheme", ["https://example.org/Other"]),
        ("a newline in the path", ["file://" + other + "%0Aand-more"]),
        ("a path longer than any", ["file:///" + "a" * (1024 * 1024)]),
        ("too many folders", ["file://" + other] * 1000),
    ]
    for what, uris in refused:
        ui.step(f"Open with {what}")
        if open_folders(uris) is None:
            raise ui.Failure(f"an Open with {what} was taken")
        if first.poll() is not None:
            raise ui.Failure(f"the window ended after an Open with {what}")
        ui.wait_for_text(app, "~/Downloads", f"the window to stay on ~/Downloads after an Open with {what}")
    if ui.find(app, contains="Other") is not None:
        raise ui.Failure("a refused folder is shown")
    for what, parameter in [("an oversized batch id", [GLib.Variant("s", "0" * (1024 * 1024))]),
                            ("two batch ids", [GLib.Variant("s", "0" * 36)] * 2)]:
        ui.step(f"ActivateAction with {what}")
        if call("ActivateAction", "(sava{sv})", ("undo", parameter, {})) is None:
            raise ui.Failure(f"an ActivateAction with {what} was taken")

    # The second comes while the window still scans the first: it is taken
    # up once that work is done, not dropped.
    ui.step("Open of file://localhost, then at once of a link to a folder")
    if open_folders(["file://localhost" + os.path.join(home, "Documents")]) is not None:
        raise ui.Failure("an Open of file://localhost/… was refused")
    if open_folders(["file://" + os.path.join(home, "Shortcut")]) is not None:
        raise ui.Failure("an Open of a link to a folder was refused")
    ui.wait_for_text(app, "~/Music", "the window to show the folder the link leads to")
    ui.step("a folder reached through a link is shown as where it leads")


def confirmation_meets_an_open(app, home, first):
    """An Open that arrives while the move is being confirmed closes the question; nothing moves."""
    if open_folders(["file://" + os.path.join(home, "Downloads")]) is not None:
        raise ui.Failure("an Open of ~/Downloads was refused")
    ui.wait_for_text(app, ui.text("已选 {n} 项", n=1), "the plan of ~/Downloads ticked")
    ui.press(app, ui.text("开始整理"))
    ui.poll("the move confirmation", lambda: ui.find(app, name=ui.text("移动选中项"), role=ui.pyatspi.ROLE_PUSH_BUTTON))
    ui.wait_for_text(app, "~/Downloads", "the confirmation naming its folder")
    ui.step("Open of ~/Documents while the move is being confirmed")
    if open_folders(["file://" + os.path.join(home, "Documents")]) is not None:
        raise ui.Failure("an Open of ~/Documents was refused")
    ui.poll("the move confirmation to close",
            lambda: ui.find(app, name=ui.text("移动选中项"), role=ui.pyatspi.ROLE_PUSH_BUTTON) is None)
    ui.wait_for_text(app, ui.text("已选 {n} 项", n=1), "the plan of ~/Documents")
    for folder, name in [("Downloads", "setup.deb"), ("Documents", "letter.odt")]:
        if not os.path.isfile(os.path.join(home, folder, name)):
            raise ui.Failure(f"{name} moved out of ~/{folder} without a confirmation")
    if first.poll() is not None:
        raise ui.Failure(f"the window ended with {first.returncode}")
    ui.step("nothing moved that was not confirmed")


def main():
    if len(sys.argv) != 2:
        print("usage: one_window.py <verandel executable>", file=sys.stderr)
        return 2
    binary = os.path.abspath(sys.argv[1])
    home = tempfile.mkdtemp(prefix="verandel-one-window-")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    first = None
    try:
        ui.make_home(home)
        os.makedirs(os.path.join(home, "Downloads"))
        with open(os.path.join(home, "Downloads", "setup.deb"), "wb") as file:
            file.write(b"package")
        os.makedirs(os.path.join(home, "Documents"))
        with open(os.path.join(home, "Documents", "letter.odt"), "wb") as file:
            file.write(b"letter")
        os.makedirs(os.path.join(home, "Other"))
        os.makedirs(os.path.join(home, "Music"))
        os.symlink(os.path.join(home, "Music"), os.path.join(home, "Shortcut"))
        env = environment(home)
        log = open(os.path.join(home, "verandel.log"), "w")
        first = subprocess.Popen([binary], env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        drive(binary, home, first, env)
    except ui.Failure as failure:
        print(f"e2e: FAILED: {failure}", flush=True)
        return 1
    finally:
        if first is not None and first.poll() is None:
            first.terminate()
            try:
                first.wait(10)
            except subprocess.TimeoutExpired:
                first.kill()
        shutil.rmtree(home, ignore_errors=True)
    print("e2e: passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
