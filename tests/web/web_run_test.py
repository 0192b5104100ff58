"""The web reader in headless Chromium, screen for screen beside the Linux
reader in a pseudo-terminal: the start screen, the chooser, the viewer, the
search, the export, printing, the end, and a packed page.

Each group of tests shares one browser, which the group ends whatever
happens; each test opens the page in a tab of its own.
"""

import base64
import functools
import http.server
import json
import os
import pathlib
import re
import shutil
import subprocess
import tempfile
import threading
import unittest

from engines import start_browser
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
    browser = start_browser()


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
        self.addCleanup(self.assertNoScriptErrors, browser.mark())

    def open(self, url=None, **options):
        page = ReaderPage(browser, url or PAGE.as_uri(), **options)
        self.addCleanup(page.close)
        return page

    def assertNoScriptErrors(self, first):
        """Nothing the pages' scripts threw went unhandled, the program's end
        included."""
        self.assertEqual(browser.script_errors(first), [])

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
        url = "http://127.0.0.1:%d/%s" % (server.server_address[1], PAGE.name)
        page = self.open(url, network=True)
        self.assertSameScreen(page, terminal_screens([])[0], "start screen over HTTP")
        asked = browser.requests()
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
        browser.allow_downloads(downloads)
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
        sheets = page.evaluate("window.printed")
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
        sheets = page.evaluate("window.printed")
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
        self.assertIsNone(page.evaluate("window.printed"))

    def printed_pdf(self, page):
        """The page as the browser's print prints it, as text, and where
        its first word stands on the first sheet, in points from the top."""
        work = pathlib.Path(tempfile.mkdtemp(prefix="doxview-pdf-"))
        self.addCleanup(shutil.rmtree, work)
        (work / "page.pdf").write_bytes(browser.print_pdf())
        text = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", str(work / "page.pdf"), "-"],
                              capture_output=True, text=True, check=True).stdout
        boxes = subprocess.run(["pdftotext", "-bbox", "-f", "1", "-l", "1", str(work / "page.pdf"),
                                "-"], capture_output=True, text=True, check=True).stdout
        first_top = float(re.search(r'<word xMin="[\d.]+" yMin="([\d.]+)"', boxes).group(1))
        return text, first_top

    def assertPrintsTheDocument(self, page, what):
        text, first_top = self.printed_pdf(page)
        words = lambda lines: [" ".join(line.split()) for line in lines if line.strip()]
        document = DOCUMENT.read_text(encoding="utf-8").splitlines()
        self.assertEqual(words(text.replace("\f", "\n").splitlines()), words(document), what)
        self.assertLess(first_top, 72, what + ": the first line at the top of the sheet")

    def test_the_browsers_own_print_prints_the_document_from_the_top(self):
        page = self.open()
        self.assertPrintsTheDocument(page, "the start screen")
        page.key("Enter")
        page.key("PageDown")
        self.assertPrintsTheDocument(page, "the viewer")
        before = page.shows()
        page.evaluate("for (const init of [{key: 'F2'}, {key: 'x', ctrlKey: true}])"
                      " dispatchEvent(new KeyboardEvent('keydown', init));")
        page.settle(before)
        self.assertEqual(len(page.evaluate("window.printed")[0].splitlines()), 1)
        self.assertPrintsTheDocument(page, "after a print stopped after its first line")

    def test_printout_shows_only_when_printed(self):
        page = self.open()
        shown = page.evaluate("getComputedStyle(document.getElementById('printout')).display")
        self.assertEqual(shown, "none")
        if browser.engine != "chromium":
            self.skipTest("only Chromium emulates print media on the screen; the printout's"
                          " test prints")
        browser.emulate_print(True)
        try:
            self.assertEqual(page.evaluate(
                "getComputedStyle(document.getElementById('reader')).display"), "none")
        finally:
            browser.emulate_print(False)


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
        browser.touch("start", 300, 300)
        browser.touch("end")
        page.wait_shown(after=start)
        self.assertIn("Use our own viewer", page.text()[17])


