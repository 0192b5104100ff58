// The machine's description of a type as the terminfo library reads it, to
// hold the reader's own reading of the compiled format against.
#pragma once

#include <optional>
#include <string>

#include "console/terminal/model/terminfo.h"

// The standard capabilities; nothing where the library finds no entry.
std::optional<TerminfoEntry> libraryTerminfo(const std::string& type);

// The capability filled in by the terminfo library.
std::string libraryFilled(const std::string& capability, long first, long second);
