// The window record: creation, colours and the window's cursor.
#include "textwin/heap.h"
#include "textwin/textwin.h"

TextWindow* createWindow(TextWindow* record, std::int16_t x, std::int16_t y, std::int16_t width,
                         std::int16_t height, std::int16_t fg, std::int16_t bg, std::int16_t spare,
                         std::int16_t slot) {
  // A window made without a record comes from the kit's heap and goes back
  // there with kitRelease.
  TextWindow* w =
      record != nullptr ? record : static_cast<TextWindow*>(kitAllocate(sizeof(TextWindow)));
  if (w == nullptr) return nullptr;
  w->width = width;
  w->height = height;
  // A window asked for at column 0 below the top row is centred, with its
  // two border columns, in the 80 columns of the screen.
  if (x == 0 && y != 0) x = static_cast<std::int16_t>((78 - width) / 2 + 1);
  w->x = x;
  w->y = y;
  w->right = static_cast<std::int16_t>(x + width + 1);
  w->bottom = static_cast<std::int16_t>(y + height + 1);
  w->fg = fg;
  w->bg = bg;
  w->spare = spare;
  w->slot = slot;
  w->cursor = cellIndex(x, y);
  w->attr = makeAttr(fg, bg);
  return w;
}

std::int16_t windowFg(const TextWindow* w) { return w->fg; }

std::int16_t windowBg(const TextWindow* w) { return w->bg; }

// The foreground half comes from the attribute, not from `fg`: a field may
// have changed the attribute and the window keeps that foreground.
void setWindowBg(TextWindow* w, std::int16_t bg) {
  w->bg = bg;
  w->attr = static_cast<std::int16_t>((w->attr & 0x0F) | bg << 4);
}

void moveCursor(TextWindow* w, std::int16_t col, std::int16_t row) {
  const auto column = static_cast<std::int16_t>(w->x + col);
  const auto screenRow = static_cast<std::int16_t>(w->y + row);
  w->cursor = cellIndex(column, screenRow);
  consoleSetCursor(column, screenRow);
}
