"""The web reader in headless Chromium, screen for screen beside the Linux
reader in a pseudo-terminal: the start screen, the chooser, the viewer, the
search, the export, printing, the end, and a packed page.

Each group of tests shares one browser, which the group ends whatever
happens; each test opens the page in a tab of its own.
"""

import functools
import http.server
import json
import os
import pathlib
import shutil
import subprocess
import tempfile
import threading
import unittest

from browser import Browser
from page import CTRL, ReaderPage

PAGE = pathlib.Path(os.environ["DOXVIEW_WEB_PAGE"])
READER = os.environ["DOXVIEW_READER"]
TERMINAL_SCREENS = os.environ["TERMINAL_SCREENS"]
PACK_TOOL = os.environ["DOXVIEW_PACK_TOOL"]
DOCUMENT = pathlib.Path(os.environ["DOXVIEW_DOCUMENT"])

# What xterm sends for the keys the tests press in the page.
TERMINAL_KEYS = {
    "Enter": "\r", "Escape": "\x1b", "ArrowDown": "\x1b[B", "ArrowUp": "\x1b[A",
    "PageDown": "\x1b[6~", "PageUp": "\x1b[5~", "Home": "\x1b[H", "End": "\x1b[F",
    "F1": "\x1bOP", "F2": "\x1bOQ",
}

# The terminal's palette numbers of the PC's colours.
PC_TO_TERMINAL = [0, 4, 2, 6, 1, 5, 3, 7]

browser = None


def setUpModule():
    global browser
    browser = Browser()


def tearDownModule():
    browser.close()


def terminal_screens(keys, directory=None):
    """The Linux reader's screen at the start and after each key."""
    steps = [TERMINAL_KEYS.get(key, key) for key in keys]
    run = subprocess.run([TERMINAL_SCREENS, READER, directory or tempfile.gettempdir()] + steps,
                         capture_output=True, text=True, timeout=60, check=True)
    return [json.loads(line) for line in run.stdout.splitlines()]


def terminal_look(attr):
    """The terminal's colours and blink for a PC attribute."""
    return [PC_TO_TERMINAL[attr & 7] + (attr & 8), PC_TO_TERMINAL[attr >> 4 & 7], attr >> 7]


def pc_defaults(look):
    """A terminal cell in its default colours, once the reader has handed
    the terminal back, as the PC's start colours: light grey on black."""
    return [7 if look[0] < 0 else look[0], 0 if look[1] < 0 else look[1], look[2]]


