// The publisher's UTF-8 text read into the lines of a document image.
//
// Each line, without its line end (LF or CR LF), becomes one line of code
// page 437 bytes; a final line end adds no empty line, and a missing one is
// accepted. A UTF-8 byte order mark at the very start is skipped. Tabs are
// expanded to stops every 8 columns.
//
// Text the reader cannot carry is refused, never changed: invalid UTF-8, a
// character without a code page 437 form, a control character (NUL among
// them), a line over 80 characters, and an image over 65,536 bytes. Every
// refusal of the text is found in one reading.
//
// Fitting makes an ordinary text fit instead, each change a warning on its
// line: a long line is wrapped, a character without a form gets its plain
// look-alike (or "?"), a form feed becomes an empty line and other control
// characters are dropped. Invalid UTF-8 and an image still too large stay
// refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "toolbox/diagnostics.h"

// The kinds of refusal, for the hints.
enum TextRefusal : int { invalidUtf8, noCp437Form, controlCharacter, lineTooLong, imageTooLarge };

struct DocumentText {
  // Whole only when nothing is refused; with refusals, the lines as far as
  // they could be read.
  std::vector<std::string> lines;
  Diagnostics diagnostics;
};

DocumentText readDocumentText(std::string_view text, bool fit = false);

// How to mend `count` refusals of one kind.
std::string documentHint(int kind, std::size_t count);
