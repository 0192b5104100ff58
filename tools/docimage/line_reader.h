// One line of the publisher's text read into code page 437 bytes, with what
// is refused in it or, when fitting, changed (docimage/document_text.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "docimage/fit_report.h"
#include "docimage/text_encoding.h"
#include "toolbox/diagnostics.h"

struct LineReading {
  bool fit = false;
  TextEncoding encoding = TextEncoding::utf8;
};

// Line `number` of the text, its line end taken off: one line, or the
// several that fitting makes of it. Refusals and warnings on the line go to
// `diagnostics`, the changes fitting makes to `changes`.
std::vector<std::string> readLine(std::string_view text, std::size_t number, LineReading how,
                                  Diagnostics& diagnostics, FitReport& changes);
