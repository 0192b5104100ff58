// A reader's file checked as the system will take it when it runs: an
// executable's headers and sections within the file and each area inside
// what the program loads, where the reader reads it; a page's areas and
// program the elements its script reads, the program whole. The packer
// checks the reader it is given, and what it is about to write, so that it
// never reports a reader as written that would not start or would show
// another document than the one given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What keeps `file` from running as a reader, in a few words that follow
// its name; nothing when it will run, or when it has no reader's areas at
// all (which is no reader, said elsewhere).
std::optional<std::string> readerFault(const std::vector<std::uint8_t>& file);
