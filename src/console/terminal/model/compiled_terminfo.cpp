// The compiled terminfo format (term(5)): a header of six little-endian
// 16-bit counts, the names, the booleans, the numbers (16-bit in the legacy
// format, 32-bit in the newer one), the string offsets and the string table.
// Each capability has its place in the standard order; only those the
// device uses are taken, and nothing is read outside the bytes given. After
// them may come the extended capabilities, named in the entry itself, of
// which only numbers are taken.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "console/terminal/model/terminfo.h"

namespace {

constexpr int legacyMagic = 0432, wideMagic = 01036;

struct Capability {
  const char* name;
  int place;  // in the standard order of its kind
};
constexpr Capability flagCapabilities[] = {{"am", 1}, {"xenl", 4}, {"bce", 28}};
constexpr Capability numberCapabilities[] = {{"colors", 13}, {"pairs", 14}};
// U8: the terminal draws no line-drawing set while it takes UTF-8.
constexpr const char* extendedNumbers[] = {"U8"};
constexpr Capability stringCapabilities[] = {
    {"bel", 1},     {"cr", 2},      {"csr", 3},    {"clear", 5},  {"el", 6},      {"ed", 7},
    {"hpa", 8},     {"cup", 10},    {"cud1", 11},  {"civis", 13}, {"cub1", 14},   {"cnorm", 16},
    {"cuf1", 17},   {"cuu1", 19},   {"dl1", 22},   {"smacs", 25}, {"blink", 26},  {"bold", 27},
    {"smcup", 28},  {"rev", 34},    {"rmacs", 38}, {"sgr0", 39},  {"rmcup", 40},  {"il1", 53},
    {"cud", 107},   {"cub", 111},   {"cuf", 112},  {"cuu", 114},  {"vpa", 127},   {"ind", 129},
    {"ri", 130},    {"acsc", 146},  {"smam", 151}, {"rmam", 152}, {"enacs", 155}, {"kmous", 355},
    {"setaf", 359}, {"setab", 360},
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool fits(std::size_t count) const { return count <= bytes_.size() - at_; }
  std::int64_t little(int width) {
    std::uint64_t value = 0;
    for (int byte = 0; byte < width; ++byte)
      value |= std::uint64_t{static_cast<unsigned char>(bytes_[at_ + byte])} << (8 * byte);
    at_ += width;
    const std::uint64_t sign = std::uint64_t{1} << (8 * width - 1);
    return static_cast<std::int64_t>(value ^ sign) - static_cast<std::int64_t>(sign);
  }
  bool atOddPlace() const { return at_ % 2 != 0; }
  // Never past the end, so that `fits` stays true to what is left.
  std::string_view take(std::size_t count) {
    const std::string_view part = bytes_.substr(at_, count);
    at_ += part.size();
    return part;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

std::vector<std::int64_t> numbersOf(Reader& reader, std::int64_t count, int width) {
  std::vector<std::int64_t> numbers;
  for (std::int64_t at = 0; at < count; ++at) numbers.push_back(reader.little(width));
  return numbers;
}

// The string starting at `start` of `table`; nothing where it runs off it.
std::optional<std::string_view> stringAt(std::string_view table, std::int64_t start) {
  if (start < 0 || static_cast<std::size_t>(start) >= table.size()) return std::nullopt;
  const std::size_t end = table.find('\0', static_cast<std::size_t>(start));
  if (end == std::string_view::npos) return std::nullopt;
  return table.substr(static_cast<std::size_t>(start), end - static_cast<std::size_t>(start));
}

// The extended part: a header of five counts (booleans, numbers, strings,
// the items its string table holds and the table's size), the booleans,
// the numbers, the strings' offsets and the names' offsets, then a table of
// the strings that are present followed by the names, booleans' first. An
// extended part that does not read as one is left out, as older readers
// leave it.
void readExtendedNumbers(Reader& reader, int numberWidth, TerminfoEntry& entry) {
  if (reader.atOddPlace()) reader.take(1);
  if (!reader.fits(10)) return;
  std::int64_t sizes[5];
  for (std::int64_t& size : sizes) {
    size = reader.little(2);
    if (size < 0) return;
  }
  const auto [flagCount, numberCount, stringCount, itemCount, tableSize] = sizes;
  const std::int64_t offsetCount = flagCount + numberCount + 2 * stringCount;
  const std::size_t padding = static_cast<std::size_t>(flagCount % 2);
  if (!reader.fits(static_cast<std::size_t>(flagCount + numberCount * numberWidth +
                                            offsetCount * 2 + tableSize) +
                   padding))
    return;
  reader.take(static_cast<std::size_t>(flagCount) + padding);
  const std::vector<std::int64_t> numbers = numbersOf(reader, numberCount, numberWidth);
  const std::vector<std::int64_t> offsets = numbersOf(reader, offsetCount, 2);
  const std::string_view table = reader.take(static_cast<std::size_t>(tableSize));
  // The names follow the last of the strings.
  std::size_t namesStart = 0;
  for (std::int64_t at = 0; at < stringCount; ++at) {
    if (offsets[at] < 0) continue;
    const std::optional<std::string_view> value = stringAt(table, offsets[at]);
    if (!value) return;
    namesStart = std::max(namesStart, static_cast<std::size_t>(offsets[at]) + value->size() + 1);
  }
  const std::string_view names = table.substr(std::min(namesStart, table.size()));
  for (std::int64_t at = 0; at < numberCount; ++at) {
    const std::optional<std::string_view> name =
        stringAt(names, offsets[stringCount + flagCount + at]);
    if (!name) return;
    for (const char* wanted : extendedNumbers)
      if (*name == wanted && numbers[at] >= 0)
        entry.numbers[wanted] = static_cast<int>(numbers[at]);
  }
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
  const std::size_t padding = (12 + before) % 2;
  if (!reader.fits(
          before + padding +
          static_cast<std::size_t>(numberCount * numberWidth + stringCount * 2 + tableSize)))
    return std::nullopt;

  TerminfoEntry entry;
  reader.take(static_cast<std::size_t>(nameSize));
  const std::string_view flags = reader.take(static_cast<std::size_t>(flagCount));
  for (const auto& [name, place] : flagCapabilities)
    if (place < flagCount && flags[place] == 1) entry.flags.insert(name);
  reader.take(padding);
  const std::vector<std::int64_t> numbers = numbersOf(reader, numberCount, numberWidth);
  for (const auto& [name, place] : numberCapabilities)
    if (place < numberCount && numbers[place] >= 0)
      entry.numbers[name] = static_cast<int>(numbers[place]);
  const std::vector<std::int64_t> offsets = numbersOf(reader, stringCount, 2);
  const std::string_view table = reader.take(static_cast<std::size_t>(tableSize));
  for (const auto& [name, place] : stringCapabilities) {
    if (place >= stringCount || offsets[place] < 0) continue;
    const std::optional<std::string_view> value = stringAt(table, offsets[place]);
    if (!value) return std::nullopt;
    entry.strings[name] = std::string(*value);
  }
  readExtendedNumbers(reader, numberWidth, entry);
  return entry;
}

std::set<std::string> capabilitiesRead() {
  std::set<std::string> names;
  for (const Capability& capability : flagCapabilities) names.insert(capability.name);
  for (const Capability& capability : numberCapabilities) names.insert(capability.name);
  for (const Capability& capability : stringCapabilities) names.insert(capability.name);
  names.insert(std::begin(extendedNumbers), std::end(extendedNumbers));
  return names;
}
