// Terminal descriptions: the machine's own compiled entry, or one of the
// entries built into the program for a machine without a database or
// without the type. Both are read here, and their parameters filled in,
// without the terminfo library, so a corrupt entry can only be passed over.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// A description by capability name, as written in it: strings still hold
// their padding and their parameters.
struct TerminfoEntry {
  std::set<std::string> flags;  // the booleans that are set
  std::map<std::string, int> numbers;
  std::map<std::string, std::string> strings;

  bool has(const std::string& name) const { return strings.count(name) != 0; }
};

// The machine's own description of `type`: the first entry in the search
// path that reads as one; nothing where there is none.
std::optional<TerminfoEntry> machineTerminfo(const std::string& type);

// A description in the compiled format of term(5), legacy or with 32-bit
// numbers; nothing where the bytes are not one. Only the capabilities the
// device uses are read: standard ones, and of the extended ones U8.
std::optional<TerminfoEntry> parseCompiledTerminfo(std::string_view bytes);

// The names of the capabilities read.
std::set<std::string> capabilitiesRead();

// The built-in description of `type`; nothing where there is none.
std::optional<TerminfoEntry> builtInTerminfo(const std::string& type);

// The description of `type`: the machine's own where it has one, else the
// program's built-in one; nothing where neither exists.
std::optional<TerminfoEntry> findTerminfo(const std::string& type);

// The built-in type whose description stands in for a type known neither to
// the machine nor to the program: the one of its family, and xterm's
// 256-colour one for any other, as every terminal emulator in use answers
// to xterm's sequences.
std::string builtInFamily(std::string_view type);

// Padding ("$<50>") asks for a pause on slow terminals; written as it stands
// it would show as text on the screen.
std::string withoutPadding(std::string_view text);

// A capability with its parameters filled in; empty where it is empty or
// takes a string parameter, as none that is filled in does.
std::string withParameters(const std::string& capability, long first, long second = 0);

// The fewest bytes a capability can come to whatever its parameters, so
// that a move needs no filling in where a cheaper one is already known.
std::size_t leastFilledSize(std::string_view capability);
