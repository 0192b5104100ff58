// The areas of the executable that carry the document image and the two
// crunched screens. Each area has a fixed size and is found in the finished
// file by the tags around it, so doxview-pack can put other content into a
// reader without a compiler and without knowing the executable's format.
//
// Area layout, byte for byte (numbers little-endian on every target):
//   16  head tag, a random-looking byte string of the area's own
//    4  capacity: the bytes set aside for the content
//    4  length: the bytes of the content, at most the capacity
//    capacity  the content, zeros after it
//   16  tail tag, directly after the content's space
//
// The tags are computed from the name of what the area carries; the reader
// itself never computes them, so in a reader they stand only in its areas.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr std::size_t areaTagSize = 16;
constexpr std::size_t areaNumberSize = 4;
constexpr std::size_t areaContentOffset = areaTagSize + 2 * areaNumberSize;

// The document area holds the image as it is while the image fits 65,536
// bytes, where every offset fits in 16 bits; a larger image, whose offsets
// take their full 32 bits, is held as a zlib stream and inflated once at
// start-up. The area's length is always the image's own, so it tells which:
// up to 65,536 the content is the image, above it the stream, which ends
// itself within the capacity. A reader built before larger images has a
// document area of 65,536 bytes and carries only the first kind. The
// capacity keeps each release reader within 400 KiB of its size before.
constexpr std::size_t narrowImageSize = 65536;
constexpr std::size_t documentAreaCapacity = 409600;
// The largest image: 32,767 lines of 80 characters, each with its NUL and
// its table entry, after the six bytes of the header.
constexpr std::size_t maxDocumentImageSize = 6 + 32767 * (80 + 1 + 4);

// The most bytes a crunched screen can take when it keeps the row
// convention (25 rows, each ended by one new-line code, none given more
// than 80 cells): the opening foreground and background codes (2), then for
// each of the 25 rows at most 80 cells, the worst cell changing the
// foreground, the background and the blink bit (3 codes) and being a
// character below 0x20, which only a run code (0x1A n c, 3 bytes) can
// place, so 6 bytes a cell, and the row's new-line code (1); and one byte
// after the last row, such as the closing screen's final 0x00:
//   2 + 25 * (80 * 6 + 1) + 1 = 12,028.
constexpr std::size_t screenAreaCapacity = 2 + 25 * (80 * 6 + 1) + 1;

template <std::size_t Capacity>
struct EmbeddedArea {
  std::uint8_t head[areaTagSize];
  std::uint8_t capacity[areaNumberSize];
  std::uint8_t length[areaNumberSize];
  std::uint8_t content[Capacity];
  std::uint8_t tail[areaTagSize];
};

using DocumentArea = EmbeddedArea<documentAreaCapacity>;
using ScreenArea = EmbeddedArea<screenAreaCapacity>;
static_assert(sizeof(DocumentArea) == areaContentOffset + documentAreaCapacity + areaTagSize);
static_assert(sizeof(ScreenArea) == areaContentOffset + screenAreaCapacity + areaTagSize);

struct EmbeddedBytes {
  const std::uint8_t* data;
  std::size_t size;
};

// The content as the file holds it. doxview-pack rewrites the area in the
// finished file, so no byte the compiler saw when it built the reader may
// stand in for what the file holds: the area is reached through a pointer
// read back at run time, which no optimiser can see through, and its
// length is read through that pointer.
template <std::size_t Capacity>
EmbeddedBytes embeddedContent(const EmbeddedArea<Capacity>& area) {
  const EmbeddedArea<Capacity>* volatile reached = &area;
  const EmbeddedArea<Capacity>& held = *reached;
  const volatile std::uint8_t* length = held.length;
  const std::size_t size =
      length[0] | length[1] << 8 | length[2] << 16 | static_cast<std::size_t>(length[3]) << 24;
  return {held.content, size};
}

// The head tag (`tail` false) or the tail tag of the area that carries
// `name`: a splitmix64 stream seeded with the name's FNV-1a hash.
constexpr std::array<std::uint8_t, areaTagSize> areaTag(std::string_view name, bool tail) {
  std::uint64_t state = 0xCBF29CE484222325u;
  for (const char c : name) state = (state ^ static_cast<std::uint8_t>(c)) * 0x100000001B3u;
  if (tail) state = ~state;
  std::array<std::uint8_t, areaTagSize> tag{};
  for (std::size_t i = 0; i < areaTagSize; i += 8) {
    state += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    for (std::size_t b = 0; b < 8; ++b) tag[i + b] = static_cast<std::uint8_t>(z >> (8 * b));
  }
  return tag;
}

// The names the areas are tagged with, one per area of a reader.
constexpr std::string_view documentAreaName = "documentImage";
constexpr std::string_view chooserAreaName = "chooserScreen";
constexpr std::string_view closingAreaName = "closingScreen";
