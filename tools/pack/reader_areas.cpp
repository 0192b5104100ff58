/*
 * Locates the tagged areas in the bytes of a finished reader, reads what they hold and overwrites
 * them in place, so the file keeps its size and every offset stays valid. The functions that read
 * or fill an area do not check its bounds again, so their AreaPlace must come from findArea on the
 * same bytes. An area's length may exceed its capacity when the document is held as a stream: it
 * then gives the size of the inflated image.
 */
#include "pack/reader_areas.h"

#include <algorithm>

#include "common/embedded_area.h"
#include "common/image_inflate.h"
#include "common/little_endian.h"

namespace {

// The length number ends where the content begins.
std::size_t lengthAt(AreaPlace area) { return area.content - areaNumberSize; }

}  // namespace

std::optional<AreaPlace> findArea(const std::vector<std::uint8_t>& file, std::string_view name,
                                  std::size_t capacity, std::size_t maxLength) {
  const auto head = areaTag(name, false), tail = areaTag(name, true);
  const auto first = std::search(file.begin(), file.end(), head.begin(), head.end());
  if (first == file.end()) return std::nullopt;
  // A second head tag would leave it open which area the reader reads.
  if (std::search(first + 1, file.end(), head.begin(), head.end()) != file.end())
    return std::nullopt;
  const auto start = static_cast<std::size_t>(first - file.begin());
  // Must come before the reads below, which would otherwise run past the end of a file cut short.
  // The subtraction cannot wrap, since start lies inside the file.
  if (file.size() - start < areaContentOffset + capacity + areaTagSize) return std::nullopt;
  const AreaPlace area{start + areaContentOffset, capacity};
  // The capacity in the file must be the one asked for; this is how findReaderAreas tells the two
  // sizes of document area apart.
  if (read32(file.data() + start + areaTagSize) != capacity) return std::nullopt;
  if (read32(file.data() + lengthAt(area)) > maxLength) return std::nullopt;
  if (!std::equal(tail.begin(), tail.end(), file.begin() + area.content + capacity))
    return std::nullopt;
  return area;
}

std::optional<ReaderAreas> findReaderAreas(const std::vector<std::uint8_t>& file) {
  // A reader built before larger documents holds a document area of the
  // narrow image's size, and can still take such a document.
  auto document = findArea(file, documentAreaName, documentAreaCapacity, maxDocumentImageSize);
  // The length is held to narrowImageSize as well, so documentInArea reads such an area as a plain
  // image, never as a stream.
  if (!document) document = findArea(file, documentAreaName, narrowImageSize, narrowImageSize);
  const auto chooser = findArea(file, chooserAreaName, screenAreaCapacity, screenAreaCapacity);
  const auto closing = findArea(file, closingAreaName, screenAreaCapacity, screenAreaCapacity);
  if (!document || !chooser || !closing) return std::nullopt;
  return ReaderAreas{*document, *chooser, *closing};
}

std::size_t areaLength(const std::vector<std::uint8_t>& file, AreaPlace area) {
  return read32(file.data() + lengthAt(area));
}

std::vector<std::uint8_t> areaContent(const std::vector<std::uint8_t>& file, AreaPlace area) {
  const auto begin = file.begin() + static_cast<std::ptrdiff_t>(area.content);
  // With a length of 500 and a capacity of 300, the 300 bytes of the area are returned, including
  // any zeros after a stream.
  const std::size_t length = std::min(areaLength(file, area), area.capacity);
  return {begin, begin + static_cast<std::ptrdiff_t>(length)};
}

std::optional<std::vector<std::uint8_t>> documentInArea(const std::vector<std::uint8_t>& file,
                                                        AreaPlace area) {
  const std::size_t length = areaLength(file, area);
  // The length alone tells the two forms apart: up to narrowImageSize the image lies there as it
  // is, above that it is a stream.
  if (length <= narrowImageSize) return areaContent(file, area);
  std::vector<std::uint8_t> image(length);
  // The area does not record the stream's own size, so the inflater is given the whole capacity.
  if (!inflateDocumentImage(file.data() + area.content, area.capacity, image.data(), length))
    return std::nullopt;
  return image;
}

void fillArea(std::vector<std::uint8_t>& file, AreaPlace area,
              const std::vector<std::uint8_t>& content) {
  fillArea(file, area, content, content.size());
}

void fillArea(std::vector<std::uint8_t>& file, AreaPlace area,
              const std::vector<std::uint8_t>& content, std::size_t length) {
  // Nothing here compares the content with the capacity: longer content would overwrite the tail
  // tag and what follows it.
  put32(file.data() + lengthAt(area), length);
  const auto begin = file.begin() + static_cast<std::ptrdiff_t>(area.content);
  // std::copy returns the place after the last byte written, and the zeros run from there to the
  // capacity, so nothing of a longer former content remains.
  std::fill(std::copy(content.begin(), content.end(), begin),
            begin + static_cast<std::ptrdiff_t>(area.capacity), 0);
}
