#include "common/image_builder.h"

namespace {

constexpr std::size_t headerSize = 6;
constexpr std::size_t tableEntrySize = 4;

// The offsets are written in the high-word-zero form the reader expects.
void appendOffset(std::vector<std::uint8_t>& image, std::size_t offset) {
  image.push_back(static_cast<std::uint8_t>(offset));
  image.push_back(static_cast<std::uint8_t>(offset >> 8));
  image.push_back(0);
  image.push_back(0);
}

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
    starts.push_back(image.size());
    image.insert(image.end(), line.begin(), line.end());
    image.push_back(0);
  }
  const std::size_t tableOffset = image.size();
  for (const std::size_t start : starts) appendOffset(image, start);

  image[0] = static_cast<std::uint8_t>(tableOffset);
  image[1] = static_cast<std::uint8_t>(tableOffset >> 8);
  image[4] = static_cast<std::uint8_t>(lines.size());
  image[5] = static_cast<std::uint8_t>(lines.size() >> 8);
  return image;
}
