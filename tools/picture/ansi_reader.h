// Reading ANSI art: code page 437 bytes with escape sequences, as text-mode
// art editors save it, into a picture of the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolbox/diagnostics.h"
#include "picture/picture.h"

// The kinds of refusal, for the hints.
enum ArtRefusal : int { sequenceNotHandled, widerThanScreen, nulByte };

struct ArtReading {
  Picture picture;  // whole only when nothing is refused
  // Lines are the picture's rows, columns its columns, both 1-based.
  Diagnostics diagnostics;
};

// The art drawn onto a screen cleared to `cleared`. Understood: CR, LF and
// CR LF line ends, lines wrapping after 80 columns, the bytes 0x01 to 0x1F
// other than those and ESC as their glyphs, SGR colours (reset, bold,
// blink, reverse, their offs, the normal and bright colours, the bright
// backgrounds in their normal colour, the defaults), cursor movement, save
// and restore, erase display and erase line, and the end of file byte with
// a SAUCE record after it. Art below row 25 is cut with a warning; every
// other sequence is refused at its place.
ArtReading readAnsiArt(const std::vector<std::uint8_t>& bytes, TextAttr cleared);

// How to mend `count` refusals of one kind.
std::string artHint(int kind, std::size_t count);
