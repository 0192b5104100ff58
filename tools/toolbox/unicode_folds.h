// What Unicode's own data ties a character without a code page 437 form
// to: the tables make_unicode_folds.py writes from UnicodeData.txt into
// unicode_folds.cpp. Every byte they give is a printable one of code page
// 437 (0x20 to 0xFF but 0x7F).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

enum class FoldKind : std::uint8_t {
  baseLetter,  // a letter with a mark, or a styled letter: its base letter
  widthForm,   // a fullwidth or halfwidth form: the plain character
  boxLine,     // a heavy, rounded, dashed or half box line: the light or double one
};

struct UnicodeFold {
  char32_t code;
  std::uint8_t byte;
  FoldKind kind;
};

// A letter and a combining mark that compose into one letter of code page 437.
struct Composition {
  char32_t base, mark;
  std::uint8_t byte;
};

struct CodeRange {
  char32_t first, last;
};

// Sorted by code, by base and mark, and by first code.
extern const UnicodeFold unicodeFolds[];
extern const std::size_t unicodeFoldCount;
extern const Composition compositions[];
extern const std::size_t compositionCount;
extern const CodeRange combiningMarks[];
extern const std::size_t combiningMarkCount;

std::optional<UnicodeFold> unicodeFold(char32_t c);
// The byte `base` and `mark` compose into, or nothing.
std::optional<std::uint8_t> composed(char32_t base, char32_t mark);
bool isCombiningMark(char32_t c);
