// Reading a document image. The image is built into the program and
// trusted; nothing here tests it.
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

}  // namespace

void readDocumentHeaderFrom(const std::uint8_t* image, std::size_t size) {
  imageStart = image;
  wideOffsets = size > narrowImageSize;
  tableOffset = read16(image);
  wideTableOffset = read32(image);
  lineCount = read16(image + 4);
  lastLine = static_cast<std::int16_t>(lineCount - 1);
  visibleRows = static_cast<std::int16_t>(static_cast<std::int16_t>(lineCount) >= pageRows
                                              ? pageRows
                                              : lineCount);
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
