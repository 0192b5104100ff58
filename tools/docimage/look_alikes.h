// Plain stand-ins for characters that code page 437 has no form for, so
// that an ordinary text (typographic quotes, dashes, accented letters of
// other languages) fits the reader without being edited by hand.
#pragma once

#include <optional>
#include <string_view>

// What stands for `c`: ASCII text, empty for a character that shows
// nothing (a zero-width space, a soft hyphen); nothing when `c` has no
// look-alike. Meant for characters without a code page 437 form.
std::optional<std::string_view> lookAlike(char32_t c);
