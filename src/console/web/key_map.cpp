#include "console/web/key_map.h"

#include <cstdint>
#include <optional>

#include "common/cp437.h"

namespace {

struct NamedKey {
  std::string_view name;
  std::uint8_t byte;  // the ordinary key's byte, or 0 for an extended key
  std::uint8_t scanCode;
};

// The keys the reader acts on that the browser names by a word. F3 to F6,
// which only end the input field, stay the browser's (find, reload...).
constexpr NamedKey namedKeys[] = {
    {"Enter", 13, 0},     {"Escape", 27, 0},    {"Backspace", 8, 0},   {"Tab", 9, 0},
    {"F1", 0, 59},        {"F2", 0, 60},        {"Home", 0, 71},       {"ArrowUp", 0, 72},
    {"PageUp", 0, 73},    {"ArrowLeft", 0, 75}, {"ArrowRight", 0, 77}, {"End", 0, 79},
    {"ArrowDown", 0, 80}, {"PageDown", 0, 81},  {"Delete", 0, 83},
};

std::string bytesOf(const NamedKey& key) {
  if (key.byte != 0) return std::string(1, static_cast<char>(key.byte));
  return std::string{'\0', static_cast<char>(key.scanCode)};
}

// The one code point of a key that types a character, or nothing.
std::optional<char32_t> singleCodePoint(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<std::uint8_t>(text[0]);
  const std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (text.size() != size) return std::nullopt;
  if (size == 1) return lead;
  char32_t point = lead & (0x3F >> (size - 1));
  for (std::size_t i = 1; i < size; ++i)
    point = point << 6 | (static_cast<std::uint8_t>(text[i]) & 0x3F);
  return point;
}

// The code page 437 byte that shows the character; the blanks and the
// pictures of the control bytes are no characters one types.
std::optional<std::uint8_t> typedByte(char32_t point) {
  if (point >= 0x20 && point < 0x7F) return static_cast<std::uint8_t>(point);
  for (int byte = 0x80; byte < 0xFF; ++byte)
    if (cp437ToUnicode[byte] == point) return static_cast<std::uint8_t>(byte);
  return std::nullopt;
}

}  // namespace

std::string pcKeyBytes(const BrowserKey& key) {
  // Ctrl and Alt together are how some systems type a third character on a
  // key (AltGr); alone, each is a browser or system shortcut, but Ctrl-X,
  // which aborts printing.
  const bool altGraph = key.ctrl && key.alt;
  if (key.meta || (key.alt && !altGraph)) return {};
  if (key.ctrl && !altGraph) {
    if (key.key == "x" || key.key == "X") return std::string(1, '\x18');
    return {};
  }
  for (const NamedKey& named : namedKeys)
    if (named.name == key.key) return bytesOf(named);
  if (const std::optional<char32_t> point = singleCodePoint(key.key))
    if (const std::optional<std::uint8_t> byte = typedByte(*point))
      return std::string(1, static_cast<char>(*byte));
  return {};
}
