// The document the reader shows and the state read from its image's header.
//
// Image layout (little-endian): a 32-bit offset of the line table, a 16-bit
// line count, the lines each followed by a NUL, then the table with one
// 32-bit offset per line. In an image of at most 65,536 bytes only the low
// 16 bits of the offsets count; a larger image uses all 32.
#pragma once

#include <cstddef>
#include <cstdint>

extern std::uint16_t lineCount;
extern std::int16_t lastLine;     // lineCount - 1
extern std::int16_t visibleRows;  // the smaller of lineCount and 22

constexpr std::int16_t pageRows = 22;

// Whether an image of at most 65,536 bytes can be read without a step
// outside it: the header and the line table within the image, and each line
// starting after the header with a NUL after it within the image. The lines
// may lie in any order, as they are reached only through the table.
bool narrowImageSound(const std::uint8_t* image, std::size_t size);

// Whether the header of an image larger than 65,536 bytes fits its size:
// a line count in the signed 16-bit range the loops over lines take, and a
// table of that many entries ending where the image ends.
bool wideHeaderSound(const std::uint8_t* header, std::size_t size);

// `size` is the image's length, which says how wide its offsets are.
void readDocumentHeaderFrom(const std::uint8_t* image, std::size_t size);
const char* documentLine(std::int16_t i);  // the text in place, NUL-terminated

// No image read: no lines, and documentLine must not be called.
void resetDocument();
