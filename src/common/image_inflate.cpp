#include "common/image_inflate.h"

#include <cstring>

#include "common/little_endian.h"
#include "common/stream_inflate.h"

namespace {

constexpr std::size_t headerSize = 6, entrySize = 4;

// The bytes of the whole stream, or 0 when it is damaged or gives more
// than `room`.
std::size_t inflated(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* out,
                     std::size_t room) {
  const Inflated result = inflateStream(stream, streamSize, out, room);
  return result.whole ? result.written : 0;
}

}  // namespace

bool inflateDocumentHeader(const std::uint8_t* stream, std::size_t streamSize,
                           std::uint8_t* header) {
  // A stream longer than the header fills it and stops for want of room.
  return inflateStream(stream, streamSize, header, headerSize).written == headerSize;
}

bool inflateDocumentImage(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* image,
                          std::size_t size) {
  const std::size_t lines = inflated(stream, streamSize, image, size);
  if (lines < headerSize || read32(image) != lines) return false;
  const std::size_t count = read16(image + 4);
  if (lines + entrySize * count != size) return false;
  std::size_t start = headerSize;
  for (std::size_t i = 0; i < count; ++i) {
    const void* end = std::memchr(image + start, 0, lines - start);
    if (end == nullptr) return false;
    put32(image + lines + entrySize * i, start);
    start = static_cast<const std::uint8_t*>(end) - image + 1;
  }
  return start == lines;
}
