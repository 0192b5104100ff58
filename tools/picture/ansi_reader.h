// Reading ANSI art: code page 437 bytes with colour escape sequences, as
// text-mode art editors save it, into a picture of the screen.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "picture/picture.h"

// Where and why the art cannot be shown; row and column are 1-based
// positions of the picture.
struct ArtError {
  int row;
  int column;
  std::string reason;
};

// The art drawn onto a screen cleared to `cleared`. Understood: CR, LF and
// CR LF line ends, lines wrapping after 80 columns, SGR colours (reset,
// bold, blink, their offs, the normal and bright colours and the defaults),
// cursor forward, and the end of file byte with a SAUCE record after it.
std::variant<Picture, ArtError> readAnsiArt(const std::vector<std::uint8_t>& bytes,
                                            TextAttr cleared);
