// Writing text that must reach its reader (an answer to --help): the text
// counts as written only once it has left the stream's buffer, since a
// full disk or a closed output says so only at the flush.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// Nothing when `text` reached the system; else the system's words for why.
std::optional<std::string> writeChecked(std::FILE* stream, std::string_view text);
