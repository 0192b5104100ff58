// The web page's half of replacing a file. A page has no directory of its
// own: the file is offered to the user as a download under its name, once
// its whole text is there, so a download never holds half a file. A browser
// that offers no downloads, or refuses this one, fails the replacement as a
// full disk would. The text stays pending until then: the page hands
// nothing to the browser before the end.
#include <cstddef>
#include <cstdint>

#include "common/replacement_files.h"

// The page's script (console/web/page_library.js) does these.
extern "C" int doxPageCanDownload();
extern "C" int doxPageDownload(const char* name, const std::uint8_t* bytes, std::size_t length);

bool beginReplacement(ReplacementFiles&, std::string* reason) {
  if (doxPageCanDownload() != 0) return true;
  *reason = "this browser offers no downloads";
  return false;
}

bool flushReplacement(ReplacementFiles&, std::string*) { return true; }

bool finishReplacement(ReplacementFiles& files, std::string* reason) {
  const bool offered = doxPageDownload(files.name.c_str(),
                                       reinterpret_cast<const std::uint8_t*>(files.pending.data()),
                                       files.pending.size()) != 0;
  files.pending.clear();
  if (!offered) *reason = "the browser refused the download";
  return offered;
}

void abandonReplacement(ReplacementFiles& files) { files.pending.clear(); }
