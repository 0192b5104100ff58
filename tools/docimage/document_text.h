// The publisher's text read into the lines of a document image.
//
// The text is UTF-8 unless told otherwise (text_encoding.h). Each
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
// PC screen), a control character (NUL among them; in Latin-1 and Latin-9
// the bytes 0x80 to 0x9F, where a Windows text holds its quotes), a line
// over 80 characters, and a text formatted for a terminal (overstrike and
// colour escapes, docimage/terminal_formatting.h), at its first place. Every
// refusal of the text is found in one reading; the limits of size come
// after (docimage/document_limits.h). A UTF-8 text that looks like code
// page 437 gets a notice saying so (docimage/cp437_look.h).
//
// Fitting makes an ordinary text fit instead (look_alikes.h): a terminal's
// formatting is taken out (each overstrike folded to its letter), a byte
// of a UTF-8 text that is no UTF-8 is read as Windows-1252, a letter and
// its combining marks are composed, a mark that makes no letter of code
// page 437 is dropped, a character without a printable form gets its
// stand-in, a form feed becomes an empty line, other control characters are
// dropped, and a long line is wrapped (line_wrap.h). One warning a kind of
// change tells what was changed and where, and one for each run of
// non-blanks split.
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
  controlInLatin1,     // bytes 0x80 to 0x9F of an ISO-8859 text
  terminalFormatting,  // docimage/terminal_formatting.h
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
