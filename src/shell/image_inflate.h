// Inflating a zlib stream into memory of a known size: the one place the
// reader decompresses, so that a build for another platform can bring its
// own zlib.
#pragma once

#include <cstddef>
#include <cstdint>

// True when the stream, which ends itself within `streamSize` bytes,
// inflates to exactly `size` bytes.
bool inflateImage(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* image,
                  std::size_t size);
