// The compiled terminal descriptions the reader carries, as C++ source, so
// that it runs on a machine without a terminfo database.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CompiledDescription {
  std::string type;   // the terminal type, as TERM names it
  std::string bytes;  // the compiled entry, as the database holds it
};

// Why these bytes cannot be a compiled description, or nothing when they can.
std::optional<std::string> compiledDescriptionFault(const std::string& bytes);

// Each entry packed against the ones before it, in the order given: the
// reader unpacks them in the same order.
std::string builtInTerminfoSource(const std::vector<CompiledDescription>& descriptions);
