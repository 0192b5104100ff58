#include "console/file_replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console/posix/signal_scope.h"

namespace {

constexpr std::size_t flushSize = 1 << 16;

bool failed(std::string* reason, int error) {
  *reason = std::strerror(error);
  return false;
}

// The name's directory, for the fresh file and for making the rename last.
std::string directoryOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

std::string temporaryTemplate(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  return name.substr(0, base) + "." + name.substr(base) + ".XXXXXX";
}

mode_t defaultMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The permission bits the new file gets: an existing file keeps its own.
// A directory cannot be replaced, nor a file the user may not write.
bool modeFor(const std::string& name, mode_t* mode, std::string* reason) {
  struct stat existing;
  if (lstat(name.c_str(), &existing) != 0) {
    if (errno != ENOENT) return failed(reason, errno);
    *mode = defaultMode();
    return true;
  }
  if (S_ISDIR(existing.st_mode)) return failed(reason, EISDIR);
  if (!S_ISREG(existing.st_mode)) {
    *mode = defaultMode();
    return true;
  }
  if (access(name.c_str(), W_OK) != 0) return failed(reason, errno);
  *mode = existing.st_mode & 0777;
  return true;
}

// Past the file size limit the system would end the program with a signal,
// half a file left behind and the terminal not handed back; ignored while
// writing, the write fails with the reason instead and the failure is told.
bool writeAll(int fd, const char* bytes, std::size_t length, std::string* reason) {
  const SignalScope ignored(SIGXFSZ, SIG_IGN);
  while (length > 0) {
    const ssize_t written = write(fd, bytes, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return failed(reason, errno);
    }
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
  return true;
}

bool flushPending(FileReplacement* file, std::string* reason) {
  if (!writeAll(file->fd, file->pending.data(), file->pending.size(), reason)) return false;
  file->pending.clear();
  return true;
}

// Some file systems cannot sync a directory at all; that is no failure.
bool syncDirectory(const std::string& directory, std::string* reason) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failed(reason, errno);
  const int result = fsync(fd);
  const int error = errno;
  close(fd);
  if (result != 0 && error != EINVAL && error != ENOTSUP) return failed(reason, error);
  return true;
}

}  // namespace

bool beginReplacement(FileReplacement* file, const char* name, std::string* reason) {
  file->name = name;
  mode_t mode;
  if (!modeFor(file->name, &mode, reason)) return false;
  std::string pattern = temporaryTemplate(file->name);
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return failed(reason, errno);
  file->fd = fd;
  file->temporary = pattern;
  if (fchmod(fd, mode) != 0) {
    const int error = errno;
    abandonReplacement(file);
    return failed(reason, error);
  }
  return true;
}

bool writeReplacement(FileReplacement* file, const char* bytes, std::size_t length,
                      std::string* reason) {
  file->pending.append(bytes, length);
  return file->pending.size() < flushSize || flushPending(file, reason);
}

bool finishReplacement(FileReplacement* file, std::string* reason) {
  if (!flushPending(file, reason)) return false;
  if (fsync(file->fd) != 0) return failed(reason, errno);
  const int fd = file->fd;
  file->fd = -1;
  if (close(fd) != 0) return failed(reason, errno);
  if (rename(file->temporary.c_str(), file->name.c_str()) != 0) return failed(reason, errno);
  file->temporary.clear();
  return syncDirectory(directoryOf(file->name), reason);
}

void abandonReplacement(FileReplacement* file) {
  if (file->fd >= 0) close(file->fd);
  file->fd = -1;
  if (!file->temporary.empty()) unlink(file->temporary.c_str());
  file->temporary.clear();
  file->pending.clear();
}
