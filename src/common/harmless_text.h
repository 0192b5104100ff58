// Text from outside the program (a setting, a name) made fit to stand in a
// message: a control byte written into the terminal could act on it, and a
// long text would push the message off its line.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::size_t harmlessLength = 64;

// Control bytes and bytes beyond ASCII as \xNN; cut after `harmlessLength`
// bytes of the text, with "..." to show it.
std::string harmlessText(std::string_view text);

// A file's name from outside, as a report or a diagnostic shows it: control
// characters (C0, DEL, and C1, which a terminal may take as controls too)
// and bytes that are not UTF-8 as \xNN, everything else as it is. Nothing
// is cut: a name cut short names no file, and the system bounds its length.
std::string harmlessName(std::string_view name);
