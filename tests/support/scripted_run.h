// What the tests of the viewer and the run share: a freshly started
// program on the scripted console, and documents built in memory.
#pragma once

#include <string>
#include <vector>

#include "support/scripted_kit.h"

// Resets the console and the kit's and program's module state to how a
// freshly started program finds them, and attaches `device`.
void freshProgram(ScriptedConsole& device);

// A document image of the given lines (code page 437 bytes), read in as the
// program's document. The image stays alive until the next call.
void useDocument(const std::vector<std::string>& lines);
std::vector<std::string> numberedLines(int count);  // "line 0", "line 1", ...
