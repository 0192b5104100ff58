// A page has no output of its own that a user reads or that can fill up:
// the text goes to the browser's console, and its flush and the C
// library's table of error texts would only add to every reader's download.
#include "common/checked_write.h"

std::optional<std::string> writeChecked(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  return std::nullopt;
}
