// A text formatted for a terminal, as man writes a page for a pager: bold
// as a letter, a backspace and the letter again; underline as an
// underscore, a backspace and the letter; a bullet as "+", a backspace and
// "o"; and, where asked for, colours and styles as SGR escape sequences
// (ESC[1m ... ESC[0m). What it shows on a terminal is what the reader is
// to show: each overstrike folded to the letter it leaves, each SGR
// sequence taken out, before the line's length is measured.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docimage/text_encoding.h"

enum class FormattingKind { overstrike, styleEscape };

struct FormattingFound {
  FormattingKind kind;
  std::size_t position;  // 1-based character of the line
  std::string shown;     // the escape sequence as "ESC[1m"; empty for an overstrike
};

struct FoldedLine {
  std::string text;  // in the line's encoding
  std::size_t overstrikes = 0;
  std::vector<FormattingFound> escapes;  // each removed, in order
  std::optional<FormattingFound> first;  // the first formatting of either kind
};

// `line` (without its line end) in `encoding` with its formatting taken
// out. A code page 437 text has none: its control bytes are glyphs.
FoldedLine foldTerminalFormatting(std::string_view line, TextEncoding encoding);
