#include "shell/start_chooser.h"

#include "console/console.h"
#include "shell/crunched_screen.h"
#include "shell/embedded_document.h"
#include "shell/plain_export.h"
#include "textwin/textwin.h"
#include "viewer/viewer.h"

namespace {

// Choice k is the label on screen row 18 + k, under a bar of 22 columns.
constexpr std::int16_t firstChoiceRow = 18;
constexpr std::int16_t barColumn = 28;
constexpr std::int16_t barWidth = 22;

void paintBar(std::int16_t choice, bool selected) {
  if (selected)
    paintCellAttributes(barColumn, firstChoiceRow + choice, 15, 1, barWidth);
  else
    paintCellAttributes(barColumn, firstChoiceRow + choice, 12, 0, barWidth);
}

// Enter picks; Up and Down both move the bar to the other row.
std::int16_t chooseAction() {
  std::int16_t choice = 0;
  std::int16_t shown = 0;
  for (;;) {
    if (shown != choice) {
      paintBar(shown, false);
      shown = choice;
    }
    paintBar(choice, true);
    const KeyCode key = readFilteredKey("\r", "HP", true);
    if (key == keyEnter) return choice;
    if (key == keyUp || key == keyDown) choice = static_cast<std::int16_t>(1 - choice);
  }
}

}  // namespace

void paintCellAttributes(std::int16_t column, std::int16_t row, std::int16_t fg, std::int16_t bg,
                         std::int16_t width) {
  const std::int16_t first = cellIndex(column, row);
  const auto attr = static_cast<TextAttr>(makeAttr(fg, bg));
  for (std::int16_t i = 0; i < width; ++i) videoCells.setAttr(first + i, attr);
}

void runStartChooser() {
  consoleSetWindow(1, 1, screenColumns, screenRows);
  consoleSetBackground(0);
  consoleClear();
  const CrunchedScreen picture = chooserScreen();
  decodeCrunchedScreen(picture.data, 0, picture.length);
  // A long document is made ready while the start screen is read, so that
  // neither the start screen nor the first page waits for it.
  makeDocumentReady();
  if (chooseAction() == 0)
    runViewer();
  else
    exportPlainText();
}
