// What each code page 437 byte looks like on the terminal. Where the user's
// locale names UTF-8 every byte is its Unicode glyph, encoded by the program
// itself so that no locale data of the C library is needed; in any other
// locale a glyph beyond ASCII becomes the terminal's line-drawing character
// where there is one, and an ASCII look-alike otherwise, so the screen stays
// readable.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "common/cp437_glyphs.h"
#include "common/utf8.h"

struct Glyph {
  char32_t ch;
  bool lineDrawing = false;  // `ch` is a letter of the terminal's line-drawing set
  char standIn = 0;          // ... and this its ASCII look-alike, for a terminal without it
  // In UTF-8: the letter of the line-drawing set that draws exactly `ch`,
  // where the terminal may draw it so. A run of them costs a byte each in
  // the set, against three in UTF-8.
  char letter = 0;
};

using GlyphTable = std::array<Glyph, 256>;

// `lineDrawing`: the terminal draws its line-drawing set while it takes
// UTF-8. `writable` says whether the locale can write a character as one
// cell.
GlyphTable unicodeGlyphs(bool lineDrawing);
GlyphTable narrowGlyphs(const std::function<bool(char32_t)>& writable);

// Whether the locale settings, as the environment gives them, name UTF-8:
// the first of LC_ALL, LC_CTYPE and LANG that is set and not empty decides.
bool localeNamesUtf8(const char* lcAll, const char* lcCtype, const char* lang);

// Whether the user has said that the terminal draws no line-drawing set
// while it takes UTF-8: NCURSES_NO_UTF8_ACS set to other than 0, as
// programs of the terminfo library take it.
bool lineDrawingRefused(const char* noUtf8LineDrawing);
