#include "toolbox/open_input.h"

#include <fcntl.h>
#include <io.h>

#include "common/windows/system_text.h"

// Windows opens a name in any language only given in UTF-16; the tools hold
// names in UTF-8. Binary, so that the C library leaves the line ends alone.
int openInput(const std::string& path) {
  return ::_wopen(wideText(path).c_str(), O_RDONLY | O_BINARY);
}
