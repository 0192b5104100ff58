// A document image from the stream its area holds when it is larger than
// 65,536 bytes (common/embedded_area.h): the header and the lines inflated
// from a zlib stream, and the line table, which the stream leaves out as
// it would only repeat where the lines start, written after them as the
// image builder lays it out, each line right after the NUL of the one
// before. The stream itself is inflated by the platform's half
// (stream_inflate.h): zlib, or the browser's own in a web page.
#pragma once

#include <cstddef>
#include <cstdint>

// The image's six-byte header alone, from the stream's start: all the
// state the reader keeps needs, without the time the whole takes.
bool inflateDocumentHeader(const std::uint8_t* stream, std::size_t streamSize,
                           std::uint8_t* header);

// True when the stream, which ends itself within `streamSize` bytes, gives
// an image of exactly `size` bytes with a line table of its own lines.
bool inflateDocumentImage(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* image,
                          std::size_t size);
