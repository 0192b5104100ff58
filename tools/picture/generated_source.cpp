#include "picture/generated_source.h"

#include <cctype>
#include <cstdio>

std::string generatedSource(const std::string& symbol, const std::string& origin,
                            const std::vector<std::uint8_t>& data) {
  std::string text = "// Crunched from " + origin + " when the reader was built.\n";
  text += "#include \"shell/crunched_screen.h\"\n\n";
  text += "const std::uint8_t " + symbol + "[] = {";
  for (std::size_t i = 0; i < data.size(); ++i) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X,", data[i]);
    text += (i % 12 == 0 ? "\n   " : "") + std::string(" ") + byte;
  }
  text += "\n};\nconst std::uint16_t " + symbol + "Length = " + std::to_string(data.size()) +
          ";\n";
  return text;
}

bool isIdentifier(const std::string& symbol) {
  if (symbol.empty() || std::isdigit(static_cast<unsigned char>(symbol[0]))) return false;
  for (const char c : symbol)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}
