#!/usr/bin/python3
"""Runs the window benchmark's screen-reader part with a screen reader
listening on the accessibility bus: Debian's Orca, set up as the speech test
sets it up (speech-dispatcher and espeak-ng into libao's null driver, beside
openbox), with the window made the active one so that Orca follows it. Runs it
twice: with the window's accessibility bridge off (the floor), then on.
Prints the benchmark's lines; says it is skipped where Orca or its helpers are
missing.

Run it under a display and a session bus of the tests' own configuration:
    scripts/with-xvfb 1280x900x24 dbus-run-session --config-file=build/tests/session-bus.conf -- \\
        /usr/bin/python3 bench/screen_reader.py build/bin/verandel_window_bench
"""

import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile

SPEECH_TEST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "speech", "heard_by_orca.py")

def with_orca(bench, *options):
    spec = importlib.util.spec_from_file_location("heard_by_orca", SPEECH_TEST)
    speech = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(speech)
    missing = [package for path, package in speech.NEEDED.items() if not os.path.exists(path)]
    if missing:
        print(f"screen reader bench skipped: this machine lacks {', '.join(missing)}")
        return 0
    home = tempfile.mkdtemp(prefix="verandel-bench-")
    try:
        speech.make_home(home)
        session = speech.Session(bench, home)
        session.env["VERANDEL_BENCH_HOME"] = home
        session.binary = bench
        processes = []
        try:
            processes.append(session.start(["/usr/bin/openbox", "--sm-disable"], "openbox.log"))
            orca = session.start(["/usr/bin/python3", "-c", speech.ORCA, "--debug-file", session.speech.path,
                                  "--user-prefs", os.path.join(home, "orca")], "orca.log")
            processes.append(orca)
            session.speech.wait_for(0, "", what="at all as it started")
            window = subprocess.Popen([bench, "--screen-reader", *options], env=session.env)
            session.window = window
            session.orca = orca
            window_id = session.poll("the window on the display", session.find_window)
            subprocess.run(["xdotool", "windowactivate", "--sync", window_id], env=session.env, check=False,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
            status = window.wait(600)
            # With the bridge on, Orca followed the window: it read the table.
            heard = session.speech.read()
            if "--without-bridge" not in options and not any("100000" in said for said in heard):
                print(f"Orca did not read the table: {heard}", file=sys.stderr)
                return 1
            return status
        finally:
            for process in reversed(processes):
                if process.poll() is None:
                    process.terminate()
                    try:
                        process.wait(10)
                    except subprocess.TimeoutExpired:
                        process.kill()
            session.processes = []
            session.__exit__(None, None, None)
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    bench = os.path.abspath(sys.argv[1])
    sys.exit(with_orca(bench, "--without-bridge") or with_orca(bench))


if __name__ == "__main__":
    main()
