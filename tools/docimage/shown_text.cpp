/*
 * Reads lines back out of a document image and turns them into UTF-8. Lines stay in code page 437
 * bytes after imageLines, and both shownText and defaultTitle convert them only on output.
 */
#include "docimage/shown_text.h"

#include <algorithm>

#include "common/cp437.h"
#include "common/little_endian.h"
#include "common/utf8.h"

namespace {

// A 32-bit offset of the line table, then a 16-bit line count.
constexpr std::size_t headerSize = 6;

std::string utf8Of(const std::string& line) {
  std::string text;
  // Without the cast, bytes above 0x7F would index negatively where char is signed.
  for (const char byte : line) appendUtf8(text, cp437ToUnicode[static_cast<unsigned char>(byte)]);
  return text;
}

}  // namespace

std::vector<std::string> imageLines(const std::vector<std::uint8_t>& image) {
  std::vector<std::string> lines;
  if (image.size() < headerSize) return lines;
  // Clamped so that a damaged offset cannot lead the search past the image.
  const std::size_t table = std::min<std::size_t>(read32(image.data()), image.size());
  const std::size_t count = read16(image.data() + 4);
  std::size_t at = headerSize;
  while (lines.size() < count && at < table) {
    const auto end = std::find(image.begin() + static_cast<std::ptrdiff_t>(at),
                               image.begin() + static_cast<std::ptrdiff_t>(table), 0);
    lines.emplace_back(image.begin() + static_cast<std::ptrdiff_t>(at), end);
    // Steps over the NUL; if none was found, this passes the table and ends the loop.
    at = static_cast<std::size_t>(end - image.begin()) + 1;
  }
  return lines;
}

std::string shownText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += utf8Of(line) + "\n";
  return text;
}

std::string defaultTitle(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    std::string words;
    for (const char c : line) {
      if (c == ' ' && (words.empty() || words.back() == ' ')) continue;
      words += c;
    }
    // At most one blank can trail, since runs were collapsed above: "  A   B " becomes "A B".
    if (!words.empty() && words.back() == ' ') words.pop_back();
    if (!words.empty()) return utf8Of(words);
  }
  return {};
}
