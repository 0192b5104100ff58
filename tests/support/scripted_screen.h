// What every test on the scripted console shares: a fresh console with a
// scripted printer, and the screen read back as text and attributes.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/scripted/scripted_console.h"

// Resets the console to how a freshly started program finds it, attaches
// `device`, and attaches a scripted printer, ready and taking jobs, so that
// no test prints on the machine's spooler.
void freshConsole(ScriptedConsole& device);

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
