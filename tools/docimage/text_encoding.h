// The encodings a publisher's text may come in: UTF-8, as today's editors
// save it; code page 437, as a DOS text (or an ASCII.DOX) holds it;
// Latin-1 and Latin-9 (ISO-8859-15), as older Unix texts do; and
// Windows-1252, as Windows texts do, Latin-1 with quotes, dashes and the
// euro in bytes 0x80 to 0x9F.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/utf8.h"

enum class TextEncoding { utf8, cp437, latin1, latin9, cp1252 };

// How the command lines name them.
inline constexpr std::string_view textEncodingNames = "utf-8|cp437|cp1252|latin1|latin9";

// The encoding one of textEncodingNames (or another common name of it,
// "utf8", "windows-1252", "iso-8859-15", any case) names.
std::optional<TextEncoding> textEncodingNamed(std::string_view name);

// The character at the start of `text` (not empty), or nothing when its
// bytes are not valid UTF-8. In code page 437 every byte is the glyph the
// screen shows for it, but for NUL, tab, line feed, form feed and carriage
// return, which stay what a text means by them; Latin-1 bytes are their own
// code points, and so are the bytes Windows-1252 leaves undefined.
std::optional<DecodedChar> decodeCharacter(std::string_view text, TextEncoding encoding);

// The character of `byte` in Windows-1252.
char32_t windows1252Character(unsigned char byte);

// "U+20AC"; a control character with its short name, "U+0007 (BEL)".
std::string codePointName(char32_t c);
