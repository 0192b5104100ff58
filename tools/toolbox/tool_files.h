// File handling shared by the build-time tools.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Prints the message on standard error; gives the tool's exit status.
int refuse(const std::string& message);

// No document or picture comes near this; a larger file is a wrong path.
constexpr std::size_t maxInputSize = 16 * 1024 * 1024;

struct InputFile {
  std::optional<std::string> bytes;  // the whole file, when it could be read
  std::string failure;               // why not, as "file: reason"
};

// The whole of a regular file of at most maxInputSize bytes. A directory,
// a fifo, a device or a larger file is refused without reading it, so a
// wrong path can neither hang the build nor fill its memory.
InputFile readInputFile(const std::string& path);

// Written beside the output, on disk, and renamed over it, so a failed run
// never leaves a half-written source for the next build to pick up; false
// with the system's reason when it could not be.
bool replaceFile(const std::string& path, const std::string& text, std::string* reason);
