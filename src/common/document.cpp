// Reading a document image. The image is built into the program and
// trusted; nothing here tests it.
#include "common/document.h"

std::uint16_t lineCount;
std::int16_t lastLine;
std::int16_t visibleRows;

namespace {

const std::uint8_t* imageStart;
std::uint16_t tableOffset;

std::uint16_t low16(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

}  // namespace

void readDocumentHeaderFrom(const std::uint8_t* image) {
  imageStart = image;
  tableOffset = low16(image);
  lineCount = low16(image + 4);
  lastLine = static_cast<std::int16_t>(lineCount - 1);
  visibleRows = static_cast<std::int16_t>(static_cast<std::int16_t>(lineCount) >= pageRows
                                              ? pageRows
                                              : lineCount);
}

const char* documentLine(std::int16_t i) {
  const auto entry = static_cast<std::uint16_t>(tableOffset + 4 * i);
  return reinterpret_cast<const char*>(imageStart + low16(imageStart + entry));
}

void resetDocument() {
  lineCount = 0;
  lastLine = 0;
  visibleRows = 0;
  imageStart = nullptr;
  tableOffset = 0;
}
