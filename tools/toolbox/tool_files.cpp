/*
 * Reads a tool's input whole into memory, within a size bound, and replaces its output through a
 * FileReplacement. Reading opens the file first and asks the open descriptor what it is, so the
 * checks and the reads concern the same file; a failure comes back as a message that begins with
 * the path.
 */
#include "toolbox/tool_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/file_replacement.h"
#include "common/harmless_text.h"
#include "toolbox/open_input.h"

namespace {

// The wording of maxInputSize for the messages; the two must change together.
constexpr const char* sizeLimit = "16 MiB";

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
  const int fd = openInput(path);
  if (fd < 0) return failed(path, std::strerror(errno));
  // Made only once fd is known to be valid; each return below closes it, after the text for errno
  // has been taken.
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
    // A signal came before any byte was read, so the read is tried again.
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
  // The chain stops at the first step that fails, so finish runs only after a complete write.
  return file.begin(path.c_str(), reason) && file.write(text.data(), text.size(), reason) &&
         file.finish(reason);
}
