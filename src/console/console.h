// The text console: an emulated 80x25 colour text screen of character and
// attribute cells, and the services the reader uses on it. Everything above
// this folder draws into `videoCells` and calls these functions; which device
// shows the cells and supplies the keys is decided at start-up, below here.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

#include "common/text_screen.h"

// The text memory goes on past the visible page; the reader writes at most
// up to cell 2239 there (the rows of a window that reach below the screen).
constexpr int bufferCells = visibleCells + 240;

// The cell buffer. Cell n is two bytes: the code page 437 character, then
// its attribute. Any index outside the buffer is ignored on write and reads
// as a blank in the start attribute, so no caller can reach outside it.
struct VideoCells {
  std::uint8_t bytes[bufferCells * 2];
  // Counts the writes, so that a device tells at once that nothing was
  // written since it last looked. Taking another buffer's cells is a write.
  std::uint64_t writes = 0;

  constexpr VideoCells() : bytes{} {
    for (int cell = 0; cell < bufferCells; ++cell) put(cell, ' ', startAttr);
  }
  constexpr VideoCells(const VideoCells&) = default;
  constexpr VideoCells& operator=(const VideoCells& other) {
    std::copy(std::begin(other.bytes), std::end(other.bytes), bytes);
    ++writes;
    return *this;
  }

  static constexpr bool holds(int cell) { return cell >= 0 && cell < bufferCells; }
  constexpr void put(int cell, std::uint8_t ch, TextAttr attr) {
    ++writes;
    if (holds(cell)) {
      bytes[2 * cell] = ch;
      bytes[2 * cell + 1] = attr;
    }
  }
  void setChar(int cell, std::uint8_t ch) {
    ++writes;
    if (holds(cell)) bytes[2 * cell] = ch;
  }
  void setAttr(int cell, TextAttr attr) {
    ++writes;
    if (holds(cell)) bytes[2 * cell + 1] = attr;
  }
  std::uint8_t charAt(int cell) const { return holds(cell) ? bytes[2 * cell] : ' '; }
  TextAttr attrAt(int cell) const { return holds(cell) ? bytes[2 * cell + 1] : startAttr; }
};

extern VideoCells videoCells;

enum CursorShape : std::uint8_t { cursorHidden, cursorNormal };

// The console's own state, shared by every device. Window and cursor are in
// 1-based screen positions; the cursor is kept relative to nothing but the
// screen, the window only bounds where it may go.
struct ConsoleState {
  int windowLeft = 1, windowTop = 1, windowRight = screenColumns, windowBottom = screenRows;
  TextAttr attr = startAttr;
  int cursorColumn = 1, cursorRow = 1;
  CursorShape cursorShape = cursorNormal;
};

const ConsoleState& consoleState();

// Services.
void consoleSetWindow(int left, int top, int right, int bottom);
void consoleClear();
void consoleSetCursor(int column, int row);  // relative to the console window
void consoleCursorShape(CursorShape shape);
void consoleSetForeground(int colour);
void consoleSetBackground(int colour);
void consoleSetAttr(TextAttr attr);
void consoleWriteFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
void consoleMoveRect(int left, int top, int right, int bottom, int destLeft, int destTop);
int consoleReadKey();      // one byte: 0 then the scan code for an extended key
bool consoleKeyWaiting();  // nothing is consumed
void consoleDelay(unsigned milliseconds);
void consoleBell();
// Ends the program here when the user has asked it to end (an interrupt, a
// hang-up) since the last wait: a loop that can run long without reading a
// key calls it on each turn, so the request is not held up until the loop
// is done.
void consoleHonourEndRequest();
void stdoutWrite(std::string_view text);
[[noreturn]] void exitProgram(int status);

// Pointer device. Vertical motion is counted in rows and wheel steps,
// positive downward; a read returns the count since the previous read.
bool consoleMouseAvailable();  // the device can report a mouse at all
bool consoleMouseReset();      // switch reporting on; true when a mouse answers
int consoleMouseMotion();      // vertical motion since the last read, then zero
void consoleMouseSensitivity(int speed, int threshold);
void consoleWaitForInput();  // block until a key or mouse motion is pending

// Brings up the device the program is linked with and attaches it; a
// device that cannot start ends the program with a fatal message.
void consoleStartUp();

// The keys of the device itself that act on the program (its interrupt, its
// suspend), as the program's help lists them; each device gives its own.
struct KeyHelp {
  const char* keys;
  const char* what;
};
std::span<const KeyHelp> consoleOwnKeys();

// Puts the console back into the state of a freshly started PC text
// screen: blanks in light grey on black, cursor at 1,1, normal shape.
void consoleReset();
