/*
 * Gives an executable and a web page the same operations on their three areas. The factory accepts
 * the bytes only when all the areas are found, and keeps their places for an executable. Whether
 * `places_` holds a value then picks the branch wherever an area is read or filled. A page keeps
 * no places, so its element is searched for again at each call.
 */
#include "pack/reader_file.h"

#include <string>

#include "common/embedded_area.h"
#include "common/image_inflate.h"
#include "toolbox/page_area.h"
#include "toolbox/page_title.h"

namespace {

struct AreaName {
  std::string_view name;
  std::size_t maxLength;  // the longest length the area may give
};

// The document's limit is the image's size, not the area's capacity: the area may hold a
// compressed stream while its length gives the inflated size.
AreaName nameOf(AreaKind kind) {
  switch (kind) {
    case AreaKind::document: return {documentAreaName, maxDocumentImageSize};
    case AreaKind::chooser: return {chooserAreaName, screenAreaCapacity};
    case AreaKind::closing: break;
  }
  return {closingAreaName, screenAreaCapacity};
}

AreaPlace placeOf(const ReaderAreas& areas, AreaKind kind) {
  switch (kind) {
    case AreaKind::document: return areas.document;
    case AreaKind::chooser: return areas.chooser;
    case AreaKind::closing: break;
  }
  return areas.closing;
}

constexpr AreaKind allKinds[] = {AreaKind::document, AreaKind::chooser, AreaKind::closing};

// Dereferences the search result unchecked, which holds because of() refuses a page lacking an
// area; a change to the bytes must leave all three elements findable.
PageArea pageArea(std::string_view page, AreaKind kind) {
  return *findPageArea(page, nameOf(kind).name, nameOf(kind).maxLength);
}

}  // namespace

std::optional<ReaderFile> ReaderFile::of(std::vector<std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!isPage(text)) {
    const std::optional<ReaderAreas> places = findReaderAreas(bytes);
    if (!places) return std::nullopt;
    return ReaderFile(std::move(bytes), places);
  }
  for (const AreaKind kind : allKinds)
    if (!findPageArea(text, nameOf(kind).name, nameOf(kind).maxLength)) return std::nullopt;
  return ReaderFile(std::move(bytes), std::nullopt);
}

std::string_view ReaderFile::text() const {
  return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
}

std::size_t ReaderFile::capacity(AreaKind kind) const {
  return places_ ? placeOf(*places_, kind).capacity : pageArea(text(), kind).capacity;
}

std::size_t ReaderFile::length(AreaKind kind) const {
  return places_ ? areaLength(bytes_, placeOf(*places_, kind)) : pageArea(text(), kind).length;
}

std::vector<std::uint8_t> ReaderFile::content(AreaKind kind) const {
  return places_ ? areaContent(bytes_, placeOf(*places_, kind)) : pageArea(text(), kind).content;
}

std::optional<std::vector<std::uint8_t>> ReaderFile::documentImage() const {
  if (places_) return documentInArea(bytes_, places_->document);
  const PageArea area = pageArea(text(), AreaKind::document);
  // Up to `narrowImageSize` the element holds the image as it is; above that its content is a
  // stream, and the length sizes the buffer it is inflated into.
  if (area.length <= narrowImageSize) return area.content;
  std::vector<std::uint8_t> image(area.length);
  if (!inflateDocumentImage(area.content.data(), area.content.size(), image.data(), area.length))
    return std::nullopt;
  return image;
}

// A page's element changes its length with its content, so each fill
// finds its element afresh.
void ReaderFile::fill(AreaKind kind, const std::vector<std::uint8_t>& content, std::size_t length) {
  if (places_) {
    fillArea(bytes_, placeOf(*places_, kind), content, length);
    return;
  }
  const PageArea element = pageArea(text(), kind);
  // Built whole before the erase, while the offsets still fit the bytes; the old capacity is
  // handed on to the new element.
  const std::string replacement =
      pageAreaElement(nameOf(kind).name, element.capacity, content, length);
  const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(element.begin);
  bytes_.erase(begin, bytes_.begin() + static_cast<std::ptrdiff_t>(element.end));
  // The erase has invalidated `begin`, so the position is worked out again from the offset.
  bytes_.insert(bytes_.begin() + static_cast<std::ptrdiff_t>(element.begin), replacement.begin(),
                replacement.end());
}

bool ReaderFile::retitle(std::string_view title) {
  if (places_) return false;
  const std::optional<std::string> page = withPageTitle(text(), title);
  if (!page) return false;
  // The new page is a string of its own, so overwriting the bytes that text() views does not
  // disturb it.
  bytes_.assign(page->begin(), page->end());
  return true;
}
