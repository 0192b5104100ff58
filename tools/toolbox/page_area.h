// The areas of the reader as a web page carries them. A page is text, and
// the program in it keeps no area's zeros, so each area stands in the page
// as an element of its own: the area's layout (common/embedded_area.h) with
// the bytes the area holds only, no zeros after them, in base64. The
// length field is the area's own: the content's, or for a document held as
// a stream the image's, the stream being what lies between it and the tail
// tag:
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

#include "toolbox/page_elements.h"

// Whether the file is a page rather than an executable: it begins, after
// any blanks, with the HTML document type.
bool isPage(std::string_view file);

std::string pageAreaElement(std::string_view name, std::size_t capacity,
                            const std::vector<std::uint8_t>& content, std::size_t length);

struct PageArea {
  std::size_t begin, end;  // the element in the page, from "<script" to past "</script>"
  std::size_t capacity, length;
  std::vector<std::uint8_t> content;  // the bytes held
};

// The one element of the page (toolbox/page_elements.h: none inside a
// comment or another element's text) whose start tag is `startTag` as
// written, closed by its end tag; nothing when there is none or more.
std::optional<RawTextElement> onlyPageElement(std::string_view page, std::string_view startTag);

// The one element that carries the area named `name`, with the tags of
// that name, a capacity of at least the bytes it holds and a length of at
// most `maxLength`; nothing when there is no such element or more than one.
std::optional<PageArea> findPageArea(std::string_view page, std::string_view name,
                                     std::size_t maxLength);

std::string base64Encode(const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);
