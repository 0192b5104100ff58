#include "docimage/cp437_look.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/utf8.h"

namespace {

constexpr std::size_t examplesShown = 3;

// Both bytes box, block or shade glyphs of code page 437: a lead byte from
// 0xC0 (every lead of a two-byte character is) and a continuation byte
// from 0xB0. Turkish dotted and dotless I (0xC4 0xB0, 0xC4 0xB1) are
// letters a real text uses often, and are left out.
bool boxBytes(std::string_view bytes) {
  if (bytes.size() != 2) return false;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const auto next = static_cast<unsigned char>(bytes[1]);
  if (lead == 0xC4 && (next == 0xB0 || next == 0xB1)) return false;
  return lead >= 0xC0 && lead <= 0xDF && next >= 0xB0;
}

}  // namespace

std::optional<Diagnostic> cp437Look(std::string_view text) {
  std::size_t formless = 0, boxed = 0, firstLine = 0, line = 1;
  std::vector<char32_t> examples;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<DecodedChar> decoded = decodeUtf8(text.substr(at));
    const std::size_t length = decoded ? decoded->length : 1;
    if (text[at] == '\n') ++line;
    if (decoded && decoded->code >= 0x80 && unicodeToCp437(decoded->code) < 0) {
      ++formless;
      if (boxBytes(text.substr(at, length))) {
        ++boxed;
        if (firstLine == 0) firstLine = line;
        if (examples.size() < examplesShown &&
            std::find(examples.begin(), examples.end(), decoded->code) == examples.end())
          examples.push_back(decoded->code);
      }
    }
    at += length;
  }
  if (boxed == 0 || boxed * 2 < formless) return std::nullopt;
  std::string shown;
  for (const char32_t c : examples) shown += (shown.empty() ? "" : ", ") + encodeUtf8(c);
  return Diagnostic{firstLine, 0,
                    "this looks like a code page 437 text: " +
                        counted(boxed, "character", "characters") + " (" + shown +
                        ") are its box and block bytes read as UTF-8; if so, use --encoding "
                        "cp437",
                    0};
}
