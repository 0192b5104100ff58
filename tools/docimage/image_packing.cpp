#include "docimage/image_packing.h"

#include <zlib.h>

#include <new>

#include "common/embedded_area.h"
#include "common/little_endian.h"

std::vector<std::uint8_t> documentAreaContent(const std::vector<std::uint8_t>& image) {
  if (image.size() <= narrowImageSize) return image;
  const std::size_t table = read32(image.data());
  uLongf size = compressBound(table);
  std::vector<std::uint8_t> stream(size);
  // Memory is no object here: the smallest stream lets the longest text in.
  if (compress2(stream.data(), &size, image.data(), table, Z_BEST_COMPRESSION) != Z_OK)
    throw std::bad_alloc();
  stream.resize(size);
  return stream;
}
