/*
 * Copies text into a new string with unsafe parts escaped: harmlessText judges single bytes,
 * harmlessName whole UTF-8 characters.
 */
#include "common/harmless_text.h"

#include <cstdio>

#include "common/utf8.h"

namespace {

void appendEscaped(std::string& shown, std::string_view bytes) {
  for (const char ch : bytes) {
    // Room for four characters and the NUL; the cast keeps a negative char from printing as
    // FFFFFF9B.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(ch));
    shown += escaped;
  }
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

std::string harmlessText(std::string_view text) {
  std::string shown;
  for (const char ch : text.substr(0, harmlessLength)) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7F)
      shown += ch;
    else
      appendEscaped(shown, {&ch, 1});
  }
  if (text.size() > harmlessLength) shown += "...";
  return shown;
}

std::string harmlessName(std::string_view name) {
  std::string shown;
  while (!name.empty()) {
    const std::optional<DecodedChar> decoded = decodeUtf8(name);
    // A byte that decodes to nothing is taken alone, so the loop moves on; U+009B is escaped
    // whole, as \xC2\x9B.
    const std::size_t length = decoded ? decoded->length : 1;
    if (decoded && !isControl(decoded->code))
      shown += name.substr(0, length);
    else
      appendEscaped(shown, name.substr(0, length));
    name.remove_prefix(length);
  }
  return shown;
}
