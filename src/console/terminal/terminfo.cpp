#include "console/terminal/terminfo.h"

#include <curses.h>
#include <unistd.h>

#include <term.h>

namespace {

const char* capability(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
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
  return value != nullptr ? value : "";
}

std::string terminfoColour(const char* name, int colour) {
  const char* value = capability(name);
  return value != nullptr ? tiparm(value, colour) : "";
}
