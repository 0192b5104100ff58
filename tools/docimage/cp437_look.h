// A code page 437 text read as UTF-8 by mistake. Its box and block bytes
// (0xB0 to 0xDF) now and then form a valid two-byte UTF-8 character, such
// as "─┐" (0xC4 0xBF) forming Ŀ: the text then reads as UTF-8 with letters
// no language of the text uses, and the publisher is best told so before
// reading what those letters became.
#pragma once

#include <optional>
#include <string_view>

#include "toolbox/diagnostics.h"

// A notice naming --encoding cp437 when `text`, valid UTF-8 or not, holds
// such characters, and they make up at least half of those of its
// characters beyond ASCII that have no code page 437 form.
std::optional<Diagnostic> cp437Look(std::string_view text);
