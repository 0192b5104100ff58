// Where the machine keeps its compiled terminal descriptions, and how one is
// read: only from a regular file, never waiting on a fifo or a device, and
// never more than a compiled entry can hold.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The database's own limit on a compiled entry.
inline constexpr std::size_t largestCompiledEntry = 32768;

using Environment = std::function<const char*(const char*)>;

// The directories searched, in order: TERMINFO, ~/.terminfo, each of
// TERMINFO_DIRS (an empty one stands for the system's), the system's.
std::vector<std::string> terminfoDirectories(const Environment& environment);

// The files that may hold `type`'s entry, in the order tried: under its
// first letter and, as some systems name it, the letter's hexadecimal code.
// None for a name that could reach outside the directory.
std::vector<std::string> entryFiles(const std::vector<std::string>& directories,
                                    const std::string& type);

// The bytes of a regular file of at most `largestCompiledEntry` bytes;
// nothing for anything else.
std::optional<std::string> entryFileBytes(const std::string& path);