class Touch(WebTest):
    """Every action by a finger alone, as on a phone."""

    def test_a_tap_on_a_choice_chooses_it(self):
        for row, key, shown in [(17, "Enter", "viewer"), (18, "ArrowDown", "export")]:
            page = self.open()
            terminal = terminal_screens([key, "Enter"] if key != "Enter" else ["Enter"])
            page.tap(*page.place_of(row, page.text()[row].strip()[:6]))
            self.assertSameScreen(page, terminal[-1], "a tap on the " + shown)

    def test_the_labels_a_tap_acts_on_are_marked(self):
        page = self.open()
        page.key("Enter")
        marked = page.evaluate("window.doxview.cells.slice(80, 160)"
                               ".map(c => c.classList.contains('tap') ? c.textContent : ' ').join('')")
        self.assertEqual(marked.split(), ["ESC", "F1", "F2", "\u2191", "\u2193", "PgUp", "PgDn",
                                          "Home", "End"])

    def test_a_drag_moves_the_lines_the_finger_moved_in_one_move_or_many(self):
        for steps in [1, 30]:
            page = self.open()
            page.tap_text(17, "Use our own viewer")
            first = page.text()
            height = page.row_height()
            page.drag(600, 600 - 10.4 * height, steps=steps)
            self.assertEqual(page.text()[3:15], first[13:25], "in %d moves" % steps)

    def test_a_flick_goes_on_after_the_finger_has_left_and_a_tap_stops_it(self):
        page = self.open()
        page.tap_text(17, "Use our own viewer")
        first = page.text()
        height = page.row_height()
        page.flick(600, 600 - 3 * height)
        # Further than the finger went: the document rows show none of the
        # moves of up to the three lines the finger went (a row's text alone
        # cannot tell, as blank lines recur).
        shown = page.text()
        for lines in range(4):
            self.assertNotEqual(shown[3:25 - lines], first[3 + lines:25], "%d lines" % lines)
        page.flick(600, 600 - 3 * height, stop_after=0.05)
        self.assertTrue(page.evaluate("window.doxview.fling.frame === null"))

    def test_the_wheel_moves_by_its_delta(self):
        page = self.open()
        page.key("Enter")
        first = page.text()
        for delta, mode, lines in [(3, 1, 3), (2.5 * page.row_height(), 0, 2), (1, 0, 1)]:
            before = page.text()
            page.evaluate("dispatchEvent(new WheelEvent('wheel', {deltaY: %r, deltaMode: %d,"
                          " cancelable: true}))" % (delta, mode))
            page.settle(page.shows() - 1)
            self.assertEqual(page.text()[3:25 - lines], before[3 + lines:25], (delta, mode))
        page.evaluate("dispatchEvent(new WheelEvent('wheel', {deltaY: 1, deltaMode: 2}))")
        page.settle(page.shows() - 1)
        page.evaluate("dispatchEvent(new WheelEvent('wheel', {deltaY: -1, deltaMode: 2}))")
        page.settle(page.shows() - 1)
        self.assertEqual(page.text()[3], first[3 + 6])

    def test_search_by_the_on_screen_keyboard_with_hits_then_print_leave_and_restart(self):
        keys = ["Enter", "F1", "P", "r", "i", "n", "T", "e", "r", "Enter", "Enter", " ", "Escape",
                "Escape", "q"]
        terminal = terminal_screens(keys)
        page = self.open()
        page.tap_text(17, "Use our own viewer")
        page.tap_text(1, "Search")
        self.assertEqual(page.evaluate("document.activeElement.id"), "typing")
        page.insert_text("PrinTex")
        page.key("Backspace")
        page.insert_text("r")
        page.key("Enter")
        self.assertSameScreen(page, terminal[10], "the question")
        page.tap_text(14, "NO")
        self.assertSameScreen(page, terminal[11], "a page of hits")
        page.tap_text(1, "Space bar")
        self.assertSameScreen(page, terminal[12], "the next hit")
        page.tap_text(1, "ESC")
        self.assertSameScreen(page, terminal[13], "the search ended")
        self.assertNotEqual(page.evaluate("document.activeElement.id"), "typing")
        page.tap_text(1, "Print F2")
        self.assertEqual(page.evaluate("window.printCalls"), 1)
        page.tap_text(1, "Quit ESC")
        self.assertSameScreen(page, terminal[14], "the closing picture")
        page.tap(10, 10, settle=False)
        page.browser.wait_for("!window.doxview.running")
        self.assertSameScreen(page, terminal[15], "the thank-you line")
        start = page.shows()
        page.tap(300, 300, settle=False)
        page.wait_shown(after=start)
        self.assertIn("Use our own viewer", page.text()[17])


