#include "pack/reader_areas.h"

#include <algorithm>

#include "common/embedded_area.h"

namespace {

std::size_t numberAt(const std::vector<std::uint8_t>& file, std::size_t at) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < areaNumberSize; ++i) n |= std::size_t{file[at + i]} << 8 * i;
  return n;
}

void putNumber(std::vector<std::uint8_t>& file, std::size_t at, std::size_t n) {
  for (std::size_t i = 0; i < areaNumberSize; ++i) file[at + i] = static_cast<std::uint8_t>(n >> 8 * i);
}

std::size_t lengthAt(AreaPlace area) { return area.content - areaNumberSize; }

}  // namespace

std::optional<AreaPlace> findArea(const std::vector<std::uint8_t>& file, std::string_view name,
                                  std::size_t capacity) {
  const auto head = areaTag(name, false), tail = areaTag(name, true);
  const auto first = std::search(file.begin(), file.end(), head.begin(), head.end());
  if (first == file.end()) return std::nullopt;
  // A second head tag would leave it open which area the reader reads.
  if (std::search(first + 1, file.end(), head.begin(), head.end()) != file.end())
    return std::nullopt;
  const auto start = static_cast<std::size_t>(first - file.begin());
  if (file.size() - start < areaContentOffset + capacity + areaTagSize) return std::nullopt;
  const AreaPlace area{start + areaContentOffset, capacity};
  if (numberAt(file, start + areaTagSize) != capacity) return std::nullopt;
  if (numberAt(file, lengthAt(area)) > capacity) return std::nullopt;
  if (!std::equal(tail.begin(), tail.end(), file.begin() + area.content + capacity))
    return std::nullopt;
  return area;
}

std::optional<ReaderAreas> findReaderAreas(const std::vector<std::uint8_t>& file) {
  const auto document = findArea(file, documentAreaName, documentAreaCapacity);
  const auto chooser = findArea(file, chooserAreaName, screenAreaCapacity);
  const auto closing = findArea(file, closingAreaName, screenAreaCapacity);
  if (!document || !chooser || !closing) return std::nullopt;
  return ReaderAreas{*document, *chooser, *closing};
}

std::vector<std::uint8_t> areaContent(const std::vector<std::uint8_t>& file, AreaPlace area) {
  const auto begin = file.begin() + static_cast<std::ptrdiff_t>(area.content);
  return {begin, begin + static_cast<std::ptrdiff_t>(numberAt(file, lengthAt(area)))};
}

void fillArea(std::vector<std::uint8_t>& file, AreaPlace area,
              const std::vector<std::uint8_t>& content) {
  putNumber(file, lengthAt(area), content.size());
  const auto begin = file.begin() + static_cast<std::ptrdiff_t>(area.content);
  std::fill(std::copy(content.begin(), content.end(), begin),
            begin + static_cast<std::ptrdiff_t>(area.capacity), 0);
}
