// Writing a file so that the one it replaces is never lost or left
// half-written: the new text goes to a fresh file in the same directory,
// which takes the old one's name only once it is complete and on disk.
// Where a new file under the old name would change what the old one is
// (on POSIX systems: another owner or group, other names linked to it), the
// existing file keeps itself instead: once the whole new text is on disk in
// the fresh file, it is copied over the old text; unless a new file is
// asked for always, as a program the user runs must be, with the mode it is
// given. Only a regular file is ever replaced: a directory, a device, a
// fifo or a socket under the name is refused, left alone and not opened;
// a symbolic link is replaced as a name, whatever it points at.
#pragma once

#include <cstddef>
#include <string>

#include "common/replacement_files.h"

class FileReplacement {
 public:
  FileReplacement() = default;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  // A replacement not finished is abandoned: the fresh file goes, the old
  // one stays as it was.
  ~FileReplacement() { abandon(); }

  enum class Kind { keepsTheFile, newFile };

  // Each returns false with the system's reason when it fails; the old file
  // is then as it was, but for a rewrite in place that failed midway, which
  // says so and where the whole new text is kept.
  bool begin(const char* name, std::string* reason, Kind kind = Kind::keepsTheFile);
  bool write(const char* bytes, std::size_t length, std::string* reason);
  // Hands what was written so far to the system, where the fresh file can
  // be read back before it takes the name.
  bool flush(std::string* reason);
  bool finish(std::string* reason);
  // Removes the fresh file unless a failed rewrite keeps it.
  void abandon() { abandonReplacement(files_); }

  // The fresh file while the replacement is under way, for settings the
  // new file is to have before it takes the name.
  const std::string& temporaryName() const { return files_.temporary; }

 private:
  ReplacementFiles files_;
};
