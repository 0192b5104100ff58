/*
 * Looks a terminal type up by exact name among the descriptions built into the program and parses
 * the match; an unknown type yields nullopt.
 */
#include "console/terminal/builtin_terminfo.h"

#include <string_view>

#include "console/terminal/terminfo.h"

std::optional<TerminfoEntry> builtInTerminfo(const std::string& type) {
  for (std::size_t at = 0; at < builtInTerminfoCount; ++at)
    if (type == builtInTerminfos[at].type)
      return parseCompiledTerminfo(std::string_view(
          reinterpret_cast<const char*>(builtInTerminfos[at].bytes), builtInTerminfos[at].size));
  return std::nullopt;
}
