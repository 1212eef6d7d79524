"""A headless weston and a relay in front of it that reads the Wayland protocol
as it passes: which process connected (the socket's peer credentials), the
windows it made (xdg toplevels, their title and app id) and when it first drew
into one, all seen from outside the program. The relay can also deliver the
compositor's close request to a window, which headless weston, having no
pointer to click a close button with, never sends by itself."""

import array
import os
import select
import socket
import struct
import subprocess
import threading
import time

WESTON_SOCKET = "verandel-weston"
RELAY_SOCKET = "verandel-relay"
MAX_FDS = 28 * 8  # libwayland sends at most 28 per message; a read may span several


class Failure(Exception):
    pass


def wl_string(payload, offset):
    """Reads a protocol string at `offset`; returns it and the offset after it."""
    (length,) = struct.unpack_from("=I", payload, offset)
    start = offset + 4
    text = payload[start:start + max(length - 1, 0)].decode("utf-8", "replace")
    return text, start + ((length + 3) & ~3)


class Client:
    """What one program did on its connection, read from its requests."""

    def __init__(self, pid):
        self.pid = pid
        self.objects = {1: "wl_display"}
        self.bound = set()  # global interfaces the client bound
        self.surface_of = {}  # xdg_surface id -> wl_surface id
        self.toplevels = {}  # xdg_toplevel id -> {"surface", "title", "app_id"}
        self.attached = set()  # wl_surface ids with a buffer attached, not yet committed
        self.drawn = set()  # wl_surface ids that committed a buffer
        self.first_frame = None  # time.monotonic() of the first buffer on a window
        self.window_made = None  # time.monotonic() of the first xdg toplevel
        self.frames = []  # time.monotonic() of every buffer committed to a window

    def request(self, sender, opcode, payload):
        interface = self.objects.get(sender)
        if interface == "wl_display" and opcode == 1:  # get_registry(new_id)
            self.objects[struct.unpack_from("=I", payload)[0]] = "wl_registry"
        elif interface == "wl_registry" and opcode == 0:  # bind(name, interface, version, new_id)
            name, offset = wl_string(payload, 4)
            _, new_id = struct.unpack_from("=II", payload, offset)
            self.objects[new_id] = name
            self.bound.add(name)
        elif interface == "wl_compositor" and opcode == 0:  # create_surface(new_id)
            self.objects[struct.unpack_from("=I", payload)[0]] = "wl_surface"
        elif interface == "xdg_wm_base" and opcode == 2:  # get_xdg_surface(new_id, surface)
            new_id, surface = struct.unpack_from("=II", payload)
            self.objects[new_id] = "xdg_surface"
            self.surface_of[new_id] = surface
        elif interface == "xdg_surface" and opcode == 1:  # get_toplevel(new_id)
            new_id = struct.unpack_from("=I", payload)[0]
            self.objects[new_id] = "xdg_toplevel"
            self.toplevels[new_id] = {"surface": self.surface_of.get(sender), "title": None, "app_id": None}
            if self.window_made is None:
                self.window_made = time.monotonic()
        elif interface == "xdg_toplevel" and opcode in (2, 3) and sender in self.toplevels:
            self.toplevels[sender]["title" if opcode == 2 else "app_id"] = wl_string(payload, 0)[0]
        elif interface == "wl_surface" and opcode == 1:  # attach(buffer, x, y)
            if struct.unpack_from("=I", payload)[0] != 0:
                self.attached.add(sender)
        elif interface == "wl_surface" and opcode == 6 and sender in self.attached:  # commit
            self.drawn.add(sender)
            if any(top["surface"] == sender for top in self.toplevels.values()):
                self.frames.append(time.monotonic())
                if self.first_frame is None:
                    self.first_frame = self.frames[0]

    def event(self, sender, opcode, payload):
        if sender == 1 and opcode == 1:  # wl_display.delete_id: the id may come back as anything
            gone = struct.unpack_from("=I", payload)[0]
            self.objects.pop(gone, None)
            self.toplevels.pop(gone, None)

    def shown_windows(self):
        return [top for top in self.toplevels.values() if top["surface"] in self.drawn]


def messages(buffer):
    """Splits the whole messages off the front of `buffer`: returns them parsed,
    their bytes, and the rest."""
    found, offset = [], 0
    while len(buffer) - offset >= 8:
        sender, word = struct.unpack_from("=II", buffer, offset)
        size = word >> 16
        if size < 8:
            raise ValueError(f"malformed Wayland message of {size} bytes")
        if len(buffer) - offset < size:
            break
        found.append((sender, word & 0xFFFF, buffer[offset + 8:offset + size]))
        offset += size
    return found, buffer[:offset], buffer[offset:]


