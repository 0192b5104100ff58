#include "toolbox/tool_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/file_replacement.h"
#include "common/harmless_text.h"

#ifdef _WIN32
#include "common/windows/system_text.h"
#endif

namespace {

// Where a flag does not exist (a Windows C library) its work is not needed
// there or done by default; O_BINARY is needed only there.
#ifdef O_NONBLOCK
constexpr int nonBlocking = O_NONBLOCK;
#else
constexpr int nonBlocking = 0;
#endif
#ifdef O_CLOEXEC
constexpr int closeOnExec = O_CLOEXEC;
#else
constexpr int closeOnExec = 0;
#endif
#ifdef O_BINARY
constexpr int binary = O_BINARY;
#else
constexpr int binary = 0;
#endif

constexpr const char* sizeLimit = "16 MiB";

// Windows opens a name in any language only given in UTF-16; the tools hold
// names in UTF-8.
int openFile(const std::string& path, int flags) {
#ifdef _WIN32
  return ::_wopen(wideText(path).c_str(), flags);
#else
  return ::open(path.c_str(), flags);
#endif
}

InputFile failed(const std::string& path, const std::string& reason) {
  return {std::nullopt, harmlessName(path) + ": " + reason};
}

// Closes the descriptor however the reading ends.
struct OpenFile {
  int fd;
  ~OpenFile() { ::close(fd); }
};

}  // namespace

int refuse(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

InputFile readInputFile(const std::string& path) {
  // Non-blocking, so that opening a fifo with no writer returns at once
  // instead of waiting for one.
  const int fd = openFile(path, O_RDONLY | nonBlocking | closeOnExec | binary);
  if (fd < 0) return failed(path, std::strerror(errno));
  const OpenFile file{fd};
  struct stat status {};
  if (::fstat(fd, &status) != 0) return failed(path, std::strerror(errno));
  if (S_ISDIR(status.st_mode)) return failed(path, "is a directory, not a file");
  if (!S_ISREG(status.st_mode)) return failed(path, "is not a regular file");
  if (static_cast<std::size_t>(status.st_size) > maxInputSize)
    return failed(path, "is " + std::to_string(status.st_size) + " bytes, more than the " +
                            sizeLimit + " a tool reads");
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(path, std::strerror(errno));
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // A file that grows while it is read is held to the same bound.
    if (bytes.size() > maxInputSize)
      return failed(path, std::string("is more than the ") + sizeLimit + " a tool reads");
  }
  return {std::move(bytes), {}};
}

bool replaceFile(const std::string& path, const std::string& text, std::string* reason) {
  FileReplacement file;
  return file.begin(path.c_str(), reason) && file.write(text.data(), text.size(), reason) &&
         file.finish(reason);
}
