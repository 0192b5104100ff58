// Plain stand-ins for characters that a document cannot carry as they are,
// so that an ordinary text (typographic quotes, dashes, accented letters of
// other languages, box drawing of today's editors, the arrows and bullets
// code page 437 keeps in its control bytes) fits the reader without being
// edited by hand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "docimage/fit_report.h"

struct StandIn {
  std::string text;  // code page 437 bytes, all printable; empty for what shows nothing
  FitChange kind;
};

// What --fit writes for `c`, a character without a printable code page
// 437 form: the ASCII look-alike of a glyph that code page 437 keeps in a
// control byte; the letter, line or plain form Unicode's data ties it to;
// the nearest half or full block of a block character (block_elements.h);
// a look-alike of punctuation and symbols; or "?".
StandIn standInFor(char32_t c);

// The one cell a picture draws for a symbol whose document look-alike
// takes several ((C) for ©): the letter of its sign.
std::optional<std::uint8_t> oneCellLookAlike(char32_t c);
