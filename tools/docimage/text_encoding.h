// The encodings a publisher's text may come in: UTF-8, as today's editors
// save it; code page 437, as a DOS text (or an ASCII.DOX) holds it; and
// Latin-1, as older Unix and Windows texts do.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/utf8.h"

enum class TextEncoding { utf8, cp437, latin1 };

// How the command lines name them.
inline constexpr std::string_view textEncodingNames = "utf-8|cp437|latin1";

// The encoding one of textEncodingNames (or "utf8", "latin-1", any case) names.
std::optional<TextEncoding> textEncodingNamed(std::string_view name);

// The character at the start of `text` (not empty), or nothing when its
// bytes are not valid UTF-8. In code page 437 every byte is the glyph the
// screen shows for it, but for NUL, tab, line feed, form feed and carriage
// return, which stay what a text means by them; Latin-1 bytes are their own
// code points.
std::optional<DecodedChar> decodeCharacter(std::string_view text, TextEncoding encoding);

// "U+20AC"; a control character with its short name, "U+0007 (BEL)".
std::string codePointName(char32_t c);
