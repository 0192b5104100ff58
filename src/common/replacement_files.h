// What a file replacement holds while it is under way, and the platform's
// half of the work on it: one for POSIX systems, one for Windows, chosen by
// the build. The buffering before the system is the same on both and lives
// in FileReplacement.
#pragma once

#include <string>

struct ReplacementFiles {
  std::string name;       // the file replaced
  std::string temporary;  // the new text until it takes the name
  int fd = -1;
  int target = -1;      // the existing file when it is rewritten in place
  std::string pending;  // written, not yet handed to the system
  // Never rewrite the existing file in place: the new file always takes the
  // name, whatever other names or owner the old one has.
  bool alwaysNewFile = false;
};

// The fresh file made beside `files.name`, or false with the reason.
bool beginReplacement(ReplacementFiles& files, std::string* reason);
// Hands `files.pending` to the system and empties it.
bool flushReplacement(ReplacementFiles& files, std::string* reason);
// With nothing pending: the new text on disk and under the old name.
bool finishReplacement(ReplacementFiles& files, std::string* reason);
// Closes what is open and removes the fresh file unless it is kept.
void abandonReplacement(ReplacementFiles& files);
