/*
 * Converts between code points and UTF-8 bytes, one character at a time. Both directions use one
 * table of lead bytes: decoding searches it for the row the first byte matches, encoding goes
 * straight to the row for the length.
 */
#include "common/utf8.h"

namespace {

struct LeadByte {
  unsigned char mask, pattern;
  std::size_t length;
  char32_t smallest;  // anything below has a shorter form
};

// Ordered by length: appendUtf8 takes row length - 1.
constexpr LeadByte leadBytes[] = {
    {0x80, 0x00, 1, 0x0},
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::optional<DecodedChar> decodeUtf8(std::string_view text) {
  const auto first = static_cast<unsigned char>(text[0]);
  for (const LeadByte& lead : leadBytes) {
    if ((first & lead.mask) != lead.pattern) continue;
    if (text.size() < lead.length) return std::nullopt;
    // The bits outside the mask start the code: E2 82 AC gives 2, then 0x82, then 0x20AC.
    char32_t code = first & static_cast<unsigned char>(~lead.mask);
    for (std::size_t i = 1; i < lead.length; ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (!isContinuation(byte)) return std::nullopt;
      code = code << 6 | (byte & 0x3F);
    }
    // C0 80 comes to 0, below its row's 0x80, and is refused as overlong.
    if (code < lead.smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return std::nullopt;
    return DecodedChar{code, lead.length};
  }
  // No row matches a lone continuation byte or a first byte from 0xF8 up.
  return std::nullopt;
}

std::size_t utf8Size(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// One append of the whole sequence: the terminal's frames are made of these.
void appendUtf8(std::string& text, char32_t c) {
  char bytes[4];
  const std::size_t length = utf8Size(c);
  bytes[0] = static_cast<char>(leadBytes[length - 1].pattern | c >> 6 * (length - 1));
  for (std::size_t i = 1; i < length; ++i)
    bytes[i] = static_cast<char>(0x80 | (c >> 6 * (length - 1 - i) & 0x3F));
  text.append(bytes, length);
}

std::string encodeUtf8(char32_t c) {
  std::string text;
  appendUtf8(text, c);
  return text;
}