class Reading(WebTest):
    """The screen as text: for screen readers, for a selection and a copy."""

    def accessible_text(self):
        """The text of the page's main part in the accessibility tree, a
        string a row."""
        if browser.engine != "chromium":
            self.skipTest("Firefox offers its accessibility tree to no remote protocol")
        nodes = browser.accessibility_tree()
        by_id = {node["nodeId"]: node for node in nodes}
        main = next(node for node in nodes if node.get("role", {}).get("value") == "main")
        texts = []

        def walk(node):
            if node.get("role", {}).get("value") == "StaticText":
                texts.append(node["name"]["value"])
                return
            for child in node.get("childIds", []):
                if child in by_id:
                    walk(by_id[child])
        walk(main)
        return texts

    def test_the_accessibility_tree_holds_the_rows_as_the_screen_shows_them(self):
        page = self.open()
        for key in ["Enter", "PageDown", "ArrowDown", "F1"]:
            page.key(key)
            self.assertEqual(self.accessible_text(), page.text(), "after " + key)
        self.assertIn("\u2502Search F1\u2502", self.accessible_text()[1])
        self.assertEqual(page.evaluate("document.documentElement.lang"), "en")

    def test_the_live_region_says_the_new_page_and_the_dialogs_question(self):
        page = self.open()
        page.key("Enter")
        said = "document.getElementById('said').textContent"
        self.assertEqual(page.evaluate("document.getElementById('said').getAttribute('aria-live')"),
                         "polite")
        page.key("PageDown")
        rows = [row.strip() for row in page.text()[3:] if row.strip()]
        self.assertTrue(page.evaluate(said).startswith(rows[0]), page.evaluate(said))
        for _ in range(10):  # a line step says the line come up, once it has words
            page.key("ArrowDown")
            if page.text()[24].strip():
                break
        self.assertEqual(page.evaluate(said), " ".join(page.text()[24].split()))
        page.key("F1")
        self.assertTrue(page.evaluate(said).startswith("Enter text string to search for:"))
        page.type("zzzz")
        page.key("Enter")
        page.key("Enter", settle=False)
        page.browser.wait_for("%s.includes('End of Search!')" % said)

    def test_a_selection_of_rows_copies_their_text(self):
        page = self.open()
        page.key("Enter")
        copied = page.evaluate("""(() => {
            const rows = document.getElementById('text').children, range = document.createRange();
            range.setStart(rows[4].firstChild, 2);
            range.setEnd(rows[6].firstChild, 30);
            getSelection().removeAllRanges();
            getSelection().addRange(range);
            return getSelection().toString();
        })()""")
        text = page.text()
        self.assertEqual(copied, "\n".join([text[4][2:], text[5], text[6][:30]]))


