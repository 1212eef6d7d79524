#!/usr/bin/python3
"""Startup of the window against a minimal Qt Quick Controls window.

Starts one headless weston for the whole run and, alternately, the program and
the minimal window on it, natively on Wayland, each with an empty home of its
own. A first start of each is not counted: it fills that home's shader caches,
as a user's first start does, and the runs that count are the starts after it.
The time to the first frame is measured from outside: from the start of the
process to its first commit of a buffer to its window, which the relay in
front of weston sees; and from the window's making (its xdg toplevel) to that
first buffer: what the program builds and draws once its window exists. Both run on a session bus of the benchmark's own, which
activates nothing: a Verandel window open on the desktop would otherwise be
handed the benchmark's start and the program would exit at once. Once the window is up and has settled, the idle memory
is the process's VmRSS. Prints the medians, then `startup_memory_added_mib`,
`first_frame_after_window_ms` (the program's longest of the runs) and `RATIO
startup` (program over minimal window).

Usage: startup.py <verandel> <verandel_minimal_window> [runs]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "wayland"))
from wayland_relay import Failure, Relay, client_environment, end, start_weston  # noqa: E402

SETTLE = 1.5  # seconds after the first frame before the memory is read
DEADLINE = 30


def rss_mib(pid):
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    raise Failure(f"no VmRSS for {pid}")


def median(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 2]


BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def start_bus(scratch):
    """A private session bus with no services to activate; its address."""
    config = os.path.join(scratch, "session-bus.conf")
    with open(config, "w", encoding="utf-8") as file:
        file.write(BUS_CONFIG)
    daemon = subprocess.Popen(["dbus-daemon", "--config-file", config, "--nofork", "--print-address=1"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    address = daemon.stdout.readline().strip()
    if not address:
        end(daemon)
        raise Failure("the private session bus did not start")
    return daemon, address


def start_once(binary, relay, runtime, home, bus):
    env = client_environment(home, runtime)
    env["DBUS_SESSION_BUS_ADDRESS"] = bus
    started = time.monotonic()
    program = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = started + DEADLINE
        while True:
            clients = [client for client in relay.of(program.pid) if client.first_frame is not None]
            frames = [client.first_frame for client in clients]
            if frames:
                break
            if program.poll() is not None:
                raise Failure(f"{os.path.basename(binary)} exited with {program.returncode} before its first frame")
            if time.monotonic() > deadline:
                raise Failure(f"{os.path.basename(binary)} showed no frame within {DEADLINE} s")
            time.sleep(0.01)  # the relay stamps the frame as it passes; this only looks
        startup = (min(frames) - started) * 1000
        made = [client.window_made for client in clients if client.window_made is not None]
        after_window = (min(frames) - min(made)) * 1000 if made else startup
        time.sleep(SETTLE)
        return startup, rss_mib(program.pid), after_window
    finally:
        end(program)


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    programs = {"verandel": os.path.abspath(sys.argv[1]), "minimal": os.path.abspath(sys.argv[2])}
    runs = int(sys.argv[3]) if len(sys.argv) == 4 else 5
    if shutil.which("weston") is None:
        print("weston is missing: run scripts/setup first.", file=sys.stderr)
        return 1
    scratch = tempfile.mkdtemp(prefix="verandel-startup-")
    runtime = os.path.join(scratch, "runtime")
    os.makedirs(runtime, mode=0o700)
    try:
        bus, bus_address = start_bus(scratch)
    except Failure as failure:
        print(f"startup: FAILED: {failure}", file=sys.stderr)
        return 1
    weston, log = start_weston(runtime, os.path.join(scratch, "weston.log"))
    relay = Relay(runtime)
    times = {name: [] for name in programs}
    memory = {name: [] for name in programs}
    after_window = {name: [] for name in programs}
    try:
        homes = {}
        for name, binary in programs.items():
            homes[name] = os.path.join(scratch, name)
            os.makedirs(os.path.join(homes[name], "Desktop"))
            start_once(binary, relay, runtime, homes[name], bus_address)
        for _ in range(runs):
            for name, binary in programs.items():
                startup, rss, drawn = start_once(binary, relay, runtime, homes[name], bus_address)
                times[name].append(startup)
                memory[name].append(rss)
                after_window[name].append(drawn)
    except Failure as failure:
        print(f"startup: FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        relay.stop()
        end(weston)
        end(bus)
        log.close()
        shutil.rmtree(scratch, ignore_errors=True)

    first, floor = median(times["verandel"]), median(times["minimal"])
    rss, floor_rss = median(memory["verandel"]), median(memory["minimal"])
    print(f"startup       first frame {first:8.1f} ms   floor (minimal Qt Quick Controls window) {floor:8.1f} ms")
    print(f"idle memory   VmRSS {rss:8.1f} MiB   minimal window {floor_rss:8.1f} MiB")
    print(f"window made to first frame {median(after_window['verandel']):8.1f} ms (longest "
          f"{max(after_window['verandel']):.1f})   minimal window {median(after_window['minimal']):8.1f} ms")
    print(f"startup_memory_added_mib {rss - floor_rss:.1f}")
    print(f"first_frame_after_window_ms {max(after_window['verandel']):.1f}")
    print(f"\nRATIO startup {first / floor:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