def send_all(sock, data, fds):
    ancillary = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))] if fds else []
    sent = sock.sendmsg([data], ancillary)
    while sent < len(data):
        sent += sock.send(data[sent:])


def close_all(fds):
    for fd in fds:
        os.close(fd)


def receive(sock):
    data, ancillary, flags, _ = sock.recvmsg(65536, socket.CMSG_SPACE(MAX_FDS * 4))
    if flags & socket.MSG_CTRUNC:
        raise OSError("file descriptors were cut off in transit")
    fds = array.array("i")
    for level, kind, cdata in ancillary:
        if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
            fds.frombytes(cdata[:len(cdata) - len(cdata) % fds.itemsize])
    return data, list(fds)


class Relay:
    """A Wayland socket that passes every byte and file descriptor through to
    weston unchanged, reads what each client asks for, and can deliver the
    compositor's close request to a client's windows."""

    def __init__(self, runtime):
        self.runtime = runtime
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(os.path.join(runtime, RELAY_SOCKET))
        self.listener.listen()
        self.clients = []
        self.lock = threading.Lock()
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            try:
                program, _ = self.listener.accept()
            except OSError:
                return
            pid, _, _ = struct.unpack("=iII", program.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED, 12))
            compositor = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            compositor.connect(os.path.join(self.runtime, WESTON_SOCKET))
            client = Client(pid)
            client.to_program = program
            client.send_lock = threading.Lock()
            with self.lock:
                self.clients.append(client)
            threading.Thread(target=self.pump, args=(client, program, compositor), daemon=True).start()

    def pump(self, client, program, compositor):
        pending = {program: b"", compositor: b""}
        held_fds = []  # descriptors that came with a part of a message
        try:
            while True:
                readable, _, _ = select.select([program, compositor], [], [])
                for source in readable:
                    data, fds = receive(source)
                    if not data:
                        return
                    found, whole, pending[source] = messages(pending[source] + data)
                    if source is program:
                        for sender, opcode, payload in found:
                            client.request(sender, opcode, payload)
                        send_all(compositor, data, fds)
                        close_all(fds)
                        continue
                    for sender, opcode, payload in found:
                        client.event(sender, opcode, payload)
                    # Only whole messages go on to the program, so that a close
                    # request can go in between any two of them.
                    held_fds += fds
                    if whole:
                        with client.send_lock:
                            send_all(program, whole, held_fds)
                        close_all(held_fds)
                        held_fds = []
        except (OSError, ValueError, struct.error):
            pass  # either side hung up, or the stream is not Wayland: the program sees it end
        finally:
            program.close()
            compositor.close()

    def of(self, pid):
        with self.lock:
            return [client for client in self.clients if client.pid == pid]

    def close_windows(self, pid):
        """Sends xdg_toplevel.close to every window of `pid`, as a compositor
        does when the user clicks a window's close button."""
        closed = 0
        for client in self.of(pid):
            with client.send_lock:
                for toplevel in list(client.toplevels):
                    client.to_program.sendall(struct.pack("=II", toplevel, (8 << 16) | 1))
                    closed += 1
        return closed

    def stop(self):
        self.listener.close()


def client_environment(home, runtime):
    """The environment of a program started on the relay: a home of its own,
    native Wayland, and nothing that points at another display."""
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORMTHEME", "XAUTHORITY", "QT_ACCESSIBILITY",
                          "QT_LINUX_ACCESSIBILITY_ALWAYS_ON")}
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local/share"),
        "XDG_CACHE_HOME": os.path.join(home, ".cache"),
        "XDG_RUNTIME_DIR": runtime,
        "WAYLAND_DISPLAY": RELAY_SOCKET,
        "QT_QPA_PLATFORM": "wayland",
        # Qt 6.4's Wayland client crashes when the compositor offers text input
        # without a seat, as a headless weston does; a real session has a seat.
        "QT_IM_MODULE": "none",
    })
    return env


def start_weston(runtime, log_path):
    env = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["XDG_RUNTIME_DIR"] = runtime
    log = open(log_path, "w")
    # --use-pixman: without a renderer the headless output draws nothing at all.
    weston = subprocess.Popen(["weston", "--backend=headless-backend.so", f"--socket={WESTON_SOCKET}",
                               "--use-pixman", "--width=1280", "--height=900", "--idle-time=0"],
                              env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)

    def listening():
        if weston.poll() is not None:
            raise Failure(f"weston exited with {weston.returncode}")
        return os.path.exists(os.path.join(runtime, WESTON_SOCKET))
    end = time.monotonic() + 30
    while not listening():
        if time.monotonic() > end:
            raise Failure("weston did not open its socket")
        time.sleep(0.05)
    return weston, log


def end(process, seconds=10):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(seconds)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(seconds)
