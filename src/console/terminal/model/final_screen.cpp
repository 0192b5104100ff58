/*
 * Renders the screen's cells row by row through a FrameWriter, taking each row's bytes as text and
 * ending it with a line break instead of a cursor move.
 */
#include "console/terminal/model/final_screen.h"

#include <algorithm>

#include "console/screen_view.h"
#include "console/terminal/model/frame_writer.h"
#include "console/terminal/model/screen_flush.h"

std::string finalScreenText(const VideoCells& cells, const GlyphTable& glyphs, ColourDepth depth,
                            const TerminalCaps& caps, int columns) {
  int lastRow = -1;
  for (int row = 0; row < screenRows; ++row)
    if (lastShownColumn(cells, row) >= 0) lastRow = row;
  // The shell's screen scrolls on: the cursor's place is never known here.
  FrameWriter writer(caps);
  const int ground = prevailingBackground(cells);
  std::string text;
  for (int row = 0; row <= lastRow; ++row) {
    // Negative for a blank row between others, which then adds only the reset and line break.
    const int end = std::min(lastShownColumn(cells, row), columns - 1);
    for (int column = 0; column <= end; ++column) {
      const int cell = row * screenColumns + column;
      const CellLook look = cellLook(cells.attrAt(cell), depth, ground);
      writer.pen(penFor(look, depth));
      writer.glyph(look.hideText ? Glyph{U' ', false} : glyphs[cells.charAt(cell)]);
    }
    // Leaves the pen unknown, so the next row sends its attributes afresh.
    writer.plain();
    text += writer.take() + "\r\n";
  }
  return text;
}
