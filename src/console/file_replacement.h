// Writing a file so that the one it replaces is never lost or left
// half-written: the new text goes to a fresh file in the same directory,
// which takes the old one's name only once it is complete and on disk.
// Where a new file under the old name would change what the old one is
// (on POSIX systems: another owner or group, other names linked to it), the
// existing file keeps itself instead: once the whole new text is on disk in
// the fresh file, it is copied over the old text.
#pragma once

#include <cstddef>
#include <string>

struct FileReplacement {
  std::string name;       // the file replaced
  std::string temporary;  // the new text until it takes the name
  int fd = -1;
  int target = -1;        // the existing file when it is rewritten in place
  std::string pending;    // written, not yet handed to the system
};

// Each returns false with the system's reason when it fails; the old file
// is then as it was, but for a rewrite in place that failed midway, which
// says so and where the whole new text is kept. After a failure,
// `abandonReplacement` removes the new file unless it is kept.
bool beginReplacement(FileReplacement* file, const char* name, std::string* reason);
bool writeReplacement(FileReplacement* file, const char* bytes, std::size_t length,
                      std::string* reason);
bool finishReplacement(FileReplacement* file, std::string* reason);
void abandonReplacement(FileReplacement* file);