class WebTest(unittest.TestCase):
    def setUp(self):
        self.addCleanup(self.assertNoScriptErrors, len(browser.events))

    def open(self, url=None, **options):
        page = ReaderPage(browser, url or PAGE.as_uri(), **options)
        self.addCleanup(page.close)
        return page

    def assertNoScriptErrors(self, first):
        """Nothing the pages' scripts threw went unhandled, the program's end
        included."""
        browser.send("Target.getTargets", session=False)  # the events sent before it are in
        thrown = [event["params"]["exceptionDetails"] for event in browser.events[first:]
                  if event["method"] == "Runtime.exceptionThrown"]
        self.assertEqual(thrown, [])

    def assertSameScreen(self, page, terminal, what):
        """The page's cells as the terminal's: every character, and every
        cell's colours and blink."""
        shown = page.cells()
        self.assertEqual(shown["rows"], terminal["rows"], what)
        for cell, (attr, look) in enumerate(zip(shown["attrs"], map(pc_defaults, terminal["cells"]))):
            # A blank shows no foreground; the terminal may draw it in any.
            if shown["rows"][cell // 80][cell % 80] == " ":
                attr, look = attr & 0x70, [0, look[1], 0]
            self.assertEqual(terminal_look(attr), look,
                             "%s: cell %d,%d" % (what, cell % 80 + 1, cell // 80 + 1))


class StartScreen(WebTest):
    def test_start_screen_is_the_terminal_readers_cell_for_cell(self):
        page = self.open()
        self.assertSameScreen(page, terminal_screens([])[0], "start screen")

    def test_served_by_a_web_server_it_asks_for_nothing_but_itself(self):
        handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=str(PAGE.parent))
        handler.log_message = lambda *args: None
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        browser.events.clear()
        url = "http://127.0.0.1:%d/%s" % (server.server_address[1], PAGE.name)
        page = self.open(url, network=True)
        self.assertSameScreen(page, terminal_screens([])[0], "start screen over HTTP")
        asked = [event["params"]["request"]["url"] for event in browser.events
                 if event["method"] == "Network.requestWillBeSent"]
        self.assertEqual([address for address in asked if not address.startswith("data:")], [url])

    def test_title_is_the_documents_first_line_with_text(self):
        page = self.open()
        first = next(" ".join(line.split())
                     for line in DOCUMENT.read_text(encoding="utf-8").splitlines() if line.strip())
        self.assertEqual(page.evaluate("document.title"), first)

    def test_chooser_keys_move_the_bar_and_enter_opens_the_viewer(self):
        page = self.open()
        keys = ["ArrowDown", "ArrowUp", "Enter"]
        terminal = terminal_screens(keys)
        for number, key in enumerate(keys, 1):
            page.key(key)
            self.assertSameScreen(page, terminal[number], "after " + key)

    def test_grid_keeps_its_shape_in_any_window(self):
        for width, height in [(1280, 720), (480, 900), (2000, 400)]:
            page = self.open(width=width, height=height)
            box = page.evaluate("(() => { const r = document.getElementById('screen')"
                                ".getBoundingClientRect(); return [r.width, r.height]; })()")
            self.assertLessEqual(box[0], width)
            self.assertLessEqual(box[1], height)
            # 80 cells of some 0.6em beside 25 rows of 1.15em, each row a
            # whole number of pixels.
            self.assertAlmostEqual(box[0] / box[1], 80 * 0.6 / (25 * 1.15), delta=0.08)
            rows = page.evaluate("[...document.getElementById('screen').children]"
                                 ".map(row => row.getBoundingClientRect().height)")
            self.assertEqual(len(set(rows)), 1)
            self.assertEqual(rows[0], int(rows[0]))
            self.assertTrue(box[0] > width * 0.9 or box[1] > height * 0.9, (width, height, box))


class Viewer(WebTest):
    def test_pages_and_the_percentage_as_the_terminal_reader(self):
        page = self.open()
        keys = ["Enter", "PageDown", "PageDown", "ArrowDown", "End", "PageUp", "Home"]
        terminal = terminal_screens(keys)
        for number, key in enumerate(keys, 1):
            page.key(key)
            self.assertSameScreen(page, terminal[number], "after " + key)
        self.assertTrue(terminal[5]["rows"][1].endswith("% Read 100 "))

    def test_wheel_scrolls_a_line_a_step(self):
        page = self.open()
        page.key("Enter")
        first = page.text()
        page.wheel(page.row_height())
        self.assertEqual(page.text()[3:24], first[4:25])
        page.wheel(-page.row_height())
        self.assertEqual(page.text(), first)

    def test_a_finger_drawn_up_scrolls_on_down_the_document(self):
        page = self.open()
        page.key("Enter")
        first = page.text()
        height = page.row_height()
        page.drag(400, 400 - 1.5 * height)
        self.assertEqual(page.text()[3:24], first[4:25])
        page.drag(400, 400 + 1.5 * height)
        self.assertEqual(page.text(), first)

    def test_cells_touched_are_only_those_changed(self):
        page = self.open()
        page.key("Enter")
        before = page.shows()
        page.key("ArrowDown")
        shows = page.evaluate("window.doxview.shows.slice(%d).map(s => s.cells)" % before)
        # The rows moved as they are; only the new line and the figure are written.
        self.assertLessEqual(sum(shows), 80 + 3)
        self.assertEqual(shows[0], 0)
        shown = page.shows()
        page.key("x", changes=False)  # no key of the viewer: nothing is touched
        self.assertEqual(page.shows(), shown)


class Search(WebTest):
    def test_search_highlights_every_hit_as_the_terminal_reader(self):
        page = self.open()
        keys = ["Enter", "F1", "P", "r", "i", "n", "T", "e", "r", "Enter", "Enter", " ", "Escape"]
        terminal = terminal_screens(keys)
        for number, key in enumerate(keys, 1):
            page.key(key)
        self.assertSameScreen(page, terminal[-1], "after the search")
        # The hit page itself, highlighted.
        page = self.open()
        for key in keys[:-2]:
            page.key(key)
        self.assertTrue(page.text()[1].startswith(" [ SEARCH MODE ]"))
        self.assertSameScreen(page, terminal[-3], "a page of hits")


class Export(WebTest):
    def test_download_is_the_linux_readers_ascii_dox_byte_for_byte(self):
        linux = tempfile.mkdtemp(prefix="doxview-export-")
        downloads = tempfile.mkdtemp(prefix="doxview-download-")
        self.addCleanup(shutil.rmtree, linux)
        self.addCleanup(shutil.rmtree, downloads)
        terminal = terminal_screens(["ArrowDown", "Enter"], linux)
        browser.send("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads},
                     session=False)
        page = self.open()
        page.key("ArrowDown")
        page.key("Enter")
        self.assertSameScreen(page, terminal[2], "the export's screen")
        saved = pathlib.Path(downloads, "ASCII.DOX")
        page.browser.wait_for("true")  # the download is written outside the page
        for _ in range(200):
            if saved.exists() and saved.stat().st_size == pathlib.Path(linux, "ASCII.DOX").stat().st_size:
                break
            page.browser.evaluate("new Promise(r => setTimeout(r, 25))", await_promise=True)
        self.assertEqual(saved.read_bytes(), pathlib.Path(linux, "ASCII.DOX").read_bytes())


    def test_a_browser_without_downloads_ends_the_reader_as_a_failed_export(self):
        page = self.open(before="delete HTMLAnchorElement.prototype.download;")
        page.key("ArrowDown")
        page.key("Enter")
        page.browser.wait_for("!window.doxview.running")
        self.assertEqual(page.evaluate("window.doxview.status"), 255)
        self.assertEqual(page.evaluate("document.getElementById('notice').textContent"),
                         "ERROR: Cannot create ASCII.DOX: this browser offers no downloads\n"
                         "The reader has ended. Press a key or tap to start it again.")
        self.assertEqual(page.text(), [" " * 80] * 25)


class Printing(WebTest):
    def test_the_whole_document_goes_to_the_print_dialog_in_its_glyphs(self):
        page = self.open()
        page.key("Enter")
        before = page.text()
        page.key("F2")
        self.assertEqual(page.evaluate("window.printCalls"), 1)
        self.assertEqual(page.text(), before)  # the panel has closed again
        sheets = page.evaluate("[...document.querySelectorAll('#printout pre')].map(p => p.textContent)")
        lines = DOCUMENT.read_text(encoding="utf-8").splitlines()
        self.assertEqual(sheets, ["".join(line.rstrip("\r") + "\n" for line in lines)])

    def test_ctrl_x_before_printing_stops_it_after_the_first_line(self):
        page = self.open()
        page.key("Enter")
        # Both keys in one turn of the page, so that Ctrl-X waits before the
        # first line is sent.
        before = page.shows()
        page.evaluate("for (const init of [{key: 'F2'}, {key: 'x', ctrlKey: true}])"
                      " dispatchEvent(new KeyboardEvent('keydown', init));")
        page.settle(before)
        sheets = page.evaluate("[...document.querySelectorAll('#printout pre')].map(p => p.textContent)")
        first = DOCUMENT.read_text(encoding="utf-8").splitlines()[0]
        self.assertEqual(sheets, [first + "\n"])
        self.assertEqual(page.evaluate("window.printCalls"), 1)

    def test_a_browser_without_a_print_dialog_has_a_printer_not_ready(self):
        page = self.open(before="window.print = undefined;")
        page.key("Enter")
        before = page.text()
        page.key("F2", settle=False)
        page.browser.wait_for("window.doxview.cells.slice(11 * 80, 12 * 80)"
                              ".map(c => c.textContent).join('').includes('Printer not ready!')")
        page.settle(0)  # the message box's time out
        self.assertEqual(page.text(), before)
        self.assertEqual(page.evaluate("document.getElementById('printout').textContent"), "")

    def test_printout_shows_only_when_printed(self):
        page = self.open()
        shown = page.evaluate("getComputedStyle(document.getElementById('printout')).display")
        self.assertEqual(shown, "none")
        browser.send("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            self.assertEqual(page.evaluate(
                "getComputedStyle(document.getElementById('screen')).display"), "none")
        finally:
            browser.send("Emulation.setEmulatedMedia", {"media": ""})


class End(WebTest):
    def test_closing_picture_then_the_thank_you_line_then_a_key_starts_again(self):
        page = self.open()
        terminal = terminal_screens(["Enter", "Escape", "q"])
        page.key("Enter")
        page.key("Escape")
        self.assertSameScreen(page, terminal[2], "the closing picture")
        page.key("q")
        page.browser.wait_for("!window.doxview.running")
        self.assertSameScreen(page, terminal[3], "the thank-you line")
        self.assertEqual(page.evaluate("window.doxview.status"), 0)
        self.assertTrue(page.evaluate("!document.getElementById('notice').hidden"))
        self.assertIn("The reader has ended.",
                      page.evaluate("document.getElementById('notice').textContent"))
        start = page.shows()
        page.key("a", settle=False)
        page.wait_shown(after=start)
        self.assertSameScreen(page, terminal[0], "the start screen again")
        self.assertTrue(page.evaluate("document.getElementById('notice').hidden"))


    def test_a_tap_starts_it_again(self):
        page = self.open()
        page.key("Enter")
        page.key("Escape")
        page.key("q")
        page.browser.wait_for("!window.doxview.running")
        start = page.shows()
        point = [{"x": 300, "y": 300}]
        browser.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        browser.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        page.wait_shown(after=start)
        self.assertIn("Use our own viewer", page.text()[17])


class Packed(WebTest):
    def test_a_packed_page_shows_its_own_document(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="doxview-packed-"))
        self.addCleanup(shutil.rmtree, work)
        (work / "book.txt").write_text("\n   \n  The  Packed   Book \n\n\u2554\u2550\u2557 Chapter 1\n",
                                       encoding="utf-8")
        subprocess.run([PACK_TOOL, "--document", str(work / "book.txt"), "-o",
                        str(work / "manual.html"), str(PAGE)], check=True, capture_output=True)
        page = self.open((work / "manual.html").as_uri())
        # The first line with text, its runs of blanks made one, its ends trimmed.
        self.assertEqual(page.evaluate("document.title"), "The Packed Book")
        page.key("Enter")
        rows = page.text()
        self.assertEqual(rows[5].rstrip(), "  The  Packed   Book")
        self.assertEqual(rows[7].rstrip(), "\u2554\u2550\u2557 Chapter 1")
        self.assertTrue(rows[1].endswith("% Read 100 "))
        # The page asks for nothing outside itself.
        self.assertEqual(page.evaluate("document.querySelectorAll('script[src], link[href^=http]')"
                                       ".length"), 0)

    def test_the_publisher_names_the_title_and_a_repack_keeps_it(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="doxview-title-"))
        self.addCleanup(shutil.rmtree, work)
        subprocess.run([PACK_TOOL, "--title", "Fish & <Chips>", "-o", str(work / "titled.html"),
                        str(PAGE)], check=True, capture_output=True)
        (work / "bye.ans").write_bytes(b"\x1b[33mBye\r\n")
        subprocess.run([PACK_TOOL, "--closing-picture", str(work / "bye.ans"), "-o",
                        str(work / "again.html"), str(work / "titled.html")], check=True,
                       capture_output=True)
        for name in ("titled.html", "again.html"):
            page = self.open((work / name).as_uri())
            self.assertEqual(page.evaluate("document.title"), "Fish & <Chips>", name)

    def test_a_large_document_is_carried_as_a_stream_and_inflated_by_the_browser(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="doxview-large-"))
        self.addCleanup(shutil.rmtree, work)
        lines = ["Large Book"] + ["Line %05d of a document too large for one image." % n
                                  for n in range(1, 3001)]
        (work / "large.txt").write_text("\n".join(lines) + "\n", encoding="utf-8")
        subprocess.run([PACK_TOOL, "--document", str(work / "large.txt"), "-o",
                        str(work / "large.html"), str(PAGE)], check=True, capture_output=True)
        # Far smaller than its text: the stream is what the page carries.
        self.assertLess((work / "large.html").stat().st_size, PAGE.stat().st_size + 60000)
        page = self.open((work / "large.html").as_uri())
        page.browser.wait_for("document.title === 'Large Book'")
        page.key("Enter")
        self.assertEqual(page.text()[3].rstrip(), "Large Book")
        page.key("End")
        self.assertEqual(page.text()[24].rstrip(), lines[-1])
        self.assertTrue(page.text()[1].endswith("% Read 100 "))


if __name__ == "__main__":
    unittest.main()
