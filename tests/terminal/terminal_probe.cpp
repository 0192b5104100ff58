// A small program on the terminal console for the real-terminal tests: it
// shows what the console received and does what a test asks of it, so the
// device can be tried before the reader's own screens exist.
//
//   terminal_probe glyphs   all 256 bytes in a spread of attributes; a key ends
//   terminal_probe keys     logs every key byte in hex on rows 3-25, mouse
//                           motion as m+n; these ordinary keys act as well:
//                           q end, f fatal end, d delay 1500 ms, m mouse on,
//                           s scroll the rows, c cursor at 10,5, h hide it,
//                           b bell, x clear the log, t a thank-you line and end,
//                           z a crash (a write where no program has memory)
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.h"

namespace {

constexpr int logTop = 3;
std::string logText;
bool afterZero = false;  // the next byte is a scan code, not a command

int cellOf(int column, int row) { return (row - 1) * screenColumns + column - 1; }

void writeAt(int column, int row, const std::string& text, TextAttr attr) {
  for (char ch : text) videoCells.put(cellOf(column++, row), static_cast<std::uint8_t>(ch), attr);
}

void clearRows(int first, int last, TextAttr attr) {
  for (int row = first; row <= last; ++row)
    for (int column = 1; column <= screenColumns; ++column)
      videoCells.put(cellOf(column, row), ' ', attr);
}

void status(const std::string& text) {
  clearRows(2, 2, 0x07);
  writeAt(1, 2, text, 0x07);
}

// The log fills rows 3-25, 26 entries a row; when it is full it starts over.
void showLog() {
  clearRows(logTop, screenRows, 0x07);
  constexpr std::size_t perRow = 78;
  for (std::size_t at = 0, row = logTop; at < logText.size() && row <= screenRows;
       at += perRow, ++row)
    writeAt(1, static_cast<int>(row), logText.substr(at, perRow), 0x07);
}

void log(const std::string& entry) {
  if (logText.size() + entry.size() > 78 * (screenRows - logTop + 1)) logText.clear();
  logText += entry;
  showLog();
}

void fillGlyphs() {
  for (int cell = 0; cell < visibleCells; ++cell)
    videoCells.put(cell, static_cast<std::uint8_t>(cell),
                   static_cast<TextAttr>(cell * 13 + cell / 256));
}

// Numbered lines on rows 4-25, then one scroll up by a line as the viewer
// does it, with the new last row written in.
void scrollRows() {
  for (int row = 4; row <= screenRows; ++row)
    writeAt(1, row, "line " + std::to_string(row - 3) + "      ", 0x1E);
  consoleReadKey();  // shown, and a key to say the test has seen it
  consoleMoveRect(1, 5, screenColumns, screenRows, 1, 4);
  clearRows(screenRows, screenRows, 0x1E);
  writeAt(1, screenRows, "line 23", 0x1E);
  status("scrolled");
}

[[noreturn]] void thankYou() {
  consoleSetForeground(7);
  consoleSetBackground(0);
  consoleClear();
  writeAt(1, 1, "Thanks for ", 0x0E);
  writeAt(12, 1, "probing", 0x0C);
  consoleCursorShape(cursorNormal);
  exitProgram(0);
}

// An address the compiler cannot see through, so that the write really
// faults instead of being turned into a trap.
[[noreturn]] void crash() {
  volatile std::uintptr_t nowhere = 8;
  *reinterpret_cast<volatile int*>(nowhere) = 1;
  __builtin_unreachable();
}

void command(int byte) {
  switch (byte) {
    case 'q': exitProgram(0);
    case 'f':
      consoleClear();
      stdoutWrite("ERROR: probe fatal");
      exitProgram(255);
    case 'd':
      status("delaying");
      consoleDelay(1500);
      status("delay done");
      break;
    case 'm': status(consoleMouseReset() ? "mouse on" : "no mouse"); break;
    case 's': scrollRows(); break;
    case 'c':
      consoleSetCursor(10, 5);
      consoleCursorShape(cursorNormal);
      status("cursor shown");
      break;
    case 'h':
      consoleCursorShape(cursorHidden);
      status("cursor hidden");
      break;
    case 'b':
      consoleBell();
      status("bell rung");
      break;
    case 'x':
      logText.clear();
      showLog();
      status("log cleared");
      break;
    case 't': thankYou();
    case 'z': crash();
    default: break;
  }
}

void logKeys() {
  consoleCursorShape(cursorHidden);
  writeAt(1, 1, "probe: keys", 0x1F);
  status("ready");
  for (;;) {
    consoleWaitForInput();
    if (const int rows = consoleMouseMotion(); rows != 0)
      log((rows > 0 ? "m+" : "m") + std::to_string(rows) + " ");
    while (consoleKeyWaiting()) {
      const int byte = consoleReadKey();
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02x ", byte);
      log(hex);
      const bool scanCode = afterZero;
      afterZero = byte == 0 && !scanCode;
      if (!scanCode) command(byte);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  consoleStartUp();
  consoleCursorShape(cursorHidden);
  if (argc > 1 && std::strcmp(argv[1], "glyphs") == 0) {
    fillGlyphs();
    consoleReadKey();
    exitProgram(0);
  }
  logKeys();
}
