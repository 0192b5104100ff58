// The areas of the reader as a web page carries them. A page is text, and
// the program in it keeps no area's zeros, so each area stands in the page
// as an element of its own: the area's layout (common/embedded_area.h) with
// the content's length only, no zeros after it, in base64:
//
//   <script type="application/x-doxview-area" id="NAME">BASE64</script>
//
// The page hands the content to the program's area with the same tags
// before the program starts; doxview-pack finds the element by its name and
// its tags and writes another in its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether the file is a page rather than an executable: it begins, after
// any blanks, with the HTML document type.
bool isPage(std::string_view file);

std::string pageAreaElement(std::string_view name, std::size_t capacity,
                            const std::vector<std::uint8_t>& content);

struct PageArea {
  std::size_t begin, end;  // the element in the page, from "<script" to past "</script>"
  std::vector<std::uint8_t> content;
};

// The one element that carries the area named `name` of `capacity` bytes,
// with the tags of that name and a content within the capacity; nothing
// when there is no such element or more than one.
std::optional<PageArea> findPageArea(std::string_view page, std::string_view name,
                                     std::size_t capacity);

std::string base64Encode(const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);
