"""The web reader's figures in headless Chromium and Firefox ESR: the size
of PAGE as sent and gzipped (gzip -9), and on MEASURED (PAGE packed with
the benchmark's document) the time from navigation to the start screen's
cells and to its first paint, the time from a key to the changed cells for
page down and line down on the grid and in a phone's reading layout,
median and most of 30 moves each, and the processor time the browser
spends in 5 seconds of idling on the viewer and on a start screen with
blinking cells (a picture packed in with PACK), each the median of the
runs. Run by bench/run.sh.

    web_page.py PAGE MEASURED PACK [runs]
"""

import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))

from browser import Browser  # noqa: E402
from firefox import Firefox  # noqa: E402
from page import ReaderPage  # noqa: E402

MOVES = 30
IDLE_SECONDS = 5
ENGINES = [("Chromium", Browser), ("Firefox", Firefox)]
# A phone in portrait: the reading layout.
PHONE = {"width": 390, "height": 844, "scale": 3, "mobile": True}

# The browser's own time of the page's first paint with text in it: the
# start screen, as the grid holds only blanks before.
FIRST_PAINT = """new Promise(done => new PerformanceObserver(list => {
  for (const entry of list.getEntries())
    if (entry.name === 'first-contentful-paint') done(entry.startTime);
}).observe({type: 'paint', buffered: true}))"""


def key_times(page, key, moves):
    """Milliseconds from each key's event to the cells it changed."""
    times = []
    for _ in range(moves):
        before = page.shows()
        page.key(key)
        key_at = page.evaluate("window.keyTimes[window.keyTimes.length - 1]")
        shown_at = page.evaluate("window.doxview.shows[%d].time" % before)
        times.append(shown_at - key_at)
    return times


def processor_seconds(group):
    """The processor time of every process in a process group so far."""
    ticks = 0
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            fields = pathlib.Path("/proc", entry, "stat").read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[2]) == group:
            ticks += int(fields[11]) + int(fields[12])
    return ticks / os.sysconf("SC_CLK_TCK")


def idle_ms(browser, page):
    """Milliseconds of processor time in IDLE_SECONDS of a page left alone."""
    time.sleep(0.5)
    before = processor_seconds(browser.process.pid)
    time.sleep(IDLE_SECONDS)
    return (processor_seconds(browser.process.pid) - before) * 1000


def blinking_page(pack, page, directory):
    picture = pathlib.Path(directory, "blink.ans")
    picture.write_bytes(b"\x1b[0;37;40m  Steady \x1b[5;31mBlinking\x1b[0m\r\n")
    out = pathlib.Path(directory, "blink.html")
    subprocess.run([pack, "--chooser-picture", str(picture), "-o", str(out), str(page)],
                   check=True, capture_output=True)
    return out


def measure(engine, measured, blinking, runs):
    starts, paints, idle, idle_blinking = [], [], [], []
    moves = {layout: ([], []) for layout in ("grid", "reading layout")}
    with engine() as browser:
        for _ in range(runs):
            for layout, options in [("grid", {}), ("reading layout", PHONE)]:
                page = ReaderPage(browser, measured.as_uri(), **options)
                if layout == "grid":
                    starts.append(page.evaluate("window.doxview.shows[0].time"))
                    paints.append(page.evaluate(FIRST_PAINT, await_promise=True))
                page.evaluate("window.keyTimes = []; addEventListener('keydown',"
                              " e => window.keyTimes.push(e.timeStamp), true)")
                page.key("Enter")
                pages, lines = moves[layout]
                pages.append(key_times(page, "PageDown", MOVES // 2) +
                             key_times(page, "PageUp", MOVES - MOVES // 2))
                for _ in range(10):
                    page.key("PageDown")  # the middle
                lines.append(key_times(page, "ArrowDown", MOVES // 2) +
                             key_times(page, "ArrowUp", MOVES - MOVES // 2))
                page.close()
            # Idle in every run: on a shared machine one 5 s sample in
            # ticks of 10 ms is mostly noise.
            page = ReaderPage(browser, measured.as_uri())
            page.key("Enter")
            idle.append(idle_ms(browser, page))
            page.close()
            page = ReaderPage(browser, blinking.as_uri())
            idle_blinking.append(idle_ms(browser, page))
            page.close()
    median = statistics.median
    figures = [median(starts), median(paints)]
    for layout in moves:
        pages, lines = moves[layout]
        figures += [median(median(run) for run in pages), median(max(run) for run in pages),
                    median(median(run) for run in lines), median(max(run) for run in lines)]
    return figures + [median(idle), median(idle_blinking)]


def main():
    page = pathlib.Path(sys.argv[1])
    data = page.read_bytes()
    measured = pathlib.Path(sys.argv[2]).resolve()
    pack = sys.argv[3]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    gzipped = subprocess.run(["gzip", "-9", "-c"], input=data, capture_output=True,
                             check=True).stdout
    with tempfile.TemporaryDirectory(prefix="doxview-bench-") as work:
        blinking = blinking_page(pack, page, work)
        columns = [measure(engine, measured, blinking, runs) for _, engine in ENGINES]
    names = ["start screen: ms from navigation to its cells on the page",
             "start screen: ms from navigation to its first paint"]
    for layout in ("grid", "reading layout"):
        names += ["%s, page down/up: ms from key to cells changed, median" % layout,
                  "%s, page down/up: ms from key to cells changed, most" % layout,
                  "%s, line down/up: ms from key to cells changed, median" % layout,
                  "%s, line down/up: ms from key to cells changed, most" % layout]
    names += ["idle %d s on the viewer: ms of processor time" % IDLE_SECONDS,
              "idle %d s with blinking cells: ms of processor time" % IDLE_SECONDS]
    print("| figure | %s |" % " | ".join(name for name, _ in ENGINES))
    print("|---|%s" % ("---:|" * len(ENGINES)))
    print("| page: bytes | %s |" % " | ".join([str(len(data))] * len(ENGINES)))
    print("| page gzipped (-9): bytes | %s |" % " | ".join([str(len(gzipped))] * len(ENGINES)))
    for number, name in enumerate(names):
        print("| %s | %s |" % (name, " | ".join("%.2f" % column[number] for column in columns)))


if __name__ == "__main__":
    main()
