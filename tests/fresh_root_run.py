#!/usr/bin/env python3
"""Runs the README's first command in a root, in a terminal of 80x25 whose
type only the reader's own descriptions know, as an unprivileged user; reads
the reader through to its end with the keys a user would press (Enter for
the viewer, Esc to leave it, a key for the closing picture).

    fresh_root_run.py <root> <clone inside the root> <README.md>

Fails, showing the end of what the terminal showed, when the command fails,
the reader does not start, or it does not end with its thank-you line.
"""
import fcntl
import os
import pty
import re
import select
import signal
import struct
import sys
import termios
import time

# Whole minutes: the build compiles everything without a compiler cache.
BUILD_SECONDS = 20 * 60
QUIET_SECONDS = 0.7


def first_command(readme):
    """The first line of the README's first code block."""
    with open(readme, encoding="utf-8") as text:
        lines = text.read().splitlines()
    for at, line in enumerate(lines):
        if line.startswith("    ") and line.strip() and (at == 0 or not lines[at - 1].strip()):
            return line.strip()
        if line.startswith("```") and at + 1 < len(lines):
            return lines[at + 1].strip()
    sys.exit(f"{readme}: no command in it")


class Run:
    def __init__(self, root, clone, command):
        self.shown = b""
        self.pid, self.master = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            environment = {"TERM": "xterm-16color", "LANG": "C.UTF-8", "HOME": "/home/reader",
                           "PATH": "/usr/local/bin:/usr/bin:/bin"}
            os.execve("/usr/sbin/chroot",
                      ["chroot", "--userspec=nobody:nogroup", root, "/bin/sh", "-c",
                       f"cd {clone} && {command}"], environment)

    def read(self, seconds):
        """What comes within the time; False once the terminal is closed."""
        ready, _, _ = select.select([self.master], [], [], seconds)
        if not ready:
            return True
        try:
            chunk = os.read(self.master, 65536)
        except OSError:
            return False
        self.shown += chunk
        return bool(chunk)

    def wait_for(self, pattern, seconds):
        end = time.monotonic() + seconds
        while pattern not in self.shown and time.monotonic() < end:
            if not self.read(1):
                break
        return pattern in self.shown

    def settle(self):
        """Reads until the reader has drawn and waits for a key."""
        end = time.monotonic() + 10
        while time.monotonic() < end:
            before = len(self.shown)
            if not self.read(QUIET_SECONDS):
                return
            if len(self.shown) == before:
                return

    def press(self, keys):
        self.settle()
        os.write(self.master, keys)

    def status(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.read(0.2)
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done:
                return os.waitstatus_to_exitcode(status)
        os.killpg(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        return None


def fail(run, why):
    text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]|\x1b[()][0-9A-B]|\x1b[=>78]", b"", run.shown)
    tail = text.decode("utf-8", "replace").replace("\r", "").splitlines()[-40:]
    print("\n".join(tail), file=sys.stderr)
    sys.exit(f"fresh root: {why}")


def main():
    root, clone, readme = sys.argv[1:4]
    command = first_command(readme)
    print(f"fresh root: {command}", flush=True)
    run = Run(root, clone, command)
    # The start screen: the reader takes the alternate screen.
    if not run.wait_for(b"\x1b[?1049h", BUILD_SECONDS):
        status = run.status(1)
        fail(run, f"the command ended with status {status} before the reader started"
             if status is not None else "no start screen within the build's time")
    run.press(b"\r")
    run.press(b"\x1b")
    run.press(b" ")
    status = run.status(20)
    if status != 0:
        fail(run, f"the reader ended with status {status}")
    if b"Velocitra!" not in run.shown:
        fail(run, "the reader ended without its thank-you line")
    print("fresh root: the README's first command built and ran the reader")


if __name__ == "__main__":
    main()
