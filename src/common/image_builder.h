// The document image the reader carries: a header, the lines each followed
// by a NUL, and a table of where each line starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the reader can carry: a line fills at most one viewer row, and a
// line index is a 16-bit signed number. An image of up to 65,536 bytes
// keeps its offsets in 16 bits; a larger one uses their full 32.
constexpr std::size_t maxLineLength = 80;
constexpr std::size_t maxLineCount = 32767;

// The bytes one line adds to an image: its characters, its NUL and its
// entry in the line table.
std::size_t lineImageSize(const std::string& line);
// The bytes the image of `lines` takes, header and table included.
std::size_t documentImageSizeOf(const std::vector<std::string>& lines);

// `lines` are code page 437 bytes, none holding a NUL or longer than
// maxLineLength, and at most maxLineCount of them: readDocumentText and the
// limits of docimage/document_limits.h hand over only such lines.
std::vector<std::uint8_t> buildDocumentImage(const std::vector<std::string>& lines);
