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

import organize_and_undo as ui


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