class Finish(WebTest):
    """Cells on whole device pixels, a minimum font size, blinking."""

    SCREENS = [(1280, 800, 1, False), (1920, 1080, 1, False), (1280, 800, 2, False),
               (390, 844, 3, True), (844, 390, 3, True), (820, 1180, 2, True)]

    def test_block_glyphs_join_without_seams_and_every_row_is_as_long(self):
        for width, height, scale, mobile in self.SCREENS:
            what = "%dx%d at %d" % (width, height, scale)
            page = self.open(width=width, height=height, scale=scale, mobile=mobile)
            page.key("Enter")
            if page.evaluate("document.documentElement.classList.contains('reading')"):
                page = self.open(width=width, height=height, scale=scale, mobile=mobile)
                what += ", the start screen"  # the viewer is in the reading layout
            edges = page.evaluate("window.doxview.cells.filter((c, i) => i % 80 === 0 || i % 80 === 79)"
                                  ".map(c => { const r = c.getBoundingClientRect(); "
                                  "return [r.left, r.right, r.top, r.height]; })")
            lefts, rights = {e[0] for e in edges[0::2]}, {e[1] for e in edges[1::2]}
            self.assertEqual(len(lefts), 1, what)
            self.assertEqual(len(rights), 1, what)  # rows beyond ASCII as long as the others
            for x in list(lefts) + list(rights):
                self.assertEqual(x * scale, int(x * scale), what)
            # Across the longest run of one block glyph in one colour, where
            # the glyph fills its cells.
            cells = page.cells()
            runs = []
            for row, text in enumerate(cells["rows"]):
                for found in re.finditer(r"(\u2588+|\u2580+|\u2584+)", text):
                    attrs = cells["attrs"][row * 80 + found.start():row * 80 + found.end()]
                    if len(set(attrs)) == 1:
                        runs.append((found.end() - found.start(), row, found.start(), found.group()[0]))
            length, row, column, glyph = max(runs)
            self.assertGreaterEqual(length, 4, what)
            cell = (rights.pop() - lefts.pop()) / 80
            left = edges[0][0] + column * cell
            depth = {"\u2588": 0.5, "\u2580": 0.25, "\u2584": 0.75}[glyph]
            shot = browser.pixels(0, edges[row * 2][2] + edges[0][3] * depth, width, 1)
            colours = {shot.pixel(x, 0)
                       for x in range(int(left * scale) + 1, int((left + length * cell) * scale) - 1)}
            self.assertEqual(len(colours), 1, "%s: %r" % (what, colours))

    def test_a_minimum_font_size_leaves_the_grid_in_the_window_with_rows_apart(self):
        for minimum in [12, 16]:
            with start_browser(minimum_font_size=minimum) as own:
                for width, height in [(390, 844), (844, 390), (1280, 720)]:
                    page = ReaderPage(own, PAGE.as_uri(), width=width, height=height, mobile=True)
                    page.key("Enter")
                    # The browser holds to it: ten digits set at 6 pixels are as
                    # wide as at the minimum.
                    self.assertGreaterEqual(page.evaluate("""(() => {
                        const probe = document.createElement('span');
                        probe.style.font = '6px monospace';
                        probe.textContent = '0123456789';
                        document.body.appendChild(probe);
                        const width = probe.getBoundingClientRect().width;
                        probe.remove();
                        return width; })()"""), 10 * 0.5 * minimum)
                    rows = page.evaluate("[...document.getElementById('screen').children].map(r => {"
                                         " const b = r.getBoundingClientRect();"
                                         " return [b.left, b.right, b.top, b.bottom]; })"
                                         ".filter(b => b[3] > b[2])")
                    for before, after in zip(rows, rows[1:]):
                        self.assertLessEqual(before[3], after[2] + 0.01)  # Firefox's rounding
                    self.assertGreaterEqual(min(r[0] for r in rows), 0)
                    self.assertLessEqual(max(r[1] for r in rows), width)
                    self.assertLessEqual(page.evaluate("document.documentElement.scrollWidth"), width)
                    if not page.evaluate("document.documentElement.classList.contains('reading')"):
                        self.assertLessEqual(rows[-1][3], height)
                    page.close()

    def blinking_page(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="doxview-blink-"))
        self.addCleanup(shutil.rmtree, work)
        (work / "blink.ans").write_bytes(b"\x1b[0;37;40m  Steady \x1b[5;31mBlinking\x1b[0m\r\n")
        subprocess.run([PACK_TOOL, "--chooser-picture", str(work / "blink.ans"), "-o",
                        str(work / "blink.html"), str(PAGE)], check=True, capture_output=True)
        return (work / "blink.html").as_uri()

    def blinks_seen(self, page):
        """How often the blinking cells changed their look in 1.2 seconds."""
        return page.evaluate("""new Promise(done => {
            const cell = window.doxview.cells[10];
            let seen = 0, last = getComputedStyle(cell).color;
            const look = setInterval(() => {
              const now = getComputedStyle(cell).color;
              if (now !== last) ++seen;
              last = now;
            }, 50);
            setTimeout(() => { clearInterval(look); done(seen); }, 1200);
        })""", await_promise=True)

    def test_blinking_cells_blink_by_one_timer_and_are_steady_when_asked(self):
        url = self.blinking_page()
        page = self.open(url)
        self.assertEqual(page.text()[0][:18], "  Steady Blinking ")
        self.assertGreaterEqual(self.blinks_seen(page), 2)
        page.key("Enter")  # the viewer has no blinking cell: no timer
        self.assertIsNone(page.evaluate("window.doxview.blinker"))
        # A user who has asked the system for reduced motion.
        with start_browser(reduced_motion=True) as still:
            page = ReaderPage(still, url)
            self.assertEqual(self.blinks_seen(page), 0)
            self.assertNotEqual(page.evaluate("getComputedStyle(window.doxview.cells[10]).color"),
                                "rgba(0, 0, 0, 0)")


