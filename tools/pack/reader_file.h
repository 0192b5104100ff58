// A finished reader as the packer takes it: an executable, whose areas lie
// in its bytes at fixed places, or a web page, which carries each area as
// an element of its own (toolbox/page_area.h). Either way the packer reads
// and fills the same three areas.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "pack/reader_areas.h"

enum class AreaKind { document, chooser, closing };

class ReaderFile {
 public:
  // The reader in `bytes`, or nothing when it lacks any of the areas.
  static std::optional<ReaderFile> of(std::vector<std::uint8_t> bytes);

  std::size_t capacity(AreaKind kind) const;
  std::size_t length(AreaKind kind) const;  // as the area gives it
  std::vector<std::uint8_t> content(AreaKind kind) const;
  // The document image, inflated where the area holds it as a stream;
  // nothing when it is damaged.
  std::optional<std::vector<std::uint8_t>> documentImage() const;
  // `content`, at most the capacity, with the area's length `length`.
  void fill(AreaKind kind, const std::vector<std::uint8_t>& content, std::size_t length);
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  bool isWebPage() const { return !places_; }
  // A page's title (toolbox/page_title.h); false for an executable, which
  // has none, and a page without a title element.
  bool retitle(std::string_view title);

 private:
  ReaderFile(std::vector<std::uint8_t> bytes, std::optional<ReaderAreas> places)
      : bytes_(std::move(bytes)), places_(places) {}
  std::string_view text() const;

  std::vector<std::uint8_t> bytes_;
  std::optional<ReaderAreas> places_;  // an executable's; none for a page
};
