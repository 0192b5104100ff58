// Strict UTF-8 decoding: overlong forms, surrogates, code points past
// U+10FFFF and cut-off sequences are all invalid.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct DecodedChar {
  char32_t code;
  std::size_t length;  // bytes taken from the text
};

// The character at the start of `text`, or nothing when its bytes are not
// valid UTF-8. `text` is not empty.
std::optional<DecodedChar> decodeUtf8(std::string_view text);

// `c`, a Unicode scalar value, as UTF-8: its size, the bytes appended to
// `text`, or the bytes alone.
std::size_t utf8Size(char32_t c);
void appendUtf8(std::string& text, char32_t c);
std::string encodeUtf8(char32_t c);