class Phone(WebTest):
    """The reading layout of a phone in portrait, and its turn to landscape."""

    def open_phone(self, width=390, height=844):
        return self.open(width=width, height=height, scale=3, mobile=True)

    def assertReadable(self, page, what):
        """Nothing wider than the window; the text at least 12 pixels."""
        found = page.evaluate("""(() => {
            // The rows' text for screen readers is clipped to nothing here;
            // blanks that end a wrapped line hang past it unseen.
            const shown = [...document.querySelectorAll('#reader *:not(#text, #text *)')].filter(e => {
              const b = e.getBoundingClientRect();
              return b.width > 0 && b.height > 0 && (e.children.length || e.textContent.trim()); });
            const texts = shown.filter(e => [...e.childNodes].some(n => n.nodeType === 3 &&
                                                                   n.textContent.trim()));
            return {right: Math.max(...shown.map(e => e.getBoundingClientRect().right)),
                    scroll: document.documentElement.scrollWidth,
                    smallest: Math.min(...texts.map(e => parseFloat(getComputedStyle(e).fontSize)))};
        })()""")
        self.assertLessEqual(found["right"], 390, what)
        self.assertLessEqual(found["scroll"], 390, what)
        self.assertGreaterEqual(found["smallest"], 12, what)

    def reading(self, page):
        return page.evaluate("document.documentElement.classList.contains('reading')")

    def tap_button(self, page, text, settle=True):
        x, y = page.evaluate("""(() => {
            const button = [...document.querySelectorAll('#bar button, #choices button')]
                .find(b => b.textContent === %s);
            const box = button.getBoundingClientRect();
            return [box.left + box.width / 2, box.top + box.height / 2];
        })()""" % json.dumps(text))
        page.tap(x, y, settle)

    def test_every_screen_in_portrait_reads_at_12_pixels_and_fits_the_width(self):
        terminal = terminal_screens(["Enter", "PageDown", "F1", "P", "r", "i", "n", "T", "e", "r",
                                     "Enter", "Enter"])
        page = self.open_phone()
        self.assertFalse(self.reading(page))  # a picture, fitted to the width
        choices = page.evaluate("[...document.querySelectorAll('#choices button')]"
                                ".map(b => b.textContent)")
        self.assertEqual(len(choices), 2)
        self.assertIn("viewer", choices[0])
        self.tap_button(page, choices[0])
        self.assertTrue(self.reading(page))
        self.assertReadable(page, "the viewer")
        heights = page.evaluate("[...document.querySelectorAll('#bar button')]"
                                ".map(b => b.getBoundingClientRect().height)")
        self.assertGreaterEqual(min(heights), 44)
        self.tap_button(page, "PgDn")
        self.assertSameScreen(page, terminal[2], "a page down by its button")
        self.tap_button(page, "Search F1")
        self.assertFalse(page.evaluate("document.getElementById('box').hidden"))
        self.assertReadable(page, "the search dialog")
        self.assertIn("Enter text string to search for:",
                      page.evaluate("document.getElementById('box').textContent"))
        page.insert_text("PrinTer")
        page.key("Enter")
        x, y = page.evaluate("""(() => {
            const no = [...document.querySelectorAll('#box span')].find(s => s.textContent === 'N');
            const box = no.getBoundingClientRect();
            return [box.left + box.width / 2, box.top + box.height / 2];
        })()""")
        page.tap(x, y)
        self.assertSameScreen(page, terminal[12], "a page of hits")
        self.assertReadable(page, "a page of hits")
        self.assertTrue(page.evaluate("document.getElementById('box').hidden"))

    def test_turning_the_phone_switches_the_layout_and_keeps_the_place(self):
        # A large phone, whose landscape has room for the grid's 12 pixels.
        page = self.open_phone(430, 932)
        page.key("Enter")
        page.key("PageDown")
        page.key("ArrowDown")
        shown = page.text()
        for width, height, reading in [(932, 430, False), (430, 932, True)]:
            browser.set_viewport(width, height, 3, True)
            page.browser.wait_for("document.documentElement.classList.contains('reading') === %s"
                                  % json.dumps(reading))
            self.assertEqual(page.text(), shown)
        page.key("ArrowDown")
        self.assertEqual(page.text()[3:24], shown[4:25])


