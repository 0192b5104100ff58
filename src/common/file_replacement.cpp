/*
 * Gathers written bytes in one pending buffer that goes to the system in larger pieces; begin
 * comes first, then any writes, then finish.
 */
#include "common/file_replacement.h"

namespace {
// Writes go to the system in pieces of this size, whatever the caller's.
constexpr std::size_t flushSize = 1 << 16;
}  // namespace

bool FileReplacement::begin(const char* name, std::string* reason, Kind kind) {
  abandon();
  files_.name = name;
  files_.alwaysNewFile = kind == Kind::newFile;
  if (beginReplacement(files_, reason)) return true;
  abandon();
  return false;
}

bool FileReplacement::write(const char* bytes, std::size_t length, std::string* reason) {
  files_.pending.append(bytes, length);
  // Below 65,536 pending bytes nothing is flushed and the call succeeds, so finish must flush the
  // rest.
  return files_.pending.size() < flushSize || flushReplacement(files_, reason);
}

bool FileReplacement::flush(std::string* reason) { return flushReplacement(files_, reason); }

bool FileReplacement::finish(std::string* reason) {
  return flushReplacement(files_, reason) && finishReplacement(files_, reason);
}
