// Encoding a picture as a crunched screen: a foreground and a background
// code first, then each of the 25 rows ended by one new-line code, with the
// blanks at the end of a row that the cleared screen already shows left
// out. Within that form the data is the shortest there is.
#pragma once

#include <cstdint>
#include <vector>

#include "picture/picture.h"

std::vector<std::uint8_t> crunchPicture(const Picture& picture, TextAttr cleared);
