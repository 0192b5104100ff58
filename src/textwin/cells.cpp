// Cell and colour arithmetic of the 80-column text screen.
#include "textwin/textwin.h"

std::int16_t cellIndex(std::int16_t column, std::int16_t row) {
  return static_cast<std::int16_t>((row - 1) * screenColumns + (column - 1));
}

std::int16_t makeAttr(std::int16_t fg, std::int16_t bg) {
  return static_cast<std::int16_t>(fg | bg << 4);
}
