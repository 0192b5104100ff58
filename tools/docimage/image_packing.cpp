#include "docimage/image_packing.h"

#include <zlib.h>

#include "shell/embedded_area.h"

std::vector<std::uint8_t> documentAreaContent(const std::vector<std::uint8_t>& image) {
  if (image.size() <= narrowImageSize) return image;
  uLongf size = compressBound(image.size());
  std::vector<std::uint8_t> stream(size);
  // Memory is no object here: the smallest stream lets the longest text in.
  compress2(stream.data(), &size, image.data(), image.size(), Z_BEST_COMPRESSION);
  stream.resize(size);
  return stream;
}

std::optional<std::vector<std::uint8_t>> imageFromAreaContent(const std::uint8_t* content,
                                                              std::size_t available,
                                                              std::size_t length) {
  if (length <= narrowImageSize) {
    if (length > available) return std::nullopt;
    return std::vector<std::uint8_t>(content, content + length);
  }
  std::vector<std::uint8_t> image(length);
  uLongf written = length;
  uLong taken = available;
  if (uncompress2(image.data(), &written, content, &taken) != Z_OK || written != length)
    return std::nullopt;
  return image;
}
