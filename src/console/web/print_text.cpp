/*
 * Converts a job byte by byte; a glyph outside ASCII takes several bytes, so the reserve is only a
 * first estimate.
 */
#include "console/web/print_text.h"

#include <cstdint>

#include "console/web/glyph_text.h"

std::string printText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    if (c == '\r') continue;
    if (c == '\n' || c == '\f')
      text += c;
    else
      appendGlyph(text, static_cast<std::uint8_t>(c));
  }
  return text;
}
