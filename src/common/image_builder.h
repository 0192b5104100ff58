// The document image the reader carries: a header, the lines each followed
// by a NUL, and a table of where each line starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the reader can carry: a line fills at most one viewer row, and every
// offset of the image fits in 16 bits.
constexpr std::size_t maxLineLength = 80;
constexpr std::size_t maxImageSize = 65536;

// The bytes one line adds to an image: its characters, its NUL and its
// entry in the line table.
std::size_t lineImageSize(const std::string& line);
// The bytes the image of `lines` takes, header and table included.
std::size_t documentImageSizeOf(const std::vector<std::string>& lines);

// `lines` are code page 437 bytes, none holding a NUL or longer than
// maxLineLength, and their image is at most maxImageSize bytes:
// readDocumentText hands over only such lines.
std::vector<std::uint8_t> buildDocumentImage(const std::vector<std::string>& lines);
