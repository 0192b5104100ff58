// Finding the areas in any file: the fuzzer's bytes with the three areas
// laid in among them, some left out, a length now and then over its
// capacity, and one byte anywhere perhaps changed. Found areas lie inside
// the file with their length within their capacity, and filling an area
// with what it holds changes nothing the reader reads; three whole areas
// whose head tags stand once in the file are found where they were laid;
// the reader check reads the file, whatever it holds, within its bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/embedded_area.h"
#include "fuzz_data.h"
#include "pack/reader_areas.h"
#include "pack/reader_check.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Lays the area and gives where its content starts; `valid` turns false
// when its length is over its capacity.
std::size_t layArea(Bytes& file, std::string_view name, std::size_t capacity, FuzzData& input,
                    bool& valid) {
  const auto head = areaTag(name, false), tail = areaTag(name, true);
  file.insert(file.end(), head.begin(), head.end());
  const std::size_t length = input.word() % (capacity + 2);
  valid = valid && length <= capacity;
  for (const std::size_t n : {capacity, length})
    for (std::size_t i = 0; i < areaNumberSize; ++i)
      file.push_back(static_cast<std::uint8_t>(n >> 8 * i));
  const std::size_t content = file.size();
  file.resize(file.size() + capacity);
  file.insert(file.end(), tail.begin(), tail.end());
  return content;
}

std::size_t headTags(const Bytes& file, std::string_view name) {
  const auto tag = areaTag(name, false);
  std::size_t count = 0;
  for (auto at = file.begin();
       (at = std::search(at, file.end(), tag.begin(), tag.end())) != file.end(); ++at)
    ++count;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzData input(data, size);
  const std::uint8_t choice = input.byte();  // bits 0-2: the areas laid; bit 3: a byte changed
  const std::size_t changeAt = input.word() | std::size_t{input.word()} << 16;
  const std::pair<std::string_view, std::size_t> areas[] = {
      {closingAreaName, screenAreaCapacity},
      {documentAreaName, documentAreaCapacity},
      {chooserAreaName, screenAreaCapacity}};
  Bytes file;
  std::size_t laidAt[3] = {};
  bool intact = (choice & 7) == 7 && !(choice & 8);
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string_view filler = input.bytes(input.byte());
    file.insert(file.end(), filler.begin(), filler.end());
    if (choice & 1 << i) laidAt[i] = layArea(file, areas[i].first, areas[i].second, input, intact);
  }
  const std::string_view rest = input.rest();
  file.insert(file.end(), rest.begin(), rest.end());
  if (choice & 8 && !file.empty()) file[changeAt % file.size()] ^= 0x5A;

  const auto found = findReaderAreas(file);
  if (found) {
    for (const AreaPlace place : {found->document, found->chooser, found->closing}) {
      FUZZ_CHECK(place.content + place.capacity + areaTagSize <= file.size());
      const Bytes content = areaContent(file, place);
      FUZZ_CHECK(content.size() <= place.capacity);
      Bytes refilled = file;
      fillArea(refilled, place, content, areaLength(file, place));
      // Only the unused space after the content, zeros as the build leaves it, may differ.
      for (std::size_t i = 0; i < file.size(); ++i)
        if (i < place.content + content.size() || i >= place.content + place.capacity)
          FUZZ_CHECK(refilled[i] == file[i]);
    }
  }
  for (const auto& area : areas) intact = intact && headTags(file, area.first) == 1;
  if (intact) {
    FUZZ_CHECK(found.has_value());
    FUZZ_CHECK(found->closing.content == laidAt[0]);
    FUZZ_CHECK(found->document.content == laidAt[1]);
    FUZZ_CHECK(found->chooser.content == laidAt[2]);
  }
  // The check of an executable's headers and a page's elements reads
  // nothing outside the file, whatever its first bytes claim.
  readerFault(file);
  return 0;
}
