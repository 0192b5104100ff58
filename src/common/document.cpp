// Reading a document image. doxview-pack rewrites the image in a finished
// file, so a reader can carry one damaged on the way: it is checked once,
// before the first line is read, and trusted from then on.
#include "common/document.h"

#include "common/embedded_area.h"
#include "common/little_endian.h"

std::uint16_t lineCount;
std::int16_t lastLine;
std::int16_t visibleRows;

namespace {

const std::uint8_t* imageStart;
std::uint16_t tableOffset;
// An image larger than 65,536 bytes: its table offset and entries are
// read whole. The narrow image keeps to the low 16 bits, high bits ignored.
bool wideOffsets;
std::uint32_t wideTableOffset;

constexpr std::size_t headerSize = 6, entrySize = 4;

}  // namespace

bool narrowImageSound(const std::uint8_t* image, std::size_t size) {
  if (size < headerSize || size > narrowImageSize) return false;
  const std::size_t table = read16(image), count = read16(image + 4);
  if (table < headerSize || table + entrySize * count > size) return false;
  // A line ends within the image when a NUL stands at or after its start:
  // one look for the last NUL answers that for every line at once.
  std::size_t lastNul = size;
  while (lastNul > headerSize && image[lastNul - 1] != 0) --lastNul;
  if (lastNul == headerSize) return count == 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t start = read16(image + table + entrySize * i);
    if (start < headerSize || start >= lastNul) return false;
  }
  return true;
}

bool wideHeaderSound(const std::uint8_t* header, std::size_t size) {
  const std::size_t count = read16(header + 4);
  return count <= 32767 && read32(header) + entrySize * count == size;
}

void readDocumentHeaderFrom(const std::uint8_t* image, std::size_t size) {
  imageStart = image;
  wideOffsets = size > narrowImageSize;
  tableOffset = read16(image);
  wideTableOffset = read32(image);
  lineCount = read16(image + 4);
  lastLine = static_cast<std::int16_t>(lineCount - 1);
  visibleRows = static_cast<std::int16_t>(
      static_cast<std::int16_t>(lineCount) >= pageRows ? pageRows : lineCount);
}

const char* documentLine(std::int16_t i) {
  if (wideOffsets) {
    const std::uint32_t entry = wideTableOffset + 4u * static_cast<std::uint16_t>(i);
    return reinterpret_cast<const char*>(imageStart + read32(imageStart + entry));
  }
  const auto entry = static_cast<std::uint16_t>(tableOffset + 4 * i);
  return reinterpret_cast<const char*>(imageStart + read16(imageStart + entry));
}

void resetDocument() {
  lineCount = 0;
  lastLine = 0;
  visibleRows = 0;
  imageStart = nullptr;
  tableOffset = 0;
  wideOffsets = false;
  wideTableOffset = 0;
}
