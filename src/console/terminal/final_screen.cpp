/*
 * Renders the screen's cells as one string of terminal sequences and text, row by row, down to the
 * last row that shows anything. Each cell's attribute selects the sequences and its character byte
 * selects a glyph from the table. The capabilities come from terminfo, and line-drawing characters
 * from the curses library's map, which is filled only once curses has set up the terminal.
 */
#include "console/terminal/final_screen.h"

#include <curses.h>

#include <algorithm>
#include <climits>
#include <cwchar>

#include "console/screen_view.h"
#include "console/terminal/terminfo.h"

namespace {

void addCapability(std::string& text, const char* name) { text += terminfoString(name); }

// The reset comes first because it clears everything, so the result does not depend on the
// attribute before it.
std::string sgrFor(TextAttr attr, ColourDepth depth) {
  std::string text;
  addCapability(text, "sgr0");
  const CellLook look = cellLook(attr, depth);
  if (look.bold) addCapability(text, "bold");
  if (look.blink) addCapability(text, "blink");
  if (look.reverse) addCapability(text, "rev");
  if (depth != ColourDepth::none) {
    const ColourPair colours = pairColours(look.pair, depth);
    text += terminfoColour("setaf", colours.foreground);
    text += terminfoColour("setab", colours.background);
  }
  return text;
}

std::string glyphText(const Glyph& glyph) {
  std::string text;
  if (glyph.lineDrawing) {
    const chtype shown = NCURSES_ACS(static_cast<unsigned char>(glyph.ch));
    // Without A_ALTCHARSET the map offers an ordinary character, which needs no switch of
    // character set.
    if (!(shown & A_ALTCHARSET)) return std::string(1, static_cast<char>(shown & A_CHARTEXT));
    addCapability(text, "smacs");
    text += static_cast<char>(shown & A_CHARTEXT);
    addCapability(text, "rmacs");
    return text;
  }
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const std::size_t length = std::wcrtomb(bytes, glyph.ch, &state);
  return length == static_cast<std::size_t>(-1) ? std::string("?") : std::string(bytes, length);
}

}  // namespace

std::string finalScreenText(const VideoCells& cells, const GlyphTable& glyphs, ColourDepth depth,
                            int columns) {
  int lastRow = -1;
  for (int row = 0; row < screenRows; ++row)
    if (lastShownColumn(cells, row) >= 0) lastRow = row;
  std::string text;
  for (int row = 0; row <= lastRow; ++row) {
    // An empty row gives -1, so it writes no cells, only the reset and line end.
    const int end = std::min(lastShownColumn(cells, row), columns - 1);
    // No attribute equals -1, so each row's first cell sets its look again after the previous
    // row's reset.
    int current = -1;
    for (int column = 0; column <= end; ++column) {
      const int cell = row * screenColumns + column;
      const TextAttr attr = cells.attrAt(cell);
      if (attr != current) text += sgrFor(attr, depth);
      current = attr;
      const CellLook look = cellLook(attr, depth);
      text += glyphText(look.hideText ? Glyph{L' ', false} : glyphs[cells.charAt(cell)]);
    }
    addCapability(text, "sgr0");
    text += "\r\n";
  }
  return text;
}
