#!/usr/bin/python3
"""Runs a command on a virtual display of its own, then ends the display.

    with_xvfb.py WIDTHxHEIGHTxDEPTH COMMAND [ARG...]

Xvfb picks the display number itself (-displayfd): it takes the first number
whose every socket it can create. xvfb-run -a only looks for lock files in
/tmp, so in a chroot or a container that shares the network namespace with
another X server it can start a display whose abstract socket belongs to that
other server, and clients then connect to the wrong one and are refused.
"""

import os
import subprocess
import sys


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    screen, command = sys.argv[1], sys.argv[2:]
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as answer:
        number = answer.readline().strip()
    if not number.isdigit():
        server.kill()
        sys.exit("Xvfb did not start")
    env = dict(os.environ, DISPLAY=f":{number}")
    env.pop("WAYLAND_DISPLAY", None)
    try:
        return subprocess.call(command, env=env)
    finally:
        server.terminate()
        server.wait(10)


if __name__ == "__main__":
    sys.exit(main())
