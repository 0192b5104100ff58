#include "pack/reader_file.h"

#include <string>

#include "common/embedded_area.h"
#include "toolbox/page_area.h"

namespace {

struct AreaName {
  std::string_view name;
  std::size_t capacity;
};

AreaName nameOf(AreaKind kind) {
  switch (kind) {
    case AreaKind::document: return {documentAreaName, documentAreaCapacity};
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

}  // namespace

std::optional<ReaderFile> ReaderFile::of(std::vector<std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!isPage(text)) {
    const std::optional<ReaderAreas> places = findReaderAreas(bytes);
    if (!places) return std::nullopt;
    return ReaderFile(std::move(bytes), places);
  }
  for (const AreaKind kind : allKinds)
    if (!findPageArea(text, nameOf(kind).name, nameOf(kind).capacity)) return std::nullopt;
  return ReaderFile(std::move(bytes), std::nullopt);
}

std::string_view ReaderFile::text() const {
  return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
}

std::vector<std::uint8_t> ReaderFile::content(AreaKind kind) const {
  if (places_) return areaContent(bytes_, placeOf(*places_, kind));
  const AreaName area = nameOf(kind);
  return findPageArea(text(), area.name, area.capacity)->content;
}

// A page's element changes its length with its content, so each fill
// finds its element afresh.
void ReaderFile::fill(AreaKind kind, const std::vector<std::uint8_t>& content) {
  if (places_) {
    fillArea(bytes_, placeOf(*places_, kind), content);
    return;
  }
  const AreaName area = nameOf(kind);
  const PageArea element = *findPageArea(text(), area.name, area.capacity);
  const std::string replacement = pageAreaElement(area.name, area.capacity, content);
  const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(element.begin);
  bytes_.erase(begin, bytes_.begin() + static_cast<std::ptrdiff_t>(element.end));
  bytes_.insert(bytes_.begin() + static_cast<std::ptrdiff_t>(element.begin), replacement.begin(),
                replacement.end());
}
