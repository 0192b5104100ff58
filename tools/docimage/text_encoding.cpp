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
    {"utf-8", TextEncoding::utf8},        {"utf8", TextEncoding::utf8},
    {"cp437", TextEncoding::cp437},       {"ibm437", TextEncoding::cp437},
    {"latin1", TextEncoding::latin1},     {"latin-1", TextEncoding::latin1},
    {"iso-8859-1", TextEncoding::latin1}, {"latin9", TextEncoding::latin9},
    {"latin-9", TextEncoding::latin9},    {"iso-8859-15", TextEncoding::latin9},
    {"cp1252", TextEncoding::cp1252},     {"windows-1252", TextEncoding::cp1252},
};

// Windows-1252's characters for bytes 0x80 to 0x9F; 0 where it has none
// (0x81, 0x8D, 0x8F, 0x90, 0x9D), which stay the control they are in Latin-1.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The eight bytes where Latin-9 differs from Latin-1: the euro, and the
// letters of French and Finnish that Latin-1 lacks.
struct Latin9Change {
  unsigned char byte;
  char32_t code;
};
constexpr Latin9Change latin9Changes[] = {
    {0xA4, U'\u20AC'}, {0xA6, U'\u0160'}, {0xA8, U'\u0161'}, {0xB4, U'\u017D'},
    {0xB8, U'\u017E'}, {0xBC, U'\u0152'}, {0xBD, U'\u0153'}, {0xBE, U'\u0178'},
};

char32_t latin9Character(unsigned char byte) {
  for (const Latin9Change& change : latin9Changes)
    if (change.byte == byte) return change.code;
  return byte;
}

// The short names of the C0 control characters, by code.
constexpr const char* controlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                          "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                          "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                          "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// The bytes of a code page 437 text that are the text's own controls
// rather than the glyphs the screen shows for them.
bool keptAsControl(unsigned char byte) {
  // Any other control byte becomes its glyph: 0x1B turns into the left arrow, not ESC.
  return byte == 0x00 || byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r';
}

}  // namespace

std::optional<TextEncoding> textEncodingNamed(std::string_view name) {
  std::string lower(name);
  // std::tolower is undefined for negative values, hence the unsigned char parameter.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const EncodingName& known : encodingNames)
    if (known.name == lower) return known.encoding;
  return std::nullopt;
}

std::optional<DecodedChar> decodeCharacter(std::string_view text, TextEncoding encoding) {
  const auto byte = static_cast<unsigned char>(text[0]);
  switch (encoding) {
    case TextEncoding::utf8: return decodeUtf8(text);
    case TextEncoding::cp437:
      return DecodedChar{keptAsControl(byte) ? char32_t{byte} : cp437ToUnicode[byte], 1};
    case TextEncoding::latin1: return DecodedChar{byte, 1};
    case TextEncoding::latin9: return DecodedChar{latin9Character(byte), 1};
    case TextEncoding::cp1252: return DecodedChar{windows1252Character(byte), 1};
  }
  return std::nullopt;
}

char32_t windows1252Character(unsigned char byte) {
  if (byte < 0x80 || byte > 0x9F || windows1252High[byte - 0x80] == 0) return byte;
  return windows1252High[byte - 0x80];
}

std::string codePointName(char32_t c) {
  // Room for "U+", the eight digits of the largest 32-bit value and the closing zero.
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  if (c < 0x20) return std::string(text) + " (" + controlNames[c] + ")";
  if (c == 0x7F) return std::string(text) + " (DEL)";
  return text;
}
