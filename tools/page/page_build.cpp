#include "page/page_build.h"

#include <zlib.h>

#include <new>
#include <string_view>

#include "common/embedded_area.h"
#include "toolbox/page_area.h"
#include "toolbox/page_title.h"

namespace {

// A script element ends at the first "</script" in it, whatever the case.
bool endsElement(std::string_view script) {
  std::string lower(script);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower.find("</script") != std::string::npos;
}

// On failure `page` is unchanged and `reason` names the marker, whether it was missing or found
// more than once.
bool replaceMarker(std::string& page, std::string_view marker, const std::string& text,
                   std::string* reason) {
  const std::size_t at = page.find(marker);
  if (at == std::string::npos || page.find(marker, at + 1) != std::string::npos) {
    *reason = "the page's frame must hold " + std::string(marker) + " once";
    return false;
  }
  // The text goes in as it is, with no escaping, which is why the scripts are checked beforehand.
  page.replace(at, marker.size(), text);
  return true;
}

// The WebAssembly as a zlib stream, which the page inflates with the
// browser's own decompression: in base64 it is some 40 percent of the
// bytes, and what a server's compression makes of it far less again.
std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& bytes) {
  uLongf size = compressBound(bytes.size());
  std::vector<std::uint8_t> stream(size);
  if (compress2(stream.data(), &size, bytes.data(), bytes.size(), Z_BEST_COMPRESSION) != Z_OK)
    throw std::bad_alloc();
  stream.resize(size);
  return stream;
}

}  // namespace

std::optional<std::string> buildPage(const PageParts& parts, std::string* reason) {
  if (endsElement(parts.program) || endsElement(parts.script)) {
    *reason = "a script holds \"</script\", which would end its element";
    return std::nullopt;
  }
  const std::string areas =
      pageAreaElement(documentAreaName, documentAreaCapacity, parts.document,
                      parts.documentLength) +
      "\n" +
      pageAreaElement(chooserAreaName, screenAreaCapacity, parts.chooser, parts.chooser.size()) +
      "\n" +
      pageAreaElement(closingAreaName, screenAreaCapacity, parts.closing, parts.closing.size());
  // Each marker stands once in the frame; one that a script put in again
  // would be found twice.
  const std::optional<std::string> titled = withPageTitle(parts.frame, parts.title);
  if (!titled) {
    *reason = "the page's frame must hold a <title> element before its scripts";
    return std::nullopt;
  }
  std::string page = withoutFrameComments(*titled);
  if (!replaceMarker(page, "@DOXVIEW_AREAS@", areas, reason) ||
      !replaceMarker(page, "@DOXVIEW_WASM@", base64Encode(deflated(parts.wasm)), reason) ||
      !replaceMarker(page, "@DOXVIEW_PAGE@", withoutCommentLines(parts.script), reason) ||
      !replaceMarker(page, "@DOXVIEW_PROGRAM@", parts.program, reason))
    return std::nullopt;
  return page;
}

std::string withoutCommentLines(std::string_view script) {
  std::string kept;
  while (!script.empty()) {
    const std::size_t end = script.find('\n');
    const std::string_view line = script.substr(0, end);
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    const std::size_t text = line.find_first_not_of(" \t\r");
    if (text == std::string_view::npos || line.substr(text).starts_with("//")) continue;
    kept.append(line.substr(text));
    kept += '\n';
  }
  return kept;
}

std::string withoutFrameComments(std::string_view frame) {
  std::string kept;
  while (!frame.empty()) {
    const std::size_t style = frame.find("/*"), markup = frame.find("<!--");
    const bool isStyle = style < markup;
    const std::size_t start = isStyle ? style : markup;
    if (start == std::string_view::npos) break;
    const std::size_t end = frame.find(isStyle ? "*/" : "-->", start);
    if (end == std::string_view::npos) break;
    kept.append(frame.substr(0, start));
    frame.remove_prefix(end + (isStyle ? 2 : 3));
    // The line a comment stood alone on goes with it.
    const std::size_t lineStart = kept.find_last_not_of(" \t");
    if ((lineStart == std::string::npos || kept[lineStart] == '\n') && frame.starts_with('\n')) {
      kept.resize(lineStart == std::string::npos ? 0 : lineStart + 1);
      frame.remove_prefix(1);
    }
  }
  kept.append(frame);
  return kept;
}
