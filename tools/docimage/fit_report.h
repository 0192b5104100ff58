// What --fit changed in a text, told by kind: one warning for each kind of
// change, with how often it was made, what it made of what, and the first
// lines where it was made.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "toolbox/diagnostics.h"

// In the order the report tells them.
enum class FitChange : int {
  overstrike,      // a letter struck over itself or an underscore, as man writes bold and underline
  styleEscape,     // a colour or style escape sequence (SGR), as man writes them too
  windowsByte,     // a byte that is no UTF-8, read as Windows-1252
  composed,        // a letter and a combining mark as the one letter they make
  markDropped,     // a combining mark that makes no letter of code page 437
  controlGlyph,    // a glyph code page 437 keeps in a control byte
  boxLine,         // a box line of another weight or shape
  blockElement,    // a quadrant, sextant or eighth block
  widthForm,       // a fullwidth or halfwidth form
  baseLetter,      // a letter with a mark, or a styled letter
  lookAlike,       // a symbol or punctuation without a form
  noLookAlike,     // a character with nothing to stand for it
  controlDropped,  // a control character
  formFeed,        // a form feed
  wrapped,         // a line longer than a row
};
inline constexpr std::size_t fitChangeKinds = static_cast<std::size_t>(FitChange::wrapped) + 1;

class FitReport {
 public:
  // One change of `kind` on line `line`; `example` ("é as e") shows it.
  void note(FitChange kind, std::size_t line, const std::string& example);
  // One summary a kind met, in the order of the kinds.
  std::vector<Summary> summaries() const;

 private:
  struct Tally {
    std::size_t count = 0;
    std::size_t lastLine = 0;
    std::vector<std::size_t> lines;     // distinct, the first linesNamedAtMost of them
    std::size_t moreLines = 0;          // distinct lines beyond those
    std::vector<std::string> examples;  // distinct, one more than are shown
  };
  std::array<Tally, fitChangeKinds> tallies_;
};
