/*
 * Lays the image out in one growing byte vector: a zeroed header, then the lines, then the table
 * of their starts. The header is filled in last, as the table's offset is known only once every
 * line is in.
 */
#include "common/image_builder.h"

#include "common/little_endian.h"

namespace {

constexpr std::size_t headerSize = 6;
constexpr std::size_t tableEntrySize = 4;

}  // namespace

std::size_t lineImageSize(const std::string& line) { return line.size() + 1 + tableEntrySize; }

std::size_t documentImageSizeOf(const std::vector<std::string>& lines) {
  std::size_t size = headerSize;
  for (const std::string& line : lines) size += lineImageSize(line);
  return size;
}

std::vector<std::uint8_t> buildDocumentImage(const std::vector<std::string>& lines) {
  std::vector<std::uint8_t> image(headerSize, 0);
  image.reserve(documentImageSizeOf(lines));
  std::vector<std::size_t> starts;
  for (const std::string& line : lines) {
    // For "ab" and "c" the starts are 6 and 9, the table begins at 11 and the image takes 19
    // bytes.
    starts.push_back(image.size());
    image.insert(image.end(), line.begin(), line.end());
    image.push_back(0);
  }
  // Offsets are written whole in 32 bits: within 65,536 bytes their high
  // word is 0, the form a reader of 16-bit offsets expects.
  const std::size_t tableOffset = image.size();
  for (const std::size_t start : starts) append32(image, start);

  put32(image.data(), tableOffset);
  // The count goes in low byte first; maxLineCount fits these two bytes.
  image[4] = static_cast<std::uint8_t>(lines.size());
  image[5] = static_cast<std::uint8_t>(lines.size() >> 8);
  return image;
}
