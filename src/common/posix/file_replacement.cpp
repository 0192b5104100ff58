// The POSIX half of replacing a file.
#include "common/replacement_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/posix/signal_scope.h"

namespace {

constexpr std::size_t copyChunk = 1 << 16;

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

// A directory cannot be replaced, nor a file the user may not write; a file
// without a single write bit is read-only for every user, though the system
// would let root write it. A device, a fifo or a socket is no file to
// replace: a new file in its place would take it from whatever reads or
// serves it. `regular` tells whether there is an existing regular file to
// keep the mode of; a symbolic link is replaced as a name, the new file
// getting the usual mode.
bool inspectExisting(const std::string& name, struct stat* existing, bool* regular,
                     std::string* reason) {
  *regular = false;
  if (lstat(name.c_str(), existing) != 0) {
    if (errno != ENOENT) return failed(reason, errno);
    return true;
  }
  if (S_ISDIR(existing->st_mode)) return failed(reason, EISDIR);
  if (S_ISLNK(existing->st_mode)) return true;
  if (!S_ISREG(existing->st_mode)) {
    *reason = "Not a regular file";
    return false;
  }
  if ((existing->st_mode & 0222) == 0) return failed(reason, EACCES);
  if (access(name.c_str(), W_OK) != 0) return failed(reason, errno);
  *regular = true;
  return true;
}

// The fresh file, under the old name, would belong to the user with the
// group the directory gives it, and be the only name of its text.
bool renameWouldChange(const struct stat& existing, int fresh, bool* changes, std::string* reason) {
  struct stat made;
  if (fstat(fresh, &made) != 0) return failed(reason, errno);
  *changes =
      existing.st_nlink > 1 || existing.st_uid != made.st_uid || existing.st_gid != made.st_gid;
  return true;
}

// The file rewritten in place is the very one looked at, not whatever took
// its name since.
bool openTarget(ReplacementFiles* file, const struct stat& existing, std::string* reason) {
  const int fd = open(file->name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return failed(reason, errno);
  file->target = fd;
  struct stat opened;
  if (fstat(fd, &opened) != 0) return failed(reason, errno);
  if (opened.st_dev != existing.st_dev || opened.st_ino != existing.st_ino)
    return failed(reason, EAGAIN);
  return true;
}

bool prepareFresh(ReplacementFiles* file, const struct stat& existing, bool regular,
                  std::string* reason) {
  if (fchmod(file->fd, regular ? existing.st_mode & 0777 : defaultMode()) != 0)
    return failed(reason, errno);
  bool inPlace = false;
  if (regular && !file->alwaysNewFile && !renameWouldChange(existing, file->fd, &inPlace, reason))
    return false;
  return !inPlace || openTarget(file, existing, reason);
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

// Best effort once the new file has its name: the text is whole on disk
// either way, and only the rename's own arrival there waits on the system.
// Some file systems cannot sync a directory, and one the user may write but
// not read cannot even be opened.
void syncDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

bool takeName(ReplacementFiles* file, std::string* reason) {
  const int fd = file->fd;
  file->fd = -1;
  if (close(fd) != 0) return failed(reason, errno);
  if (rename(file->temporary.c_str(), file->name.c_str()) != 0) return failed(reason, errno);
  file->temporary.clear();
  syncDirectory(directoryOf(file->name));
  return true;
}

// Blocks for the whole new length, taken without changing the old file's
// size or text. Where the file system cannot reserve them, the rewrite goes
// ahead as any overwrite would.
bool reserveSpace(int fd, off_t length, std::string* reason) {
  if (length == 0 || fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length) == 0) return true;
  if (errno == EOPNOTSUPP || errno == ENOSYS) return true;
  return failed(reason, errno);
}

// The fresh file's bytes over the old file's, from the start.
bool copyOver(int from, int to, std::string* reason) {
  char chunk[copyChunk];
  for (off_t at = 0;;) {
    const ssize_t got = pread(from, chunk, sizeof chunk, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(reason, errno);
    if (got == 0) return true;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = pwrite(to, chunk + done, static_cast<std::size_t>(got - done), at);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return failed(reason, put < 0 ? errno : EIO);
      done += put;
      at += put;
    }
  }
}

// Once the rewrite has begun, the fresh file holds the only whole copy of
// the text: it stays, and the failure says where it is.
bool keepFresh(ReplacementFiles* file, std::string* reason) {
  *reason += "; the whole text is in " + file->temporary;
  file->temporary.clear();
  return false;
}

// Safe to rewrite the old file in place means that nothing can lose the
// text from the first changed byte on: the whole new text is in the fresh
// file and on disk before, and the fresh file goes only once the old one
// holds the whole text on disk, so a crash midway leaves it beside the old
// one. The space the rewrite needs is taken before the first byte changes,
// so a full disk or the owner's quota refuses it while the old text is
// still whole; what can still fail midway (an I/O error) keeps the fresh
// file and says where it is.
bool rewriteInPlace(ReplacementFiles* file, std::string* reason) {
  struct stat fresh;
  if (fstat(file->fd, &fresh) != 0) return failed(reason, errno);
  if (!reserveSpace(file->target, fresh.st_size, reason)) return false;
  if (!copyOver(file->fd, file->target, reason)) return keepFresh(file, reason);
  if (ftruncate(file->target, fresh.st_size) != 0 || fsync(file->target) != 0) {
    failed(reason, errno);
    return keepFresh(file, reason);
  }
  const int target = file->target;
  file->target = -1;
  if (close(target) != 0) {
    failed(reason, errno);
    return keepFresh(file, reason);
  }
  abandonReplacement(*file);  // the fresh file has served its turn
  return true;
}

}  // namespace

bool beginReplacement(ReplacementFiles& files, std::string* reason) {
  struct stat existing;
  bool regular = false;
  if (!inspectExisting(files.name, &existing, &regular, reason)) return false;
  std::string pattern = temporaryTemplate(files.name);
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return failed(reason, errno);
  files.fd = fd;
  files.temporary = pattern;
  return prepareFresh(&files, existing, regular, reason);
}

bool flushReplacement(ReplacementFiles& files, std::string* reason) {
  if (!writeAll(files.fd, files.pending.data(), files.pending.size(), reason)) return false;
  files.pending.clear();
  return true;
}

bool finishReplacement(ReplacementFiles& files, std::string* reason) {
  if (fsync(files.fd) != 0) return failed(reason, errno);
  return files.target >= 0 ? rewriteInPlace(&files, reason) : takeName(&files, reason);
}

void abandonReplacement(ReplacementFiles& files) {
  for (int* fd : {&files.fd, &files.target}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
  if (!files.temporary.empty()) unlink(files.temporary.c_str());
  files.temporary.clear();
  files.pending.clear();
}
