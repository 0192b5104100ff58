#include "docimage/image_source.h"

#include <cstdio>

namespace {
constexpr std::size_t bytesPerRow = 16;
}  // namespace

std::string documentImageSource(const std::string& origin,
                                const std::vector<std::uint8_t>& image) {
  std::string text = "// Built from " + origin + " when the reader was built.\n";
  text += "#include \"shell/document.h\"\n\nconst std::uint8_t documentImage[] = {";
  for (std::size_t i = 0; i < image.size(); ++i) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X,", image[i]);
    text += (i % bytesPerRow == 0 ? "\n  " : "") + std::string(byte);
  }
  text += "\n};\nconst std::size_t documentImageSize = " + std::to_string(image.size()) + ";\n";
  return text;
}
