// The message box: a one-line notice in a framed panel, a beep, a fixed
// time, and the screen put back as it was.
#include <cstring>

#include "textwin/textwin.h"

// Column 0 places the text at (80 - n) / 2, one column left of the centre
// when n is even: where every notice of the system has always stood.
void messageBox(const char* text, std::int16_t column, std::int16_t row, std::int16_t fg,
                std::int16_t bg, std::int16_t delayMs) {
  const auto n = static_cast<std::int16_t>(std::strlen(text));
  if (column == 0) column = static_cast<std::int16_t>((80 - n) / 2);
  TextWindow box;
  createWindow(&box, static_cast<std::int16_t>(column - 1), static_cast<std::int16_t>(row - 1), n,
               1, fg, bg, 0, 0);
  openPanel(&box, 1);
  writeText(&box, text, 1, 1);
  consoleBell();
  // The keyboard is left alone during the delay: a key pressed meanwhile
  // waits for whoever reads next. Without a delay one key, both bytes of an
  // extended one, closes the box.
  if (delayMs != 0) {
    consoleDelay(static_cast<std::uint16_t>(delayMs));
  } else if (consoleReadKey() == 0) {
    consoleReadKey();
  }
  closePanel(&box);
}
