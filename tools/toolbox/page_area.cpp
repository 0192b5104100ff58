/*
 * Writes an area into a page as a base64 script element and reads it back. Writing joins head tag,
 * capacity, length, content and tail tag and encodes the whole; reading finds the single element
 * with the exact start tag, decodes its text and checks the layout before giving the fields out.
 * Both directions rely on the same start tag and field order, so a change to one must be made in
 * the other. A mismatch while reading gives nothing rather than a partial area.
 */
#include "toolbox/page_area.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "common/embedded_area.h"
#include "common/little_endian.h"

namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view elementEnd = "</script>";

std::string elementStart(std::string_view name) {
  return "<script type=\"application/x-doxview-area\" id=\"" + std::string(name) + "\">";
}

// The area in an element's layout, when it holds the tags of `name`, no
// more bytes than its capacity and a length of at most `maxLength`.
std::optional<PageArea> areaOf(const std::vector<std::uint8_t>& area, std::string_view name,
                               std::size_t maxLength) {
  const auto head = areaTag(name, false), tail = areaTag(name, true);
  // Comes before the comparisons, which would read outside a shorter area. An area of exactly this
  // size has empty content.
  if (area.size() < areaContentOffset + areaTagSize) return std::nullopt;
  if (!std::equal(head.begin(), head.end(), area.begin())) return std::nullopt;
  if (!std::equal(tail.begin(), tail.end(), area.end() - areaTagSize)) return std::nullopt;
  // The two zeros stand for the element's place in the page, unknown here; findPageArea fills them
  // in.
  PageArea found{0,
                 0,
                 read32(area.data() + areaTagSize),
                 read32(area.data() + areaTagSize + areaNumberSize),
                 {area.begin() + areaContentOffset, area.end() - areaTagSize}};
  // The length may exceed the bytes held, as for a document held as a stream, so it is checked
  // against maxLength alone.
  if (found.content.size() > found.capacity || found.length > maxLength) return std::nullopt;
  return found;
}

}  // namespace

bool isPage(std::string_view file) {
  const std::size_t start = file.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  constexpr std::string_view doctype = "<!doctype html";
  if (file.size() - start < doctype.size()) return false;
  for (std::size_t i = 0; i < doctype.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(file[start + i])) != doctype[i]) return false;
  return true;
}

std::string pageAreaElement(std::string_view name, std::size_t capacity,
                            const std::vector<std::uint8_t>& content, std::size_t length) {
  const auto head = areaTag(name, false), tail = areaTag(name, true);
  std::vector<std::uint8_t> area(head.begin(), head.end());
  append32(area, capacity);
  append32(area, length);
  area.insert(area.end(), content.begin(), content.end());
  area.insert(area.end(), tail.begin(), tail.end());
  return elementStart(name) + base64Encode(area) + std::string(elementEnd);
}

std::optional<RawTextElement> onlyPageElement(std::string_view page, std::string_view startTag) {
  std::optional<RawTextElement> found;
  for (const RawTextElement& element : rawTextElements(page)) {
    if (element.startTag != startTag) continue;
    if (found) return std::nullopt;
    found = element;
  }
  // rawTextElements sets end equal to textEnd only when it finds no end tag; otherwise end lies
  // past that tag.
  if (found && found->textEnd == found->end) return std::nullopt;  // never closed
  return found;
}

std::optional<PageArea> findPageArea(std::string_view page, std::string_view name,
                                     std::size_t maxLength) {
  const std::optional<RawTextElement> element = onlyPageElement(page, elementStart(name));
  if (!element) return std::nullopt;
  const std::optional<std::vector<std::uint8_t>> area =
      base64Decode(page.substr(element->textBegin, element->textEnd - element->textBegin));
  if (!area) return std::nullopt;
  std::optional<PageArea> found = areaOf(*area, name, maxLength);
  if (found) {
    found->begin = element->begin;
    found->end = element->end;
  }
  return found;
}

std::string base64Encode(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (left > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
    if (left > 2) group |= bytes[i + 2];
    // The bytes present fill one character more than their number, and "=" fills the rest: the
    // single byte 0x4D gives "TQ==".
    for (std::size_t k = 0; k < 4; ++k)
      text += k <= left ? alphabet[group >> (18 - 6 * k) & 0x3F] : '=';
  }
  return text;
}

// Blanks between the groups are allowed, as a page's text may be wrapped.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  std::uint32_t group = 0;
  // Bits read but not yet written out, at most 6 between characters; what group shifts off its top
  // is already in bytes.
  int bits = 0;
  bool padded = false;
  for (const char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      padded = true;
      continue;
    }
    const std::size_t value = alphabet.find(c);
    // After the first "=" only blanks and further "=" are accepted.
    if (value == std::string_view::npos || padded) return std::nullopt;
    group = group << 6 | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>(group >> bits));
    }
  }
  // Leftover bits that fill no byte are dropped: "TQ==" carries 12 bits, which give the byte 0x4D
  // and 4 bits to drop.
  return bytes;
}
