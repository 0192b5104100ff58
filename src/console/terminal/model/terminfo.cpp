#include "console/terminal/model/terminfo.h"

#include <algorithm>

std::string withoutPadding(std::string_view text) {
  std::string result;
  for (std::size_t at = 0; at < text.size();) {
    if (text.substr(at, 2) == "$<") {
      const std::size_t close = text.find('>', at);
      if (close != std::string_view::npos &&
          text.substr(at + 2, close - at - 2).find_first_not_of("0123456789.*/") ==
              std::string_view::npos) {
        at = close + 1;
        continue;
      }
    }
    result += text[at++];
  }
  return result;
}

namespace {

// A number printed by "%[width]d" (or o, x, X): at least `width` digits,
// and at least one. Where `at` names no such conversion, nothing.
std::size_t leastPrinted(std::string_view capability, std::size_t& at) {
  std::size_t end = at, width = 0;
  while (end < capability.size() && capability[end] >= '0' && capability[end] <= '9')
    width = width * 10 + static_cast<std::size_t>(capability[end++] - '0');
  constexpr std::string_view numbers = "doxX";
  if (end >= capability.size() || numbers.find(capability[end]) == std::string_view::npos) return 0;
  at = end;
  return std::max<std::size_t>(width, 1);
}

}  // namespace

// The text outside the parameter language, and the numbers printed; what
// lies inside a condition does not count, as its branch may not be taken.
// Anything not understood counts as nothing, which is always safe.
std::size_t leastFilledSize(std::string_view capability) {
  std::size_t least = 0;
  int conditions = 0;
  for (std::size_t at = 0; at < capability.size(); ++at) {
    if (capability[at] != '%') {
      if (conditions == 0) ++least;
      continue;
    }
    if (++at == capability.size()) break;
    switch (capability[at]) {
      case '%':
        if (conditions == 0) ++least;
        break;
      case '?': ++conditions; break;
      case ';':
        if (conditions > 0) --conditions;
        break;
      case 'p':
      case 'P':
      case 'g': ++at; break;
      case '\'': at += 2; break;
      case '{':
        at = capability.find('}', at);
        if (at == std::string_view::npos) return least;
        break;
      default: {
        const std::size_t printed = leastPrinted(capability, at);
        if (conditions == 0) least += printed;
      }
    }
  }
  return least;
}
