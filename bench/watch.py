#!/usr/bin/python3
"""`verandel watch` as it runs all day: a burst tidied, then a quiet minute.

- `watch_latency`: the time from the last arrival of a burst of 1,000 files to
  the end of their one batch (the last of them moved), against the settle time (`RATIO watch_latency`,
  target at most 1.1: the settle itself and little more).
- `watch_idle_wakeups`: how often the process was woken (context switches of
  all its threads, as the kernel counts them in /proc/PID/task/*/status) over a
  quiet minute after the burst, when nothing arrives (`COUNT
  watch_idle_wakeups`, target 0). VERANDEL_BENCH_QUIET_SECONDS shortens the
  minute for a quick look; the default run takes the minute.
- `watch_peak`: the peak resident memory of the watch through it all (`MIB
  watch_peak`, target at most 40).

The watch has a home of its own and no session bus, so its notification is
said undelivered at once and nothing of the machine's user is read or tidied.

Usage: watch.py <verandel> [settle seconds]
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

BURST = 1000


def switches(pid):
    """Voluntary and involuntary context switches of every thread of `pid`."""
    total = 0
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            with open(status) as lines:
                for line in lines:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total


def peak_mib(pid):
    with open(f"/proc/{pid}/status") as lines:
        for line in lines:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def wait_for(condition, timeout=120):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise RuntimeError("the watch did not get there in time")
        time.sleep(0.005)


def main():
    verandel = sys.argv[1]
    settle = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    quiet = float(os.environ.get("VERANDEL_BENCH_QUIET_SECONDS", "60"))
    home = tempfile.mkdtemp(prefix="verandel-watch-bench-")
    try:
        folder = os.path.join(home, "Desktop")
        journal = os.path.join(home, ".local/share/Verandel/History")
        os.makedirs(folder)
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   XDG_CONFIG_HOME=os.path.join(home, ".config"), LANG="C.UTF-8")
        for name in ("DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY", "QT_LOGGING_RULES"):
            env.pop(name, None)
        log = open(os.path.join(home, "watch.log"), "w+")
        watch = subprocess.Popen([verandel, "watch", folder, "--settle", f"{settle}s"], env=env,
                                 stdout=log, stderr=subprocess.STDOUT)
        try:
            wait_for(lambda: os.path.getsize(log.name) > 0)
            time.sleep(1)  # its first look at the empty folder is done

            for i in range(BURST):
                with open(os.path.join(folder, f"arrival {i}.txt"), "w") as file:
                    file.write("content")
            last = time.monotonic()
            # Done when the last entry moved: the batch is journaled before the first.
            wait_for(lambda: os.listdir(folder) == ["桌面分类"])
            latency = time.monotonic() - last
            batches = len(glob.glob(os.path.join(journal, "*.json")))
            if batches != 1:
                raise RuntimeError(f"{batches} batches for one burst")

            time.sleep(1)  # the run and its notification are over
            before = switches(watch.pid)
            time.sleep(quiet)
            wakeups = switches(watch.pid) - before
            peak = peak_mib(watch.pid)
        finally:
            watch.terminate()
            watch.wait(timeout=60)
        if watch.returncode != 0:
            log.seek(0)
            raise RuntimeError(f"the watch ended with {watch.returncode}: {log.read()}")
        print(f"watch_latency: {latency:.3f} s from the last of {BURST} arrivals to the batch, settle {settle} s")
        print(f"watch_idle_wakeups: {wakeups} wake-ups over a quiet {quiet:g} s")
        print(f"watch_peak: {peak:.1f} MiB")
        print(f"RATIO watch_latency {latency / settle:.3f}")
        print(f"COUNT watch_idle_wakeups {wakeups}")
        print(f"MIB watch_peak {peak:.1f}")
    finally:
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
