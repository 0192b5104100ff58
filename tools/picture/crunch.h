// Encoding a picture as a crunched screen: a foreground and a background
// code first, then each of the 25 rows ended by one new-line code, with the
// blanks at the end of a row that the cleared screen already shows left
// out. Within that form the data is the shortest there is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/picture.h"

std::vector<std::uint8_t> crunchPicture(const Picture& picture, TextAttr cleared);

// The most any picture's data can take: the opening codes, the new lines,
// and for every cell three attribute codes and a one-cell run.
constexpr std::size_t largestCrunchedScreen = 2 + screenRows + visibleCells * 6;
