"""Headless Firefox ESR driven over WebDriver BiDi, with the calls the tests
make of Chromium (browser.py).

The browser runs in a process group of its own with a fresh profile, whose
preferences stand for what a user may have set (a minimum font size,
reduced motion); the group is ended when the browser is closed, however
the test ends.
"""

import base64
import json
import os
import signal
import subprocess
import tempfile
import time

import websocket

from browser import BrowserError, BrowserProcess
from png import Png

FIREFOX = os.environ.get("FIREFOX", "firefox-esr")

# Nothing of the machine's own, nothing fetched, touch events as a phone
# has them; the remote agent adds its own preferences for automation.
PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "app.update.disabledForTesting": True,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "extensions.update.enabled": False,
    "services.settings.server": "data:,",
    "dom.w3c_touch_events.enabled": 1,
    "media.autoplay.default": 0,
    "print.always_print_silent": True,
}

# The WebDriver code points of the keys the tests press.
KEYS = {
    "Enter": "\ue007", "Escape": "\ue00c", "Backspace": "\ue003", "Tab": "\ue004",
    "F1": "\ue031", "F2": "\ue032", "Home": "\ue011", "End": "\ue010", "PageUp": "\ue00e",
    "PageDown": "\ue00f", "ArrowLeft": "\ue012", "ArrowUp": "\ue013", "ArrowRight": "\ue014",
    "ArrowDown": "\ue015", "Delete": "\ue017",
}
CONTROL = "\ue009"
CTRL = 2  # the DevTools modifier bit the tests give


class Firefox(BrowserProcess):
    engine = "firefox"

    def __init__(self, width=1280, height=720, minimum_font_size=None, reduced_motion=False):
        self.profile = tempfile.mkdtemp(prefix="doxview-firefox-")
        preferences = dict(PREFERENCES)
        if minimum_font_size:
            for group in ("x-western", "x-unicode"):
                preferences["font.minimum-size." + group] = minimum_font_size
        if reduced_motion:
            preferences["ui.prefersReducedMotion"] = 1
        with open(os.path.join(self.profile, "user.js"), "w") as out:
            for name, value in preferences.items():
                out.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--no-remote", "--profile", self.profile,
             "--remote-debugging-port", "0", "--width", str(width), "--height", str(height),
             "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
            start_new_session=True)
        self.previous_term = signal.signal(signal.SIGTERM, self._ended_by_signal)
        self.next_id = 0
        self.events = []
        self.context = None
        self.requested = []
        try:
            # The remote agent refuses a connection that names an origin.
            self.socket = websocket.create_connection(self._bidi_url() + "/session", timeout=30,
                                                      suppress_origin=True)
            self.send("session.new", {"capabilities": {}})
            self.send("session.subscribe", {"events": ["log.entryAdded",
                                                       "network.beforeRequestSent"]})
        except BaseException:
            self.close()
            raise

    def _bidi_url(self):
        return self._listening_url(rb"WebDriver BiDi listening on (ws://\S+)", "Firefox")

    # The protocol: one command at a time; events are kept for whoever asks.
    def send(self, method, params=None, timeout=30):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params or {}}))
        deadline = time.monotonic() + timeout
        while True:
            self.socket.settimeout(max(0.1, deadline - time.monotonic()))
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if reply.get("type") == "error":
                    raise BrowserError("%s: %s %s" % (method, reply.get("error"),
                                                      reply.get("message")))
                return reply.get("result", {})
            if reply.get("type") == "event":
                self.events.append(reply)

    def open_tab(self, width=1280, height=720, scale=1, mobile=False):
        self.context = self.send("browsingContext.create", {"type": "tab"})["context"]
        self.set_viewport(width, height, scale, mobile)
        return self.context

    def close_tab(self, tab):
        self.send("browsingContext.close", {"context": tab})

    # Firefox has no phone to emulate: the size and the ratio are the phone's,
    # touch events are on for every page.
    def set_viewport(self, width, height, scale=1, mobile=False):
        self.send("browsingContext.setViewport", {"context": self.context,
                                                  "viewport": {"width": width, "height": height},
                                                  "devicePixelRatio": scale})

    def navigate(self, url, before="", network=False):
        self.requested_from = len(self.events)
        self.send("script.addPreloadScript", {"functionDeclaration": "() => {%s}" % before,
                                              "contexts": [self.context]})
        self.send("browsingContext.navigate", {"context": self.context, "url": url,
                                               "wait": "complete"})

    def requests(self):
        return [event["params"]["request"]["url"] for event in self.events[self.requested_from:]
                if event["method"] == "network.beforeRequestSent"]

    def mark(self):
        return len(self.events)

    def script_errors(self, since):
        self.send("session.status")  # the events sent before it are in
        return [event["params"]["text"] for event in self.events[since:]
                if event["method"] == "log.entryAdded" and event["params"]["type"] == "javascript"
                and event["params"]["level"] == "error"]

    # A script's value comes back as JSON, as the DevTools protocol gives it;
    # the global eval takes statements as well as expressions.
    def evaluate(self, expression, await_promise=False):
        source = "(async () => JSON.stringify(await (0, eval)(%s)))()" % json.dumps(expression)
        reply = self.send("script.evaluate", {"expression": source,
                                              "target": {"context": self.context},
                                              "awaitPromise": True, "resultOwnership": "none"})
        if reply["type"] == "exception":
            raise BrowserError("%s: %s" % (expression, reply["exceptionDetails"]["text"]))
        result = reply["result"]
        return json.loads(result["value"]) if result["type"] == "string" else None

    def _act(self, source):
        self.send("input.performActions", {"context": self.context, "actions": [source]})

    def key(self, params, modifiers):
        value = KEYS.get(params["key"], params["key"])
        steps = [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
        if modifiers & CTRL:
            steps = ([{"type": "keyDown", "value": CONTROL}] + steps +
                     [{"type": "keyUp", "value": CONTROL}])
        self._act({"type": "key", "id": "keyboard", "actions": steps})

    def touch(self, kind, x=None, y=None):
        if kind == "end":
            steps = [{"type": "pointerUp", "button": 0}]
        else:
            steps = [{"type": "pointerMove", "x": round(x), "y": round(y)}]
            if kind == "start":
                steps.append({"type": "pointerDown", "button": 0})
        self._act({"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
                   "actions": steps})

    # No remote protocol types as an on-screen keyboard does: the text goes
    # into the focused input as the keyboard puts it there.
    def insert_text(self, text):
        self.evaluate("(() => { const input = document.activeElement; input.value += %s;"
                      " input.dispatchEvent(new InputEvent('input', {inputType: 'insertText',"
                      " data: %s})); })()" % (json.dumps(text), json.dumps(text)))

    def wheel(self, x, y, delta_y):
        self._act({"type": "wheel", "id": "wheel", "actions": [
            {"type": "scroll", "x": x, "y": y, "deltaX": 0, "deltaY": round(delta_y)}]})

    def allow_downloads(self, directory):
        self.send("browser.setDownloadBehavior", {"downloadBehavior": {
            "type": "allowed", "destinationFolder": directory}})

    def print_pdf(self):
        reply = self.send("browsingContext.print", {"context": self.context, "background": False})
        return base64.b64decode(reply["data"])

    def pixels(self, x, y, width, height):
        shot = self.send("browsingContext.captureScreenshot", {
            "context": self.context,
            "clip": {"type": "box", "x": x, "y": y, "width": width, "height": height}})
        return Png(base64.b64decode(shot["data"]))
