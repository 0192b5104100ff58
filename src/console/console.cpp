// The console services on the emulated cell buffer. One implementation of
// the buffer and the console state serves every device; the device is asked
// only for what lies outside the buffer: keys, time, sound, output, the end.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/device.h"
#include "console/whole_number.h"

constinit VideoCells videoCells;

namespace {

ConsoleState state;
ConsoleDevice* device = nullptr;

int screenCell(int column, int row) { return (row - 1) * screenColumns + (column - 1); }

bool onScreen(int column, int row) {
  return column >= 1 && column <= screenColumns && row >= 1 && row <= screenRows;
}

// The status bar's whole-number figure takes the short way; what it cannot
// write goes to the C library as every other format does.
void formatText(char* text, std::size_t size, const char* format, va_list args) {
  if (const int width = wholeNumberWidth(format); width >= 0) {
    va_list figure;
    va_copy(figure, args);
    const bool written = formatWholeNumber(va_arg(figure, double), width, text, size);
    va_end(figure);
    if (written) return;
  }
  std::vsnprintf(text, size, format, args);
}

void fillBuffer(TextAttr attr) {
  for (int cell = 0; cell < bufferCells; ++cell) videoCells.put(cell, ' ', attr);
}

}  // namespace

void consoleAttach(ConsoleDevice& attached) { device = &attached; }

ConsoleDevice& consoleDevice() { return *device; }

const ConsoleState& consoleState() { return state; }

void consoleReset() {
  state = ConsoleState{};
  fillBuffer(startAttr);
}

void consoleSetWindow(int left, int top, int right, int bottom) {
  if (!onScreen(left, top) || !onScreen(right, bottom) || left > right || top > bottom) return;
  state.windowLeft = left;
  state.windowTop = top;
  state.windowRight = right;
  state.windowBottom = bottom;
  state.cursorColumn = left;
  state.cursorRow = top;
}

void consoleClear() {
  for (int row = state.windowTop; row <= state.windowBottom; ++row)
    for (int column = state.windowLeft; column <= state.windowRight; ++column)
      videoCells.put(screenCell(column, row), ' ', state.attr);
  state.cursorColumn = state.windowLeft;
  state.cursorRow = state.windowTop;
}

void consoleSetCursor(int column, int row) {
  const int screenColumn = state.windowLeft + column - 1;
  const int screenRow = state.windowTop + row - 1;
  if (column < 1 || row < 1 || screenColumn > state.windowRight || screenRow > state.windowBottom)
    return;
  state.cursorColumn = screenColumn;
  state.cursorRow = screenRow;
}

void consoleCursorShape(CursorShape shape) { state.cursorShape = shape; }

void consoleSetForeground(int colour) {
  state.attr = static_cast<TextAttr>((state.attr & 0xF0) | (colour & 0x0F));
}

void consoleSetBackground(int colour) {
  state.attr = static_cast<TextAttr>((state.attr & 0x0F) | ((colour & 0x0F) << 4));
}

void consoleSetAttr(TextAttr attr) { state.attr = attr; }

// Writes at the cursor and moves it on, from one row of the window to the
// next; at the window's last cell the text stops.
void consoleWriteFormatted(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  formatText(text, sizeof text, format, args);
  va_end(args);
  for (const char* c = text; *c != '\0'; ++c) {
    if (state.cursorRow > state.windowBottom) break;
    videoCells.put(screenCell(state.cursorColumn, state.cursorRow), static_cast<std::uint8_t>(*c),
                   state.attr);
    if (++state.cursorColumn > state.windowRight) {
      state.cursorColumn = state.windowLeft;
      ++state.cursorRow;
    }
  }
  if (state.cursorRow > state.windowBottom) {
    state.cursorRow = state.windowBottom;
    state.cursorColumn = state.windowRight;
  }
}

void consoleMoveRect(int left, int top, int right, int bottom, int destLeft, int destTop) {
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  if (width <= 0 || height <= 0 || !onScreen(left, top) || !onScreen(right, bottom) ||
      !onScreen(destLeft, destTop) || !onScreen(destLeft + width - 1, destTop + height - 1))
    return;
  // Rows are copied in the order that never reads a row already overwritten.
  const bool upward = destTop <= top;
  ++videoCells.writes;
  for (int i = 0; i < height; ++i) {
    const int k = upward ? i : height - 1 - i;
    std::memmove(&videoCells.bytes[2 * screenCell(destLeft, destTop + k)],
                 &videoCells.bytes[2 * screenCell(left, top + k)], 2 * static_cast<size_t>(width));
  }
  device->rectMoved({left, top, right, bottom, destLeft, destTop});
}

int consoleReadKey() { return device->readByte(); }

bool consoleKeyWaiting() { return device->byteWaiting(); }

void consoleDelay(unsigned milliseconds) { device->delay(milliseconds); }

void consoleBell() { device->bell(); }

void consoleHonourEndRequest() { device->honourEndRequest(); }

void stdoutWrite(std::string_view text) { device->writeStdout(text); }

void exitProgram(int status) {
  device->exit(status);
  __builtin_unreachable();  // every device's exit ends the run
}

bool consoleMouseAvailable() { return device->mouseAvailable(); }

bool consoleMouseReset() { return device->mouseReset(); }

int consoleMouseMotion() { return device->takeMouseMotion(); }

void consoleMouseSensitivity(int speed, int threshold) {
  device->mouseSensitivity(speed, threshold);
}

void consoleWaitForInput() { device->waitForInput(); }
