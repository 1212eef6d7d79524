#!/usr/bin/python3
"""Runs the real program natively on Wayland, under a headless weston, and
moves a file with it.

Starts weston's headless backend on a socket of its own, with no X server
anywhere, and the verandel executable given as the first argument with
QT_QPA_PLATFORM=wayland and no DISPLAY. The program reaches weston through a
relay in this script that reads the protocol as it passes: that is how the test
knows, from outside the program, that the program itself connected (the peer
credentials of the socket), made an xdg toplevel with the app id of its
launcher and the window's title, and drew into it. It then drives the window
over the accessibility bus with the end-to-end test's helpers (scan, start,
confirm), checks the file on disk, and closes the window the way a compositor
does, with xdg_toplevel.close: the program must exit with status 0.

Run it under a D-Bus session bus:
    dbus-run-session -- /usr/bin/python3 organize_on_weston.py build/bin/verandel
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import organize_and_undo as e2e  # noqa: E402  (the helpers that drive the window over AT-SPI)

import pyatspi  # noqa: E402

import wayland_relay  # noqa: E402
from wayland_relay import Relay, end, start_weston  # noqa: E402

APP_ID = "io.github.verandel.Verandel"
TITLE = "桌面整理器"
FILE = ("报告.pdf", "文档")


def step(text):
    print(f"wayland: {text}", flush=True)


def make_home(home):
    desktop = os.path.join(home, "Desktop")
    os.makedirs(desktop)
    for sub in (".config", ".local/share", ".cache"):
        os.makedirs(os.path.join(home, sub), exist_ok=True)
    with open(os.path.join(home, ".config", "user-dirs.dirs"), "w", encoding="utf-8") as dirs:
        dirs.write('XDG_DESKTOP_DIR="$HOME/Desktop"\n')
    with open(os.path.join(desktop, FILE[0]), "wb") as file:
        file.write(os.urandom(3000))
    return desktop


def mapped_libraries(pid):
    with open(f"/proc/{pid}/maps", encoding="utf-8", errors="replace") as maps:
        return {os.path.basename(line.split()[-1]) for line in maps if "/" in line}


def run(binary, home):
    desktop = make_home(home)
    runtime = os.path.join(home, "runtime")
    os.makedirs(runtime, mode=0o700)
    weston, weston_log = start_weston(runtime, os.path.join(home, "weston.log"))
    relay = Relay(runtime)
    env = wayland_relay.client_environment(home, runtime)
    env.update({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1"})
    log = open(os.path.join(home, "verandel.log"), "w")
    program = subprocess.Popen([binary], env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    try:
        drive(program, relay, desktop)
    finally:
        end(program)
        relay.stop()
        end(weston)
        for name, file in (("verandel", log), ("weston", weston_log)):
            file.close()
            with open(file.name, encoding="utf-8", errors="replace") as text:
                output = text.read().strip()
            if output and (name == "verandel" or weston.returncode not in (0, -signal.SIGTERM)):
                print(f"{name} said:\n{output}", flush=True)


def drive(program, relay, desktop):
    def alive(probe):
        def check():
            if program.poll() is not None:
                raise e2e.Failure(f"verandel exited with {program.returncode}")
            return probe()
        return check

    # Native Wayland, seen from outside: the program's own process connected to
    # the compositor, and its window is an xdg toplevel it drew into.
    windows = e2e.poll("a window drawn on Wayland", alive(
        lambda: [w for client in relay.of(program.pid) for w in client.shown_windows()]))
    clients = relay.of(program.pid)
    bound = set().union(*(client.bound for client in clients))
    if "xdg_wm_base" not in bound or "wl_compositor" not in bound:
        raise e2e.Failure(f"the program did not bind the compositor and xdg-shell: {sorted(bound)}")
    window = next((w for w in windows if w["app_id"] == APP_ID), None)
    if window is None or window["title"] != TITLE:
        raise e2e.Failure(f"no toplevel with app id {APP_ID!r} and title {TITLE!r}: {windows}")
    libraries = mapped_libraries(program.pid)
    if not any(name.startswith("libQt6WaylandClient") for name in libraries):
        raise e2e.Failure("the program has not loaded Qt's Wayland client")
    if any(name.startswith("libqxcb") for name in libraries):
        raise e2e.Failure("the program loaded the X11 platform plugin")
    step(f"pid {program.pid} drew its toplevel {APP_ID} {TITLE!r} on weston; no X11 plugin loaded")

    app = e2e.poll("the program on the accessibility bus", alive(lambda: e2e.find_app(program.pid)))
    step("the window is on the accessibility bus")
    e2e.press(app, "扫描")
    e2e.poll("the preview table", lambda: e2e.find(app, name="整理预览表", role=pyatspi.ROLE_TABLE))
    e2e.wait_for_text(app, "已选 1 项", "the file ticked")
    e2e.press(app, "开始整理")
    e2e.press(app, "移动选中项")
    e2e.poll("the file in its category folder", lambda: e2e.on_disk(desktop, {FILE[0]: FILE[1]}))
    e2e.wait_for_text(app, "已移动 1 项。", "the banner after the move")
    if os.path.exists(os.path.join(desktop, FILE[0])):
        raise e2e.Failure(f"{FILE[0]} is still on the desktop")
    step("the file was moved and the banner says so")

    if relay.close_windows(program.pid) == 0:
        raise e2e.Failure("the program has no toplevel left to close")
    step("sent xdg_toplevel.close")
    try:
        status = program.wait(20)
    except subprocess.TimeoutExpired:
        raise e2e.Failure("the program did not exit after its window was closed")
    if status != 0:
        raise e2e.Failure(f"the program exited with {status} after its window was closed")
    step("the program exited with status 0")


def main():
    if len(sys.argv) != 2:
        print("usage: organize_on_weston.py <verandel executable>", file=sys.stderr)
        return 2
    if shutil.which("weston") is None:
        print("wayland: SKIPPED: weston is not installed (scripts/setup installs it)", flush=True)
        return 77
    binary = os.path.abspath(sys.argv[1])
    home = tempfile.mkdtemp(prefix="verandel-wayland-")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        run(binary, home)
    except (e2e.Failure, wayland_relay.Failure) as failure:
        print(f"wayland: FAILED: {failure}", flush=True)
        return 1
    finally:
        shutil.rmtree(home, ignore_errors=True)
    print("wayland: passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
