// Whether bytes a program wrote are UTF-8 throughout: what the terminal's
// tests ask of every frame drawn in a UTF-8 locale.
#pragma once

#include <optional>
#include <string_view>

#include "common/utf8.h"

// Every byte that is not ASCII is part of a whole UTF-8 character.
inline bool onlyUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::optional<DecodedChar> decoded = decodeUtf8(bytes);
    if (!decoded) return false;
    bytes.remove_prefix(decoded->length);
  }
  return true;
}
