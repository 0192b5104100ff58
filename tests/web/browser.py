"""Headless Chromium driven over the DevTools protocol.

The browser runs in a process group of its own with a fresh profile, and the
group is ended when the Browser is closed, however the test ends: by an
error, by a signal, or normally. What the tests ask of a browser (a tab, a
page in it, keys, touch, the wheel, a viewport, pixels, a printout) is the
same for Firefox (firefox.py), by another protocol.
"""

import base64
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

import websocket

from png import Png

CHROMIUM = os.environ.get("CHROMIUM", "chromium")

# The same flags for every run: nothing of the machine's own, no network.
FLAGS = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--remote-debugging-port=0", "--hide-scrollbars", "--mute-audio",
]


class BrowserError(Exception):
    pass


class BrowserProcess:
    """A browser started in a process group and a profile of its own, both
    gone when it is closed, also when the test run is ended by SIGTERM."""

    def _ended_by_signal(self, signo, frame):
        self.close()
        raise SystemExit(128 + signo)

    # The address the browser's remote end says it listens on, at its start.
    def _listening_url(self, pattern, name):
        deadline = time.monotonic() + 30
        seen = b""
        while time.monotonic() < deadline:
            line = self.process.stderr.readline()
            if not line:
                break
            seen += line
            found = re.search(pattern, line)
            if found:
                return found.group(1).decode()
        raise BrowserError(name + " did not start: " + seen.decode(errors="replace"))

    # The expression's value once it is true (the engine's own evaluate).
    def wait_for(self, expression, timeout=10):
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise BrowserError("timed out waiting for " + expression)
            time.sleep(0.02)

    def close(self):
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.process.wait()
        signal.signal(signal.SIGTERM, self.previous_term or signal.SIG_DFL)
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Browser(BrowserProcess):
    engine = "chromium"

    def __init__(self, width=1280, height=720, minimum_font_size=None, reduced_motion=False):
        self.profile = tempfile.mkdtemp(prefix="doxview-web-")
        if minimum_font_size:
            # The setting a user makes in the browser's own preferences.
            os.mkdir(os.path.join(self.profile, "Default"))
            with open(os.path.join(self.profile, "Default", "Preferences"), "w") as out:
                json.dump({"webkit": {"webprefs": {"minimum_font_size": minimum_font_size,
                                                   "minimum_logical_font_size": minimum_font_size}}},
                          out)
        flags = FLAGS + ["--user-data-dir=" + self.profile, "--window-size=%d,%d" % (width, height)]
        if reduced_motion:
            flags.append("--force-prefers-reduced-motion")
        # Chromium refuses to run as root inside its sandbox.
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.process = subprocess.Popen([CHROMIUM] + flags + ["about:blank"],
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, start_new_session=True)
        self.previous_term = signal.signal(signal.SIGTERM, self._ended_by_signal)
        try:
            self.socket = websocket.create_connection(self._devtools_url(), timeout=30)
        except BaseException:
            self.close()
            raise
        self.next_id = 0
        self.events = []
        self.session = None

    def _devtools_url(self):
        return self._listening_url(rb"DevTools listening on (ws://\S+)", "Chromium")

    # The protocol: one command at a time; events are kept for whoever asks.
    def send(self, method, params=None, session=True, timeout=30):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        self.socket.send(json.dumps(message))
        deadline = time.monotonic() + timeout
        while True:
            self.socket.settimeout(max(0.1, deadline - time.monotonic()))
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise BrowserError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def open_tab(self, width=1280, height=720, scale=1, mobile=False):
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)
        attached = self.send("Target.attachToTarget",
                             {"targetId": target["targetId"], "flatten": True}, session=False)
        self.session = attached["sessionId"]
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.set_viewport(width, height, scale, mobile)
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        return target["targetId"]

    def close_tab(self, tab):
        self.send("Target.closeTarget", {"targetId": tab}, session=False)

    def set_viewport(self, width, height, scale=1, mobile=False):
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})

    def navigate(self, url, before="", network=False):
        """`before` runs in the page before its own scripts."""
        if network:
            self.send("Network.enable")
        self.send("Page.addScriptToEvaluateOnNewDocument", {"source": before})
        self.send("Page.navigate", {"url": url})

    def requests(self):
        """The addresses the page asked for since the tab was opened with
        `network`."""
        self.send("Target.getTargets", session=False)
        return [event["params"]["request"]["url"] for event in self.events
                if event["method"] == "Network.requestWillBeSent"]

    def mark(self):
        return len(self.events)

    def script_errors(self, since):
        """What the pages' scripts threw and left unhandled since `mark`."""
        self.send("Target.getTargets", session=False)  # the events sent before it are in
        return [event["params"]["exceptionDetails"] for event in self.events[since:]
                if event["method"] == "Runtime.exceptionThrown"]

    def key(self, params, modifiers):
        """A key pressed and let go: its DevTools key, code and Windows code."""
        params = dict(params, modifiers=modifiers)
        self.send("Input.dispatchKeyEvent", dict(params, type="keyDown"))
        self.send("Input.dispatchKeyEvent", dict(params, type="keyUp"))

    def touch(self, kind, x=None, y=None):
        """A finger put down ("start"), moved, or lifted ("end")."""
        points = [] if kind == "end" else [{"x": x, "y": y}]
        self.send("Input.dispatchTouchEvent", {"type": "touch" + kind.capitalize(),
                                                "touchPoints": points})

    def insert_text(self, text):
        """Text as an on-screen keyboard types it into the focused input."""
        self.send("Input.insertText", {"text": text})

    def wheel(self, x, y, delta_y):
        self.send("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": x, "y": y,
                                               "deltaX": 0, "deltaY": delta_y})

    def allow_downloads(self, directory):
        self.send("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": directory},
                  session=False)

    def print_pdf(self):
        return base64.b64decode(self.send("Page.printToPDF", {"printBackground": False})["data"])

    def accessibility_tree(self):
        return self.send("Accessibility.getFullAXTree")["nodes"]

    def emulate_print(self, on):
        self.send("Emulation.setEmulatedMedia", {"media": "print" if on else ""})

    def evaluate(self, expression, await_promise=False):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": await_promise})
        if "exceptionDetails" in result:
            raise BrowserError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def pixels(self, x, y, width, height):
        """The screenshot of a part of the page, in device pixels."""
        shot = self.send("Page.captureScreenshot", {"format": "png", "clip": {
            "x": x, "y": y, "width": width, "height": height, "scale": 1}})
        return Png(base64.b64decode(shot["data"]))

    def screenshot(self, path):
        shot = self.send("Page.captureScreenshot", {"format": "png"})
        with open(path, "wb") as out:
            out.write(base64.b64decode(shot["data"]))
