"""The web reader's figures in headless Chromium: the size of PAGE as sent
and gzipped, and on MEASURED (PAGE packed with the benchmark's document)
the time from navigation to the start screen's cells on the page and the
time from a key to the changed cells on the page for page down and line
down, median and most of 30 moves each. Run by bench/run.sh.

    web_page.py PAGE MEASURED [runs]
"""

import gzip
import pathlib
import statistics
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))

from browser import Browser  # noqa: E402
from page import ReaderPage  # noqa: E402

MOVES = 30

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


def main():
    data = pathlib.Path(sys.argv[1]).read_bytes()
    measured = pathlib.Path(sys.argv[2]).resolve()
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    print("| figure | web reader |")
    print("|---|---:|")
    print("| page: bytes | %d |" % len(data))
    print("| page gzipped (-9): bytes | %d |" % len(gzip.compress(data, 9)))
    starts, paints, pages, lines = [], [], [], []
    with Browser() as browser:
        for _ in range(runs):
            page = ReaderPage(browser, measured.as_uri())
            starts.append(page.evaluate("window.doxview.shows[0].time"))
            paints.append(page.evaluate(FIRST_PAINT, await_promise=True))
            page.evaluate("window.keyTimes = []; addEventListener('keydown',"
                          " e => window.keyTimes.push(e.timeStamp), true)")
            page.key("Enter")
            pages.append(key_times(page, "PageDown", MOVES // 2) +
                         key_times(page, "PageUp", MOVES - MOVES // 2))
            for _ in range(10):
                page.key("PageDown")  # the middle
            lines.append(key_times(page, "ArrowDown", MOVES // 2) +
                         key_times(page, "ArrowUp", MOVES - MOVES // 2))
            page.close()
    median = statistics.median
    print("| start screen: ms from navigation to its cells on the page | %.1f |" % median(starts))
    print("| start screen: ms from navigation to its first paint | %.1f |" % median(paints))
    print("| page down/up: ms from key to cells changed, median | %.2f |"
          % median(median(run) for run in pages))
    print("| page down/up: ms from key to cells changed, most | %.2f |"
          % median(max(run) for run in pages))
    print("| line down/up: ms from key to cells changed, median | %.2f |"
          % median(median(run) for run in lines))
    print("| line down/up: ms from key to cells changed, most | %.2f |"
          % median(max(run) for run in lines))


if __name__ == "__main__":
    main()
