"""The web reader's page in a tab: its cells, and keys, the wheel and touch
sent to it as a user's browser would send them."""

import time

from browser import Browser

# DevTools key events: the key's value, its code and the Windows key code
# the browser reports with it.
NAMED_KEYS = {
    "Enter": ("Enter", 13), "Escape": ("Escape", 27), "Backspace": ("Backspace", 8),
    "Tab": ("Tab", 9), "F1": ("F1", 112), "F2": ("F2", 113), "Home": ("Home", 36),
    "End": ("End", 35), "PageUp": ("PageUp", 33), "PageDown": ("PageDown", 34),
    "ArrowUp": ("ArrowUp", 38), "ArrowDown": ("ArrowDown", 40), "ArrowLeft": ("ArrowLeft", 37),
    "ArrowRight": ("ArrowRight", 39), "Delete": ("Delete", 46),
}

CTRL = 2


class ReaderPage:
    def __init__(self, browser: Browser, url, width=1280, height=720, before="", network=False,
                 scale=1, mobile=False):
        """`before` runs in the page before its own scripts, as a browser
        that lacks something would have it; with `network` the browser's
        requests are among its events."""
        self.browser = browser
        self.target = browser.open_tab(width, height, scale, mobile)
        # The print dialog would wait for a user: the page's call is counted.
        browser.navigate(url, "window.printCalls = 0; window.print = () => { ++window.printCalls;"
                              " window.printed = [...document.querySelectorAll('#printout pre')]"
                              ".map(p => p.textContent); };" + before, network)
        self.wait_shown()

    def close(self):
        self.browser.close_tab(self.target)

    def row_height(self):
        return self.evaluate("window.doxview.rowHeight")

    def evaluate(self, expression, await_promise=False):
        return self.browser.evaluate(expression, await_promise)

    def shows(self):
        return self.evaluate("window.doxview ? window.doxview.shows.length : 0") or 0

    def wait_shown(self, after=0, timeout=10):
        """Waits until the page has shown the screen more than `after` times
        and the program waits for the user again."""
        self.browser.wait_for(
            "window.doxview && window.doxview.shows.length > %d && "
            "(window.doxview.waitingForUser && window.doxview.waiter !== null || !window.doxview.running)" % after, timeout)

    def settle(self, before, timeout=10, changes=True):
        """Waits until the program has taken everything sent and waits again,
        having shown the screen since `before` when the input `changes` it."""
        deadline = time.monotonic() + timeout
        while True:
            state = self.evaluate("[window.doxview.keys.length, window.doxview.motion,"
                                  " window.doxview.waitingForUser && window.doxview.waiter !== null || !window.doxview.running,"
                                  " window.doxview.shows.length]")
            if state[0] == 0 and state[1] == 0 and state[2] and (state[3] > before or not changes):
                return
            if time.monotonic() > deadline:
                raise TimeoutError("the page did not settle: %r" % state)
            time.sleep(0.02)

    def key(self, name, modifiers=0, settle=True, changes=True):
        before = self.shows()
        if name in NAMED_KEYS:
            code, vk = NAMED_KEYS[name]
            params = {"key": name, "code": code, "windowsVirtualKeyCode": vk}
        else:
            params = {"key": name, "text": "" if modifiers else name,
                      "windowsVirtualKeyCode": ord(name.upper()) if len(name) == 1 else 0}
        self.browser.key(params, modifiers)
        if settle:
            self.settle(before, changes=changes)

    def type(self, text):
        for ch in text:
            self.key(ch)

    def wheel(self, delta_y):
        before = self.shows()
        self.browser.wheel(400, 300, delta_y)
        self.settle(before)

    def drag(self, from_y, to_y, steps=4):
        before = self.shows()
        self.browser.touch("start", 400, from_y)
        for i in range(1, steps + 1):
            self.browser.touch("move", 400, from_y + (to_y - from_y) * i / steps)
        time.sleep(0.1)  # the finger rests before it leaves: no flick
        self.browser.touch("end")
        self.settle(before)

    def tap(self, x, y, settle=True):
        before = self.shows()
        self.browser.touch("start", x, y)
        self.browser.touch("end")
        if settle:
            self.settle(before)

    def place_of(self, row, text):
        """The middle of the cells in row (0-based) that show text."""
        column = self.text()[row].index(text)
        return self.evaluate("""(() => {
            const first = window.doxview.cells[%d].getBoundingClientRect();
            const last = window.doxview.cells[%d].getBoundingClientRect();
            return [(first.left + last.right) / 2, (first.top + first.bottom) / 2];
        })()""" % (row * 80 + column, row * 80 + column + len(text) - 1))

    def tap_text(self, row, text, settle=True):
        x, y = self.place_of(row, text)
        self.tap(x, y, settle)

    def flick(self, from_y, to_y, stop_after=None):
        """A quick stroke of the finger, then waits until the page has
        stopped going on by itself, or stops it by a tap `stop_after`
        seconds later."""
        self.browser.touch("start", 400, from_y)
        for i in range(1, 5):
            time.sleep(0.01)
            self.browser.touch("move", 400, from_y + (to_y - from_y) * i / 4)
        self.browser.touch("end")
        if stop_after is not None:
            time.sleep(stop_after)
            self.browser.touch("start", 400, from_y)
            self.browser.touch("end")
        self.browser.wait_for("window.doxview.fling.frame === null", timeout=20)
        self.settle(0)

    def insert_text(self, text):
        before = self.shows()
        self.browser.insert_text(text)
        self.settle(before)

    def cells(self):
        """The 25 rows as text and every cell's attribute, from the grid."""
        return self.evaluate("""(() => {
            const page = window.doxview, rows = [], attrs = [];
            for (let row = 0; row < 25; ++row) {
              let text = '';
              for (let column = 0; column < 80; ++column) {
                const cell = page.cells[row * 80 + column];
                text += cell.textContent;
                const look = cell.className.match(/f(\\d+) b(\\d+)( k)?/);
                attrs.push(+look[1] | +look[2] << 4 | (look[3] ? 128 : 0));
              }
              rows.push(text);
            }
            return {rows, attrs};
        })()""")

    def text(self):
        return self.cells()["rows"]
