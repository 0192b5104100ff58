// What the tests share: a fresh scripted console, documents built in memory,
// and the screen read back as text and attributes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_console.h"

// Resets the console and the kit's and program's module state to how a
// freshly started program finds them, and attaches `device`.
void freshProgram(ScriptedConsole& device);

// A document image of the given lines (code page 437 bytes), read in as the
// program's document. The image stays alive until the next call.
void useDocument(const std::vector<std::string>& lines);
std::vector<std::string> numberedLines(int count);  // "line 0", "line 1", ...

// The screen, 1-based.
std::uint8_t charAt(int column, int row);
TextAttr attrAt(int column, int row);
std::string rowText(int row, int fromColumn = 1, int toColumn = screenColumns);
