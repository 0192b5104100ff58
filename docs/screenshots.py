"""Takes the README's pictures of the web reader from the real page in
headless Chromium: the start screen, the viewer with the hits of a search,
and the closing picture. Run it again whenever the screens change:

    /usr/bin/python3 docs/screenshots.py build-web/doxview.html
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))

from browser import Browser  # noqa: E402
from page import ReaderPage  # noqa: E402

DOCS = pathlib.Path(__file__).resolve().parent
SIZE = {"width": 960, "height": 560}


def main():
    page_file = pathlib.Path(sys.argv[1]).resolve()
    with Browser() as browser:
        page = ReaderPage(browser, page_file.as_uri(), **SIZE)
        browser.screenshot(str(DOCS / "web-start.png"))
        page.key("Enter")
        page.key("F1")
        page.type("printer")
        page.key("Enter")
        page.key("Enter")  # the case ignored
        browser.screenshot(str(DOCS / "web-search.png"))
        page.key("Escape")
        page.key("Escape")
        browser.screenshot(str(DOCS / "web-closing.png"))


if __name__ == "__main__":
    main()
