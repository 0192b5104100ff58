// A cell of the 80x25 screen as the Windows console holds one: its code page
// 437 glyph in UTF-16 and the attribute byte, which the console shares with
// the PC (foreground in the low nibble, background in the high one). Only
// bit 7 differs: the console makes it a bright background, where the PC
// blinks the text. A blinking cell shows steady, on its own dark
// background, so the screens look as they were drawn, less the blinking.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"

struct CellRecord {
  char16_t ch;
  std::uint16_t attributes;
};

CellRecord cellRecord(std::uint8_t ch, TextAttr attr);

// The last screen as runs of one attribute each, to be written at the
// cursor of the user's own screen buffer once the program hands it back:
// the rows down to the last that is not blank, each without its trailing
// blanks, so that what the program ended with (the thank-you line) stays
// above the next prompt in its colours.
struct TextRun {
  std::uint16_t attributes;
  std::u16string text;
};
using TextRow = std::vector<TextRun>;

std::vector<TextRow> finalRows(const VideoCells& cells);
