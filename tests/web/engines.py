"""The browser the web tests run in: headless Chromium, or Firefox ESR when
DOXVIEW_WEB_ENGINE says firefox. Both offer the tests the same calls."""

import os

from browser import Browser
from firefox import Firefox


def start_browser(**options):
    engine = os.environ.get("DOXVIEW_WEB_ENGINE", "chromium")
    return Firefox(**options) if engine == "firefox" else Browser(**options)
