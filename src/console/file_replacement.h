// Writing a file so that the one it replaces is never lost or left
// half-written: the new text goes to a fresh file in the same directory,
// which takes the old one's name only once it is complete and on disk.
#pragma once

#include <cstddef>
#include <string>

struct FileReplacement {
  std::string name;       // the file replaced
  std::string temporary;  // the new text until it takes the name
  int fd = -1;
  std::string pending;    // written, not yet handed to the system
};

// Each returns false with the system's reason when it fails; the old file
// is then as it was. After a failure, `abandonReplacement` removes the new
// file.
bool beginReplacement(FileReplacement* file, const char* name, std::string* reason);
bool writeReplacement(FileReplacement* file, const char* bytes, std::size_t length,
                      std::string* reason);
bool finishReplacement(FileReplacement* file, std::string* reason);
void abandonReplacement(FileReplacement* file);
