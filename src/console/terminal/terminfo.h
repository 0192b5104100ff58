// The few questions the device asks the terminal description. The terminfo
// header defines the capability names as macros (`lines`, `bell`, ...), so
// it stays inside terminfo.cpp.
#pragma once

#include <string>

enum class TerminalDescription { usable, unknown, cannotPlaceCursor };

// Looks `type` up without taking the terminal over.
TerminalDescription describeTerminal(const std::string& type);

// A string capability of the terminal in use, ready to write (without its
// padding), empty when it has none; `terminfoColour` fills in a colour
// number (setaf, setab).
std::string terminfoString(const char* name);
std::string terminfoColour(const char* name, int colour);
