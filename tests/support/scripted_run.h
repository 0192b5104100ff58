// What the tests share: a fresh scripted console, documents built in memory,
// and the screen read back as text and attributes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted/scripted_console.h"

// Resets the console and the kit's and program's module state to how a
// freshly started program finds them, and attaches `device`.
void freshProgram(ScriptedConsole& device);

// A document image of the given lines (code page 437 bytes), read in as the
// program's document. The image stays alive until the next call.
void useDocument(const std::vector<std::string>& lines);
std::vector<std::string> numberedLines(int count);  // "line 0", "line 1", ...

// A screen, the live one or one kept from an earlier moment; 1-based.
int cellOf(int column, int row);
std::uint8_t charOf(const VideoCells& cells, int column, int row);
TextAttr attrOf(const VideoCells& cells, int column, int row);
std::string rowTextOf(const VideoCells& cells, int row, int fromColumn = 1,
                      int toColumn = screenColumns);

inline std::uint8_t charAt(int column, int row) { return charOf(videoCells, column, row); }
inline TextAttr attrAt(int column, int row) { return attrOf(videoCells, column, row); }
inline std::string rowText(int row, int fromColumn = 1, int toColumn = screenColumns) {
  return rowTextOf(videoCells, row, fromColumn, toColumn);
}
