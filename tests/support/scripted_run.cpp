#include "support/scripted_run.h"

#include <memory>

#include "common/document.h"
#include "common/image_builder.h"
#include "console/printer.h"
#include "console/scripted/scripted_printer.h"
#include "textwin/textwin.h"
#include "viewer/view_windows.h"
#include "viewer/viewer.h"

namespace {
std::vector<std::uint8_t> documentBytes;
// Ready and taking jobs, so that no test prints on the machine's spooler.
ScriptedPrinter printer;
TextWindow docRecord, statusRecord;
}  // namespace

void freshProgram(ScriptedConsole& device) {
  attachScripted(device);
  resetWindowKit();
  resetDocument();
  resetViewer();
  // The viewer's two windows as the entry function creates them, for tests
  // that reach the viewer without the entry function.
  makeRunWindows(&docRecord, &statusRecord);
  printer = ScriptedPrinter{};
  printerAttach(printer);
}

void useDocument(const std::vector<std::string>& lines) {
  documentBytes = buildDocumentImage(lines);
  readDocumentHeaderFrom(documentBytes.data(), documentBytes.size());
}

std::vector<std::string> numberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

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
