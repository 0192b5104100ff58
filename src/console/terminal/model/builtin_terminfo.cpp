/*
 * Finds a terminal type's packed description by exact name and parses it on each call; the whole
 * table is unpacked once, at the first match. Separately, a prefix match reduces a type name to
 * one of a few representative names.
 */
#include "console/terminal/model/builtin_terminfo.h"

#include <string_view>
#include <vector>

#include "common/history_packing.h"
#include "console/terminal/model/terminfo.h"

namespace {

// The entries as compiled, unpacked once, in the order they were packed.
const std::vector<std::string_view>& unpackedEntries() {
  // Static because the returned views point into it.
  static std::string history;
  static const std::vector<std::string_view> entries = [] {
    std::vector<std::size_t> ends;
    for (std::size_t at = 0; at < builtInTerminfoCount; ++at) {
      const BuiltInTerminfo& entry = builtInTerminfos[at];
      history_packing::unpack(
          std::string_view(reinterpret_cast<const char*>(entry.bytes), entry.size), history);
      ends.push_back(history.size());
    }
    // Views are cut only after the last unpack: `history` grows with each entry, and a
    // reallocation would leave earlier views dangling.
    std::vector<std::string_view> views;
    for (std::size_t at = 0, start = 0; at < ends.size(); start = ends[at++])
      views.push_back(std::string_view(history).substr(start, ends[at] - start));
    return views;
  }();
  return entries;
}

}  // namespace

std::optional<TerminfoEntry> builtInTerminfo(const std::string& type) {
  for (std::size_t at = 0; at < builtInTerminfoCount; ++at)
    if (type == builtInTerminfos[at].type) return parseCompiledTerminfo(unpackedEntries()[at]);
  return std::nullopt;
}

std::string builtInFamily(std::string_view type) {
  if (type.starts_with("screen"))
    return type.find("256") != std::string_view::npos ? "screen-256color" : "screen";
  if (type.starts_with("tmux")) return "tmux-256color";
  if (type.starts_with("rxvt")) return "rxvt-unicode-256color";
  if (type.starts_with("linux")) return "linux";
  // The digit test separates "vt220", which gives vt100, from "vte", which falls through to
  // xterm-256color.
  if (type.size() > 2 && type.starts_with("vt") && type[2] >= '0' && type[2] <= '9') return "vt100";
  return "xterm-256color";
}
