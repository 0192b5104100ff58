// Writing a file from a web page: the page has no directory of its own, so
// the file is offered as a download under its name once its whole text is
// there. A browser that offers no downloads, or refuses this one, fails the
// write as a full disk would.
#include <cstdint>

#include "console/file_replacement.h"
#include "console/web/page_calls.h"

bool beginReplacement(FileReplacement* file, const char* name, std::string* reason) {
  if (doxPageCanDownload() == 0) {
    *reason = "this browser offers no downloads";
    return false;
  }
  file->name = name;
  file->pending.clear();
  return true;
}

bool writeReplacement(FileReplacement* file, const char* bytes, std::size_t length,
                      std::string*) {
  file->pending.append(bytes, length);
  return true;
}

bool finishReplacement(FileReplacement* file, std::string* reason) {
  const bool offered = doxPageDownload(file->name.c_str(),
                                       reinterpret_cast<const std::uint8_t*>(file->pending.data()),
                                       file->pending.size()) != 0;
  file->pending.clear();
  if (!offered) *reason = "the browser refused the download";
  return offered;
}

void abandonReplacement(FileReplacement* file) { file->pending.clear(); }
