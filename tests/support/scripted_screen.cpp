/*
 * Gives a test a fresh console and printer, and reads cells back through cellOf.
 */
#include "support/scripted_screen.h"

#include "console/printer.h"
#include "console/scripted/scripted_printer.h"

namespace {
ScriptedPrinter printer;
}  // namespace

void freshConsole(ScriptedConsole& device) {
  attachScripted(device);
  // Assigned anew so that nothing from an earlier test's printer carries over.
  printer = ScriptedPrinter{};
  printerAttach(printer);
}

// Row 18, column 28 is 17 * 80 + 27 = 1387.
int cellOf(int column, int row) { return (row - 1) * screenColumns + column - 1; }

std::uint8_t charOf(const VideoCells& cells, int column, int row) {
  return cells.charAt(cellOf(column, row));
}

TextAttr attrOf(const VideoCells& cells, int column, int row) {
  return cells.attrAt(cellOf(column, row));
}

std::string rowTextOf(const VideoCells& cells, int row, int fromColumn, int toColumn) {
  std::string text;
  for (int column = fromColumn; column <= toColumn; ++column)
    text += static_cast<char>(charOf(cells, column, row));
  return text;
}