class Budget(unittest.TestCase):
    """What every reader's browser fetches, with the built-in manual."""

    BUILT_IN = pathlib.Path(__file__).resolve().parents[2] / "data" / "manual.txt"

    def test_the_page_stays_within_its_bytes_and_its_gzipped_bytes(self):
        if DOCUMENT.resolve() != self.BUILT_IN:
            self.skipTest("the page carries another document than the built-in manual")
        page = PAGE.read_bytes()
        gzipped = subprocess.run(["gzip", "-9", "-c"], input=page, capture_output=True,
                                 check=True).stdout
        self.assertLessEqual(len(page), 200000)
        self.assertLessEqual(len(gzipped), 65536)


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


class Damaged(WebTest):
    """A page whose document area was damaged after it was packed ends at
    once with the Linux reader's notice, never a blank or frozen tab."""

    AREA = re.compile(r'(<script type="application/x-doxview-area" id="documentImage">)([^<]*)(<)')

    @staticmethod
    def damaged(area, at, value):
        """The area's bytes with `value` written at `at`: 20 is the length
        field, 24 the image's first byte."""
        return area[:at] + value + area[at + len(value):]

    def open_damaged(self, change):
        work = pathlib.Path(tempfile.mkdtemp(prefix="doxview-damaged-"))
        self.addCleanup(shutil.rmtree, work)
        page = PAGE.read_text(encoding="utf-8")
        match = self.AREA.search(page)
        self.assertIsNotNone(match)
        text = change(base64.b64decode(match.group(2)))
        damaged = work / "damaged.html"
        damaged.write_text(page[:match.start(2)] + text + page[match.end(2):], encoding="utf-8")
        self.addCleanup(browser.close_tab, browser.open_tab())
        browser.navigate(damaged.as_uri())
        browser.wait_for("window.doxview && !window.doxview.running")

    def test_each_damage_ends_with_the_notice(self):
        cases = {
            "not base64": lambda area: "!!" + base64.b64encode(area).decode(),
            "line count 32768": lambda area: base64.b64encode(
                self.damaged(area, 28, b"\x00\x80")).decode(),
            "table offset past the image": lambda area: base64.b64encode(
                self.damaged(area, 24, b"\xf0\xff")).decode(),
            "length 0xFFFFFFFF": lambda area: base64.b64encode(
                self.damaged(area, 20, b"\xff\xff\xff\xff")).decode(),
            "length past the data": lambda area: base64.b64encode(
                self.damaged(area, 20, b"\x01\x00\x01\x00")).decode(),
            "cut in half": lambda area: base64.b64encode(area[:len(area) // 2]).decode(),
        }
        for what, change in cases.items():
            with self.subTest(what):
                self.open_damaged(change)
                self.assertEqual(browser.evaluate("window.doxview.status"), 255)
                self.assertEqual(browser.evaluate("document.getElementById('notice').textContent"),
                                 "ERROR: The document in this reader is damaged!\n"
                                 "The reader has ended. Press a key or tap to start it again.")


if __name__ == "__main__":
    unittest.main()
