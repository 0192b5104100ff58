// File handling shared by the build-time tools.
#pragma once

#include <optional>
#include <string>

// Prints the message on standard error; gives the tool's exit status.
int refuse(const std::string& message);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

// Written beside the output and renamed over it, so a failed run never
// leaves a half-written source for the next build to pick up.
bool replaceFile(const std::string& path, const std::string& text);
