#include "docimage/text_encoding.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "console/cp437.h"

namespace {

struct EncodingName {
  std::string_view name;
  TextEncoding encoding;
};

constexpr EncodingName encodingNames[] = {
    {"utf-8", TextEncoding::utf8},     {"utf8", TextEncoding::utf8},
    {"cp437", TextEncoding::cp437},    {"latin1", TextEncoding::latin1},
    {"latin-1", TextEncoding::latin1},
};

// The bytes of a code page 437 text that are the text's own controls
// rather than the glyphs the screen shows for them.
bool keptAsControl(unsigned char byte) {
  return byte == 0x00 || byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r';
}

}  // namespace

std::optional<TextEncoding> textEncodingNamed(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const EncodingName& known : encodingNames)
    if (known.name == lower) return known.encoding;
  return std::nullopt;
}

std::optional<DecodedChar> decodeCharacter(std::string_view text, TextEncoding encoding) {
  const auto byte = static_cast<unsigned char>(text[0]);
  switch (encoding) {
    case TextEncoding::utf8:
      return decodeUtf8(text);
    case TextEncoding::cp437:
      return DecodedChar{keptAsControl(byte) ? char32_t{byte} : cp437ToUnicode[byte], 1};
    case TextEncoding::latin1:
      return DecodedChar{byte, 1};
  }
  return std::nullopt;
}
