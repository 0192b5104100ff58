// The publisher's text read into the lines of a document image.
//
// The text is UTF-8 unless told otherwise (code page 437 or Latin-1). Each
// line, without its line end (LF or CR LF), becomes one line of code page
// 437 bytes; a final line end adds no empty line, and a missing one is
// accepted. A UTF-8 byte order mark at the very start is skipped, and so is
// the end-of-file byte at the very end of a code page 437 text. Tabs are
// expanded to stops every 8 columns.
//
// Only printable code page 437 bytes reach the image: ASCII.DOX and the
// printer carry every byte as it is, and to them the bytes below 0x20 and
// 0x7F are commands. Text the reader cannot carry is refused, never
// changed: invalid UTF-8, a character without a code page 437 form, one
// whose form is such a control byte (the arrows, bullets and faces of the
// PC screen), a control character (NUL among them), a line over 80
// characters. Every refusal of the text is found in one reading; the limits
// of size come after (docimage/document_limits.h).
//
// Fitting makes an ordinary text fit instead (look_alikes.h): a letter and
// its combining marks are composed, a mark that makes no letter of code
// page 437 is dropped, a character without a printable form gets its
// stand-in, a form feed becomes an empty line, other control characters are
// dropped, and a long line is wrapped (line_wrap.h). One warning a kind of
// change tells what was changed and where, and one for each run of
// non-blanks split. Invalid UTF-8 stays refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "docimage/text_encoding.h"
#include "toolbox/diagnostics.h"

// The kinds of refusal, for the hints.
enum TextRefusal : int {
  invalidUtf8,
  noCp437Form,
  controlCharacter,
  lineTooLong,
  documentTooLarge,  // docimage/document_limits.h
  emptyDocument,
  inControlByte,
};

struct DocumentText {
  // Whole only when nothing is refused; with refusals, the lines as far as
  // they could be read.
  std::vector<std::string> lines;
  Diagnostics diagnostics;
};

DocumentText readDocumentText(std::string_view text, bool fit = false,
                              TextEncoding encoding = TextEncoding::utf8);

// How to mend `count` refusals of one kind.
std::string documentHint(int kind, std::size_t count);
