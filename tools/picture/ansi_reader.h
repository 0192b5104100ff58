// Reading ANSI art: text with escape sequences, as text-mode art editors
// save it, into a picture of the screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture/art_file.h"
#include "picture/picture.h"
#include "toolbox/diagnostics.h"

// The kinds of refusal, for the hints.
enum ArtRefusal : int {
  sequenceNotHandled,
  widerThanScreen,
  nulByte,
  notAnsiArt,
  invalidArtUtf8,
  noArtForm,
  controlInArt,
};

struct ArtOptions {
  // Art wider than the screen is cut at column 80, and a character without
  // a code page 437 form drawn as the one Unicode's data ties it to, a
  // block character as the nearest half or full block, and © ® ™ as C R T.
  bool fit = false;
  std::optional<ArtEncoding> encoding;  // as art_file.h chooses, unless given
};

struct ArtReading {
  Picture picture;  // whole only when nothing is refused
  // Lines are the picture's rows, columns its columns, both 1-based.
  Diagnostics diagnostics;
};

// The art drawn onto a screen cleared to `cleared`. The art is code page
// 437 bytes, or UTF-8 whose characters are mapped to code page 437.
// Understood: CR, LF and CR LF line ends; rows as wide as the SAUCE record
// gives running on into the next (without one a row goes on until its line
// end); in code page 437 the bytes 0x01 to 0x1F other than those and ESC as
// their glyphs; SGR colours (reset, bold, blink, reverse, their offs, the
// normal and bright colours, the bright backgrounds in their normal colour,
// the defaults), cursor movement, save and restore, erase display and
// erase line; and the end of file byte with a SAUCE record after it.
// Refused: what is no art (art_file.h), art that draws nothing, art wider
// than 80 columns unless fitting, and every other sequence, at its place.
// Art below row 25 is cut, with a warning when what is cut shows; what is
// cut (below row 25, and right of column 80 when fitting) is never
// refused for the characters it holds, a NUL among them.
ArtReading readAnsiArt(const std::vector<std::uint8_t>& bytes, TextAttr cleared,
                       ArtOptions options = {});

// How to mend `count` refusals of one kind.
std::string artHint(int kind, std::size_t count);
