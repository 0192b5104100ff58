// Inflating a zlib stream: the platform's half of reading a document image
// held as a stream (image_inflate.h). zlib where the reader is an
// executable; the browser's own decompression in a web page.
#pragma once

#include <cstddef>
#include <cstdint>

struct Inflated {
  std::size_t written;  // bytes put into `out`, at most its room
  bool whole;           // the stream ended, with its check, within the room
};

// Inflates the stream at the start of `stream`, which ends itself within
// `streamSize` bytes (the area's zeros may follow it), into `out` as far as
// `room` allows; nothing written when the stream is damaged before that.
Inflated inflateStream(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* out,
                       std::size_t room);
