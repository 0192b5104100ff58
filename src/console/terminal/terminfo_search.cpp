/*
 * Finds a terminal's compiled description by trying candidate files in order and falling back on a
 * built-in entry. The directories come from the environment and a fixed system list, each
 * directory gives two candidate paths, and each path is read whole into memory and then parsed. A
 * file that is missing, unreadable, too large or not parseable only moves the search on to the
 * next, so the first entry that parses wins.
 */
#include "console/terminal/terminfo_search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "console/terminal/model/terminfo.h"

namespace {

// Where Debian and the other common systems keep the database.
constexpr const char* systemDirectories[] = {"/etc/terminfo", "/lib/terminfo",
                                             "/usr/share/terminfo", "/usr/lib/terminfo"};

void addSystemDirectories(std::vector<std::string>& directories) {
  for (const char* directory : systemDirectories) directories.emplace_back(directory);
}

// Owns the descriptor, so that every return of entryFileBytes closes it. Copying is deleted
// because two owners would close the same descriptor twice.
class OpenFile {
 public:
  // Should the path name a fifo or a terminal by now, O_NONBLOCK keeps the open from waiting for a
  // writer and O_NOCTTY keeps the terminal from becoming the controlling one.
  explicit OpenFile(const std::string& path)
      : fd_(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

bool regularOfEntrySize(const struct stat& status) {
  return S_ISREG(status.st_mode) && status.st_size >= 0 &&
         static_cast<std::size_t>(status.st_size) <= largestCompiledEntry;
}

}  // namespace

std::vector<std::string> terminfoDirectories(const Environment& environment) {
  std::vector<std::string> directories;
  const auto setting = [&](const char* name) {
    const char* value = environment(name);
    return std::string(value != nullptr ? value : "");
  };
  if (const std::string own = setting("TERMINFO"); !own.empty()) directories.push_back(own);
  if (const std::string home = setting("HOME"); !home.empty())
    directories.push_back(home + "/.terminfo");
  const std::string listed = setting("TERMINFO_DIRS");
  // The bound is <= so that a trailing colon still yields its empty item: "/a:" gives "/a", then
  // start is 3, the size, and the system directories are added. An unset list must skip the loop,
  // or it would count as one empty item.
  for (std::size_t start = 0; !listed.empty() && start <= listed.size();) {
    const std::size_t end = std::min(listed.find(':', start), listed.size());
    if (end == start)
      addSystemDirectories(directories);
    else
      directories.push_back(listed.substr(start, end - start));
    start = end + 1;
  }
  addSystemDirectories(directories);
  return directories;
}

std::vector<std::string> entryFiles(const std::vector<std::string>& directories,
                                    const std::string& type) {
  std::vector<std::string> files;
  if (type.empty() || type.find('/') != std::string::npos || type.size() > 255) return files;
  char hex[3];
  // For "xterm" this gives "78". Without the cast a byte from 0x80 up could be sign-extended, and
  // its first two digits would be "ff".
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(type[0]));
  for (const std::string& directory : directories) {
    files.push_back(directory + "/" + type[0] + "/" + type);
    files.push_back(directory + "/" + hex + "/" + type);
  }
  return files;
}

// Looked at before it is opened, as opening a device may act on it, and
// again once open, as the name may have been pointed elsewhere meanwhile.
std::optional<std::string> entryFileBytes(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0 || !regularOfEntrySize(status)) return std::nullopt;
  const OpenFile file(path);
  if (file.fd() < 0 || fstat(file.fd(), &status) != 0 || !regularOfEntrySize(status))
    return std::nullopt;
  // One byte over the limit, so that a file that grew after the check is refused below instead of
  // being cut short.
  std::string bytes(largestCompiledEntry + 1, '\0');
  std::size_t size = 0;
  while (size < bytes.size()) {
    const ssize_t got = read(file.fd(), bytes.data() + size, bytes.size() - size);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    size += static_cast<std::size_t>(got);
  }
  if (size > largestCompiledEntry) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

std::optional<TerminfoEntry> machineTerminfo(const std::string& type) {
  const auto environment = [](const char* name) { return std::getenv(name); };
  for (const std::string& path : entryFiles(terminfoDirectories(environment), type))
    if (const std::optional<std::string> bytes = entryFileBytes(path))
      if (std::optional<TerminfoEntry> entry = parseCompiledTerminfo(*bytes)) return entry;
  return std::nullopt;
}

std::optional<TerminfoEntry> findTerminfo(const std::string& type) {
  if (std::optional<TerminfoEntry> entry = machineTerminfo(type)) return entry;
  return builtInTerminfo(type);
}
