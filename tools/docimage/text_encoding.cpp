#include "docimage/text_encoding.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "common/cp437.h"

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

// The short names of the C0 control characters, by code.
constexpr const char* controlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                          "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                          "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                          "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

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

std::string codePointName(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  if (c < 0x20) return std::string(text) + " (" + controlNames[c] + ")";
  if (c == 0x7F) return std::string(text) + " (DEL)";
  return text;
}
