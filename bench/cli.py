#!/usr/bin/python3
"""The command line as a person runs it: whole processes, output to /dev/null.

- `cli_preview_100k`: `verandel preview` of a folder of 100,000 files against
  `ls -l` of the same folder (medians of alternating runs).
- `json_peak_mib`: the peak memory of `verandel preview --json` of that folder,
  beside the table's (`RATIO json_peak_vs_table`).
- `bytes_per_entry_1m`: the peak memory a preview of 1,000,000 files adds to
  the preview of an empty folder, a byte count an entry.

Every run has a home of its own, so no keep list, categories or journal of the
machine's user is read. Prints the figures, then `RATIO` lines and the two
`*_mib`/`bytes_*` lines bench/run collects.

Usage: cli.py <verandel> [runs]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

KINDS = ["txt", "png", "mp4", "mp3", "zip", "iso", "docx", "qqq"]
YEAR = 365 * 24 * 60 * 60


def entry_name(i):
    if i % 9 == 8:
        return f"Screenshot {i}.png"
    return f"entry {i}.{KINDS[i % 9]}"


def make_files(folder, count):
    """`count` empty files of the nine kinds, all but every 100th a year old,
    as on a desktop where few things changed today."""
    os.makedirs(folder)
    old = time.time() - YEAR
    for i in range(count):
        path = os.path.join(folder, entry_name(i))
        os.close(os.open(path, os.O_WRONLY | os.O_CREAT | os.O_CLOEXEC, 0o644))
        if i % 100 != 0:
            os.utime(path, (old, old))
    os.sync()


def run(command, env):
    """The wall time in seconds and the peak resident memory in KiB of one
    process, its output thrown away."""
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.monotonic() - started
    process.returncode = os.waitstatus_to_exitcode(status)
    errors = process.stderr.read().decode(errors="replace")
    process.stderr.close()
    if process.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} exited with {process.returncode}: {errors}")
    return elapsed, usage.ru_maxrss


def median(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 2]


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 5
    scratch = tempfile.mkdtemp(prefix="verandel-cli-bench-")
    home = os.path.join(scratch, "home")
    env = {key: value for key, value in os.environ.items() if not key.startswith("XDG_")}
    env.update({"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                "XDG_DATA_HOME": os.path.join(home, ".local/share"), "LC_ALL": "C.UTF-8"})
    try:
        folder = os.path.join(scratch, "100k")
        make_files(folder, 100_000)
        # A first run of each reads the folder into the caches.
        run([program, "preview", folder], env)
        run(["ls", "-l", folder], env)
        previews, listings, table_peaks = [], [], []
        for _ in range(runs):
            elapsed, peak = run([program, "preview", folder], env)
            previews.append(elapsed)
            table_peaks.append(peak)
            listings.append(run(["ls", "-l", folder], env)[0])
        json_times, json_peaks = [], []
        for _ in range(max(1, runs // 2)):
            elapsed, peak = run([program, "preview", "--json", folder], env)
            json_times.append(elapsed)
            json_peaks.append(peak)
        shutil.rmtree(folder)

        empty = os.path.join(scratch, "empty")
        os.makedirs(empty)
        _, empty_peak = run([program, "preview", empty], env)
        million = os.path.join(scratch, "1m")
        make_files(million, 1_000_000)
        run([program, "preview", million], env)
        elapsed_1m, peak_1m = run([program, "preview", million], env)
    except RuntimeError as failure:
        print(f"cli: FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    preview, listing = median(previews), median(listings)
    table_peak, json_peak = median(table_peaks) / 1024, median(json_peaks) / 1024
    per_entry = (peak_1m - empty_peak) * 1024 / 1_000_000
    print(f"cli preview of 100,000 files   {preview * 1000:8.1f} ms   ls -l {listing * 1000:8.1f} ms")
    print(f"cli preview --json            {median(json_times) * 1000:8.1f} ms   peak {json_peak:6.1f} MiB"
          f"   table's peak {table_peak:6.1f} MiB")
    print(f"cli preview of 1,000,000 files {elapsed_1m * 1000:8.1f} ms   peak {peak_1m / 1024:6.1f} MiB"
          f"   empty folder's {empty_peak / 1024:6.1f} MiB")
    print(f"json_peak_mib {json_peak:.1f}")
    print(f"bytes_per_entry_1m {per_entry:.0f}")
    print(f"\nRATIO cli_preview_100k {preview / listing:.2f}")
    print(f"RATIO json_peak_vs_table {json_peak / table_peak:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
