/*
 * Writes an area as C++ source text: an include of the declaring header, then one initializer
 * holding the opening tag, capacity, length, content and closing tag. The initializer is
 * positional, so this order must match the members of the area's type.
 */
#include "toolbox/area_source.h"

#include <cstdio>

#include "common/embedded_area.h"
#include "common/little_endian.h"

namespace {

constexpr std::size_t bytesPerRow = 16;

template <typename Bytes>
std::string byteList(const Bytes& bytes) {
  std::string text = "{";
  std::size_t i = 0;
  for (const std::uint8_t byte : bytes) {
    // Room for the five characters of "0xFF," and the ending null.
    char number[8];
    std::snprintf(number, sizeof number, "0x%02X,", byte);
    // A new row starts before bytes 0, 16, 32 and so on.
    text += (i++ % bytesPerRow == 0 ? "\n    " : "") + std::string(number);
  }
  return text + "\n  }";
}

std::vector<std::uint8_t> littleEndian(std::size_t n) {
  std::vector<std::uint8_t> bytes;
  append32(bytes, n);
  return bytes;
}

}  // namespace

std::string areaSource(const AreaDefinition& area, const std::vector<std::uint8_t>& content) {
  return areaSource(area, content, content.size());
}

std::string areaSource(const AreaDefinition& area, const std::vector<std::uint8_t>& content,
                       std::size_t length) {
  // Kept even where nothing seems to read it, as the packer finds and fills
  // it in the finished file.
  std::string text = "#include \"" + std::string(area.header) + "\"\n\n";
  // The extern gives the constant external linkage, which a const at namespace scope lacks by
  // default.
  text += "[[gnu::used]] extern const " + std::string(area.type) + " " + area.variable + " = {\n  ";
  text += byteList(areaTag(area.tagName, false)) + ",\n  ";
  text += byteList(littleEndian(area.capacity)) + ",\n  ";
  text += byteList(littleEndian(length)) + ",\n  ";
  text += byteList(content) + ",\n  ";
  text += byteList(areaTag(area.tagName, true)) + ",\n};\n";
  return text;
}
