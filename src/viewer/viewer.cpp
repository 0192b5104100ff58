// The paging viewer: the page of 22 document rows under the status bar, the
// moves by line and by page, and the percentage read.
#include "viewer/viewer.h"

#include "common/document.h"
#include "textwin/textwin.h"
#include "viewer/mouse.h"
#include "viewer/printing.h"
#include "viewer/search.h"
#include "viewer/status_texts.h"
#include "viewer/view_windows.h"
#include "viewer/viewer_input.h"

std::int16_t topLine = 0;

namespace {

constexpr std::int16_t blank = 32;
constexpr std::int16_t lineWidth = 80;
// The document rows on the screen: docWindow rows 1 to 22.
constexpr int pageLeft = 1, pageRight = 80, pageTop = 4, pageBottom = 25;
// The mouse slowed down so that a hand's movement gives single line steps.
constexpr std::int16_t mouseSpeed = 15, mouseThreshold = 15;

void writeLine(std::int16_t line, std::int16_t row) {
  writePadded(docWindow, documentLine(line), 1, row, lineWidth, blank);
}

std::int16_t lastLineOnScreen() { return static_cast<std::int16_t>(topLine + visibleRows - 1); }

bool always() { return true; }
bool belowFirstLine() { return topLine > 0; }
bool lastLineBelowPage() { return lastLineOnScreen() < lastLine; }

// How far the last line on screen is towards the last line of the document.
// A document of one line has no distance to go: its only line is the last,
// and 0/0 would show as "nan".
double percentRead() {
  if (lastLine == 0) return 100.0;
  const float reached = static_cast<float>(lastLineOnScreen()) * 100.0f;
  return reached / static_cast<float>(lastLine);
}

void writeStatusText() { writeColourCoded(statusWindow, viewerStatusText, 1, 1); }

void startViewer() {
  topLine = 0;
  openPanel(statusWindow, 0);
  writeStatusText();
  drawPage(topLine);
  if (detectMouse() != 0) {
    mousePresent = 1;
    setMouseSensitivity(mouseSpeed, mouseThreshold);
  }
}

void goHome() {
  topLine = 0;
  drawPage(topLine);
}

void goEnd() {
  topLine = static_cast<std::int16_t>(lastLine - visibleRows + 1);
  drawPage(topLine);
}

void search() {
  runSearch();
  writeStatusText();
  drawPage(topLine);
}

struct ViewerKey {
  KeyCode key;
  bool (*allowed)();
  void (*action)();
};

// A move that cannot be made does nothing at all: no redraw, no sound.
constexpr ViewerKey viewerKeys[] = {
    {keyF1, always, search},
    {keyF2, always, printDocument},  // its own panels put back what they cover
    {keyHome, belowFirstLine, goHome},
    {keyUp, belowFirstLine, scrollLineUp},
    {keyPgUp, belowFirstLine, pageUp},
    {keyEnd, lastLineBelowPage, goEnd},
    {keyDown, lastLineBelowPage, scrollLineDown},
    {keyPgDn, lastLineBelowPage, pageDown},
};

void dispatch(KeyCode key) {
  for (const ViewerKey& entry : viewerKeys)
    if (entry.key == key && entry.allowed()) entry.action();
}

}  // namespace

void runViewer() {
  startViewer();
  for (;;) {
    showPercentage(percentRead());
    const KeyCode key = readViewerKey();
    if (key == keyEsc) return;
    dispatch(key);
  }
}

// Below a short document the rows are written blank in the page's colours,
// so that nothing of the screen before the viewer stays under it.
void drawPage(std::int16_t start) {
  for (std::int16_t k = 0; k < visibleRows; ++k)
    writeLine(static_cast<std::int16_t>(start + k), static_cast<std::int16_t>(k + 1));
  for (std::int16_t row = static_cast<std::int16_t>(visibleRows + 1); row <= pageRows; ++row)
    writePadded(docWindow, "", 1, row, lineWidth, blank);
}

// A line step moves the 21 rows that stay on screen as one block and writes
// only the row that comes into view.
void scrollLineDown() {
  ++topLine;
  consoleMoveRect(pageLeft, pageTop + 1, pageRight, pageBottom, pageLeft, pageTop);
  writeLine(lastLineOnScreen(), visibleRows);
}

void scrollLineUp() {
  --topLine;
  consoleMoveRect(pageLeft, pageTop, pageRight, pageBottom - 1, pageLeft, pageTop + 1);
  writeLine(topLine, 1);
}

void pageDown() {
  topLine = pageAfter(topLine);
  drawPage(topLine);
}

// A full page on, or the last page, with the last line in its last row,
// when a full page would reach the last line. PgDn only moves in a
// document longer than one page, where the last page starts 21 lines
// before the last line; the search also steps on through a shorter one,
// whose only page it finds again.
std::int16_t pageAfter(std::int16_t start) {
  if (start + 2 * visibleRows - 1 < lastLine) return static_cast<std::int16_t>(start + visibleRows);
  return static_cast<std::int16_t>(lastLine - visibleRows + 1);
}

void pageUp() {
  if (topLine - visibleRows > 0)
    topLine = static_cast<std::int16_t>(topLine - visibleRows);
  else
    topLine = 0;
  drawPage(topLine);
}

void showPercentage(double value) {
  moveCursor(statusWindow, 77, 1);
  consoleSetAttr(static_cast<TextAttr>(makeAttr(0, 7)));
  consoleWriteFormatted("%3.0f", value);
}
