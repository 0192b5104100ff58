// Finding and filling the areas of a finished reader's file. The areas are
// found by their tags alone, so any executable format the reader is built
// in will do, and nothing of that format is read or changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Where one area's content lies in the file, and how much it may hold.
struct AreaPlace {
  std::size_t content;  // offset of the first content byte in the file
  std::size_t capacity;
};

// The area tagged with `name` of `capacity` bytes: its head tag stands once
// in the file, followed by that capacity, a length of at most `maxLength`
// (the capacity, but for the document's stream), and the tail tag right
// after the content's space. Anything else is no such area.
std::optional<AreaPlace> findArea(const std::vector<std::uint8_t>& file, std::string_view name,
                                  std::size_t capacity, std::size_t maxLength);

struct ReaderAreas {
  AreaPlace document, chooser, closing;
};

// All three areas of a reader, or nothing when any is missing.
std::optional<ReaderAreas> findReaderAreas(const std::vector<std::uint8_t>& file);

// The length the area gives, and the content it holds now, as far as its
// capacity.
std::size_t areaLength(const std::vector<std::uint8_t>& file, AreaPlace area);
std::vector<std::uint8_t> areaContent(const std::vector<std::uint8_t>& file, AreaPlace area);
// The document image the document area holds, inflated when it is held as
// a stream; nothing when it is damaged.
std::optional<std::vector<std::uint8_t>> documentInArea(const std::vector<std::uint8_t>& file,
                                                        AreaPlace area);

// Puts `content`, at most the capacity, into the area: its length (the
// content's own, or `length`), its bytes, and zeros after them as the build
// leaves them.
void fillArea(std::vector<std::uint8_t>& file, AreaPlace area,
              const std::vector<std::uint8_t>& content);
void fillArea(std::vector<std::uint8_t>& file, AreaPlace area,
              const std::vector<std::uint8_t>& content, std::size_t length);
