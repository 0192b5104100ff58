#include "console/terminal/terminfo.h"

#include <curses.h>
#include <unistd.h>

#include <term.h>

#include <string_view>

namespace {

const char* capability(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

// Padding ("$<50>", "$<2/>", "$<1*>") asks for a pause after a sequence on
// slow terminals; curses keeps it as time, but written as it stands it would
// show as text on the screen.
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

}  // namespace

TerminalDescription describeTerminal(const std::string& type) {
  int status = 0;
  if (setupterm(type.c_str(), STDOUT_FILENO, &status) != OK) return TerminalDescription::unknown;
  const bool placesCursor = capability("cup") != nullptr;
  del_curterm(cur_term);
  return placesCursor ? TerminalDescription::usable : TerminalDescription::cannotPlaceCursor;
}

std::string terminfoString(const char* name) {
  const char* value = capability(name);
  return value != nullptr ? withoutPadding(value) : "";
}

std::string terminfoColour(const char* name, int colour) {
  const char* value = capability(name);
  return value != nullptr ? withoutPadding(tiparm(value, colour)) : "";
}
