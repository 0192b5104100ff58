#include "page/page_build.h"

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

bool replaceMarker(std::string& page, std::string_view marker, const std::string& text,
                   std::string* reason) {
  const std::size_t at = page.find(marker);
  if (at == std::string::npos || page.find(marker, at + 1) != std::string::npos) {
    *reason = "the page's frame must hold " + std::string(marker) + " once";
    return false;
  }
  page.replace(at, marker.size(), text);
  return true;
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
  std::string page = *titled;
  if (!replaceMarker(page, "@DOXVIEW_AREAS@", areas, reason) ||
      !replaceMarker(page, "@DOXVIEW_WASM@", base64Encode(parts.wasm), reason) ||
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
    kept.append(line);
    kept += '\n';
  }
  return kept;
}
