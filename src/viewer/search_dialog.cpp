// The search dialog: the text to search for and whether case counts.
#include <cstring>

#include "textwin/heap.h"
#include "viewer/search.h"

TextWindow* searchWindow = nullptr;

namespace {

constexpr std::int16_t fieldColumn = 5, fieldRow = 2, fieldWidth = 32;
constexpr std::int16_t yesNoColumn = 16, yesNoRow = 5;
constexpr std::int16_t chosenFg = 14, chosenBg = 1;  // yellow on blue
constexpr std::int16_t fieldBlue = 1;
constexpr std::int16_t lightShade = 176;
constexpr char nonBlankKeys[] = "!..~";

// Without memory for the dialog there is no search; the viewer goes on.
bool openDialog() {
  searchWindow = createWindow(nullptr, 0, 10, 40, 5, 0, 7, 0, 0);
  if (searchWindow == nullptr) return false;
  openPanel(searchWindow, 1);
  fieldBg = fieldBlue;
  defaultFill = lightShade;
  writeText(searchWindow, "Enter text string to search for:", 0, 1);
  writeText(searchWindow, "Case-sensitive search?", 0, 4);
  drawYesNo(yesNoColumn, yesNoRow);
  return true;
}

void closeDialog() {
  closePanel(searchWindow);
  kitRelease(searchWindow);
  searchWindow = nullptr;
}

void flipCase() { caseSensitive = caseSensitive == 0 ? 1 : 0; }

}  // namespace

// A blank text is refused without a word, and Esc at the question goes
// back to the text; only Esc in the field leaves the dialog.
std::int16_t searchDialog() {
  if (!openDialog()) return 0;
  for (;;) {
    if (!editField(searchWindow, searchInput, fieldColumn, fieldRow, fieldWidth, false)) {
      closeDialog();
      return 0;
    }
    if (hasNonBlank(searchInput) != 0 && askYesNo(yesNoColumn, yesNoRow) != 0) break;
  }
  std::memcpy(searchPattern, searchInput, sizeof searchPattern);
  if (caseSensitive == 0) upperCaseLetters(searchPattern);
  closeDialog();
  return 1;
}

std::int16_t hasNonBlank(const char* s) {
  for (; *s != '\0'; ++s)
    if (keySetMatch(static_cast<std::uint8_t>(*s), nonBlankKeys) != 0) return 1;
  return 0;
}

// The choice is the word in capitals on blue: YES on the left, NO on the right.
void drawYesNo(std::int16_t column, std::int16_t row) {
  const std::int16_t fg = windowFg(searchWindow), bg = windowBg(searchWindow);
  const auto second = static_cast<std::int16_t>(column + 5);
  if (caseSensitive != 0) {
    writeTextColoured(searchWindow, "YES", column, row, chosenFg, chosenBg);
    writeTextColoured(searchWindow, "no", second, row, fg, bg);
  } else {
    writeTextColoured(searchWindow, "NO", second, row, chosenFg, chosenBg);
    writeTextColoured(searchWindow, "yes", column, row, fg, bg);
  }
  moveCursor(searchWindow, static_cast<std::int16_t>(column + 7), row);
}

// Raw console bytes, not key codes: every byte but Enter flips the choice,
// so an extended key (0, then its scan code) flips it twice, and Esc flips
// it once on its way out without the control being drawn again.
std::int16_t askYesNo(std::int16_t column, std::int16_t row) {
  consoleCursorShape(cursorNormal);
  int byte = 0;
  do {
    drawYesNo(column, row);
    byte = consoleReadKey();
    if (byte != keyEnter) flipCase();
  } while (byte != keyEnter && byte != keyEsc);
  consoleCursorShape(cursorHidden);
  return byte == keyEnter ? 1 : 0;
}
