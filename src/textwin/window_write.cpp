// Writing characters and strings into a window. Nothing is clipped: text
// that runs past the interior lands in the following cells of the screen.
#include <cstring>

#include "textwin/textwin.h"

std::int16_t defaultFill = defaultFillAtStart;

namespace {

std::int16_t length(const char* s) { return static_cast<std::int16_t>(std::strlen(s)); }

std::int16_t cellAt(const TextWindow* w, std::int16_t col, std::int16_t row) {
  return cellIndex(static_cast<std::int16_t>(w->x + col), static_cast<std::int16_t>(w->y + row));
}

void writeCell(TextWindow* w, std::int16_t ch, std::int16_t attr) {
  videoCells.put(w->cursor, static_cast<std::uint8_t>(ch), static_cast<TextAttr>(attr));
  ++w->cursor;
}

// What putChar does for `count` characters at columns `col`, `col` + 1, ...:
// from the third on, each lands in the cell after the one before, as
// cellIndex numbers them (column 0 met on the way is that cell too), so
// only the first two need the window's position. The characters are those
// of `text`, or `fill` each where there is none. A page is mostly such runs.
void writeRun(TextWindow* w, std::int16_t col, std::int16_t row, std::int16_t count,
              const char* text, std::int16_t fill) {
  for (std::int16_t i = 0; i < count; ++i) {
    const std::int16_t ch = text != nullptr ? static_cast<unsigned char>(text[i]) : fill;
    if (i < 2)
      putChar(w, ch, static_cast<std::int16_t>(col + i), row);
    else
      writeCell(w, ch, w->attr);
  }
}

}  // namespace

void putChar(TextWindow* w, std::int16_t ch, std::int16_t col, std::int16_t row) {
  if (col != 0) w->cursor = cellAt(w, col, row);
  writeCell(w, ch, w->attr);
}

void putCharColoured(TextWindow* w, std::int16_t ch, std::int16_t col, std::int16_t row,
                     std::int16_t fg, std::int16_t bg) {
  w->cursor = cellAt(w, col, row);
  writeCell(w, ch, makeAttr(fg, bg));
}

void clearWindow(TextWindow* w) {
  for (std::int16_t row = 1; row <= w->height; ++row)
    for (std::int16_t col = 1; col <= w->width; ++col) putChar(w, ' ', col, row);
}

void recolourRun(TextWindow* w, std::int16_t col, std::int16_t row, std::int16_t bg,
                 std::int16_t count) {
  if (count == 0) count = w->width;
  const int start = cellAt(w, col, row);
  for (int cell = start; cell < start + count; ++cell)
    videoCells.setAttr(cell, static_cast<TextAttr>(makeAttr(videoCells.attrAt(cell) & 0x0F, bg)));
}

// For a string longer than the interior this gives a column left of the
// interior: 0, the left border's, for a string one or two longer, and further
// left for a longer one. writeTextColoured writes there as at any column;
// writeText takes column 0 as the window's cursor, as putChar does, so its
// first character goes wherever the window's cursor stands and the rest
// follow from column 1. The buffer refuses what would fall outside it.
std::int16_t centreColumn(const TextWindow* w, const char* s) {
  const int spare = w->width - length(s);
  return static_cast<std::int16_t>(1 + (spare >= 0 ? spare / 2 : (spare - 1) / 2));
}

void writeText(TextWindow* w, const char* s, std::int16_t col, std::int16_t row) {
  if (col == 0) col = centreColumn(w, s);
  writeRun(w, col, row, length(s), s, 0);
}

void writeTextColoured(TextWindow* w, const char* s, std::int16_t col, std::int16_t row,
                       std::int16_t fg, std::int16_t bg) {
  if (col == 0) col = centreColumn(w, s);
  for (; *s != '\0'; ++s, ++col)
    putCharColoured(w, static_cast<unsigned char>(*s), col, row, fg, bg);
}

void writePadded(TextWindow* w, const char* s, std::int16_t col, std::int16_t row,
                 std::int16_t fieldWidth, std::int16_t fill) {
  writeText(w, s, col, row);
  const std::int16_t n = length(s);
  if (fieldWidth - n <= 0) return;
  if (fill == 0) fill = defaultFill;
  writeRun(w, static_cast<std::int16_t>(col + n), row, static_cast<std::int16_t>(fieldWidth - n),
           nullptr, fill);
}

char* padRight(char* s, std::int16_t length) {
  std::int16_t n = ::length(s);
  while (n < length) s[n++] = ' ';
  s[n] = '\0';
  return s;
}
