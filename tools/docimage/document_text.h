// The publisher's UTF-8 text read into the lines of a document image.
//
// Each line, without its line end (LF or CR LF), becomes one line of code
// page 437 bytes; a final line end adds no empty line, and a missing one is
// accepted. A UTF-8 byte order mark at the very start is skipped. Tabs are
// expanded to stops every 8 columns. Text the reader cannot carry is
// refused, never changed: invalid UTF-8, a character without a code page 437
// form, a control character (NUL among them), a line over 80 characters, and
// an image over 65,536 bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct TextError {
  std::size_t line;  // 1-based
  std::string reason;
};

using DocumentText = std::variant<std::vector<std::string>, TextError>;

DocumentText readDocumentText(std::string_view text);
