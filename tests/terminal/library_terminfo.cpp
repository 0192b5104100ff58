/*
 * Looks a terminal type up through the terminfo library, copying the capabilities it has into an
 * entry, and separately fills in a capability's parameters.
 */
#include "library_terminfo.h"

#include <curses.h>
#include <unistd.h>

#include <term.h>

namespace {

// Cancelled and absent capabilities alike read as missing.
bool present(const char* value) {
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

}  // namespace

std::optional<TerminfoEntry> libraryTerminfo(const std::string& type) {
  // Must come before setupterm, so that lines and columns are the description's, not the
  // environment's or the window's.
  use_env(FALSE);
  int status = 0;
  // Given a status pointer, setupterm returns an error for an unknown type instead of ending the
  // process.
  if (setupterm(type.c_str(), STDOUT_FILENO, &status) != OK) return std::nullopt;
  TerminfoEntry entry;
  for (int at = 0; boolnames[at] != nullptr; ++at)
    if (tigetflag(boolnames[at]) > 0) entry.flags.insert(boolnames[at]);
  // Missing numbers read as negative, so a real 0 is kept.
  for (int at = 0; numnames[at] != nullptr; ++at)
    if (const int value = tigetnum(numnames[at]); value >= 0) entry.numbers[numnames[at]] = value;
  for (int at = 0; strnames[at] != nullptr; ++at)
    if (const char* value = tigetstr(strnames[at]); present(value))
      entry.strings[strnames[at]] = value;
  // The one extended capability the device reads.
  if (const int value = tigetnum("U8"); value >= 0) entry.numbers["U8"] = value;
  del_curterm(cur_term);
  return entry;
}

std::string libraryFilled(const std::string& capability, long first, long second) {
  const char* filled = tiparm(capability.c_str(), first, second);
  return filled != nullptr ? filled : "";
}
