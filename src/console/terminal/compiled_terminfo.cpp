// The compiled terminfo format (term(5)): a header of six little-endian
// 16-bit counts, the names, the booleans, the numbers (16-bit in the legacy
// format, 32-bit in the newer one), the string offsets and the string table.
// The capabilities stand in the library's standard order.
#include <curses.h>

#include <term.h>

#include <cstdint>

#include "console/terminal/terminfo.h"

namespace {

constexpr int legacyMagic = 0432, wideMagic = 01036;

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  // The subtraction cannot wrap while at_ stays within the bytes, so a successful fits() must
  // cover each little() or take(): neither checks the length itself.
  bool fits(std::size_t count) const { return count <= bytes_.size() - at_; }
  std::int64_t little(int width) {
    std::uint64_t value = 0;
    for (int byte = 0; byte < width; ++byte)
      value |= std::uint64_t{static_cast<unsigned char>(bytes_[at_ + byte])} << (8 * byte);
    at_ += width;
    // Sign-extends by flipping the top bit and subtracting its weight: with width 2, 0xFFFF
    // becomes 0x7FFF, and less 0x8000 that is -1.
    const std::uint64_t sign = std::uint64_t{1} << (8 * width - 1);
    return static_cast<std::int64_t>(value ^ sign) - static_cast<std::int64_t>(sign);
  }
  std::string_view take(std::size_t count) {
    const std::string_view part = bytes_.substr(at_, count);
    at_ += count;
    return part;
  }
  std::size_t at() const { return at_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// How many of a section's capabilities the library has names for.
int named(const char* const* names, int count) {
  int known = 0;
  while (known < count && names[known] != nullptr) ++known;
  return known;
}

}  // namespace

std::optional<TerminfoEntry> parseCompiledTerminfo(std::string_view bytes) {
  Reader reader(bytes);
  if (!reader.fits(12)) return std::nullopt;
  const std::int64_t magic = reader.little(2);
  if (magic != legacyMagic && magic != wideMagic) return std::nullopt;
  const int numberWidth = magic == wideMagic ? 4 : 2;
  std::int64_t sizes[5];
  for (std::int64_t& size : sizes) {
    size = reader.little(2);
    if (size < 0) return std::nullopt;
  }
  const auto [nameSize, flagCount, numberCount, stringCount, tableSize] = sizes;
  const std::size_t before = static_cast<std::size_t>(nameSize + flagCount);
  // The numbers start at an even offset. With 30 name bytes and 43 flags, 12 + 73 = 85 is odd, so
  // one byte is skipped.
  const std::size_t padding = (12 + before) % 2;
  // This single check covers every read below, so the sections are taken without further tests.
  // Each size is at most 32767, too small for the sum to overflow.
  if (!reader.fits(before + padding + static_cast<std::size_t>(numberCount * numberWidth +
                                                               stringCount * 2 + tableSize)))
    return std::nullopt;

  TerminfoEntry entry;
  reader.take(static_cast<std::size_t>(nameSize));
  const std::string_view flags = reader.take(static_cast<std::size_t>(flagCount));
  for (int at = 0; at < named(boolnames, static_cast<int>(flagCount)); ++at)
    if (flags[at] == 1) entry.flags.insert(boolnames[at]);
  reader.take(padding);
  // Numbers beyond the library's names are still read, because the reader must end up at the
  // string offsets. A negative value means the terminal lacks the capability, so it gets no entry.
  for (int at = 0; at < numberCount; ++at) {
    const std::int64_t value = reader.little(numberWidth);
    if (at < named(numnames, static_cast<int>(numberCount)) && value >= 0)
      entry.numbers[numnames[at]] = static_cast<int>(value);
  }
  std::int64_t offsets[STRCOUNT];
  const int strings = named(strnames, static_cast<int>(stringCount));
  // Only named strings are stored, which keeps the index within STRCOUNT however many the
  // description declares; the others are read just to reach the table.
  for (int at = 0; at < stringCount; ++at) {
    const std::int64_t offset = reader.little(2);
    if (at < strings) offsets[at] = offset;
  }
  const std::string_view table = reader.take(static_cast<std::size_t>(tableSize));
  for (int at = 0; at < strings; ++at) {
    if (offsets[at] < 0) continue;
    const std::size_t start = static_cast<std::size_t>(offsets[at]);
    const std::size_t end = table.find('\0', start);
    // An offset outside the table, or a string with no terminating NUL, rejects the whole
    // description instead of dropping one capability.
    if (start >= table.size() || end == std::string_view::npos) return std::nullopt;
    entry.strings[strnames[at]] = std::string(table.substr(start, end - start));
  }
  return entry;
}
