/*
 * Turns a text into printable ASCII, byte by byte.
 */
#include "console/harmless_text.h"

#include <cstdio>

std::string harmlessText(std::string_view text) {
  std::string shown;
  // The limit counts input bytes: 64 can become 256 characters when escaped.
  for (const char ch : text.substr(0, harmlessLength)) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += ch;
      continue;
    }
    // Four characters and the terminator.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    shown += escaped;
  }
  if (text.size() > harmlessLength) shown += "...";
  return shown;
}
