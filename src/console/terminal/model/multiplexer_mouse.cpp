/*
 * Detects GNU screen from its session setting first, then from the terminal type.
 */
#include "console/terminal/model/multiplexer_mouse.h"

namespace {

bool isSet(const char* setting) { return setting != nullptr && *setting != '\0'; }

}  // namespace

bool mouseHoldsLoneEsc(std::string_view type, const char* screenSession, const char* tmuxSession) {
  if (isSet(screenSession)) return true;
  // Matching the prefix takes in variants such as screen-256color.
  return type.starts_with("screen") && !isSet(tmuxSession);
}
