#include "toolbox/open_input.h"

#include <fcntl.h>

// Non-blocking, so that opening a fifo with no writer returns at once
// instead of waiting for one.
int openInput(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
