/*
 * Writes and flushes, then turns a stream error into words.
 */
#include "common/checked_write.h"

#include <cerrno>
#include <cstring>

std::optional<std::string> writeChecked(std::FILE* stream, std::string_view text) {
  // Keeps an earlier call's error out of the message below.
  errno = 0;
  std::fwrite(text.data(), 1, text.size(), stream);
  if (std::fflush(stream) == 0 && std::ferror(stream) == 0) return std::nullopt;
  return std::string(errno != 0 ? std::strerror(errno) : "write failed");
}
