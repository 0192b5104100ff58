#include "support/scripted_run.h"

#include <cstdint>

#include "common/document.h"
#include "common/image_builder.h"
#include "textwin/textwin.h"
#include "viewer/view_windows.h"
#include "viewer/viewer.h"

namespace {
std::vector<std::uint8_t> documentBytes;
TextWindow docRecord, statusRecord;
}  // namespace

void freshProgram(ScriptedConsole& device) {
  freshKit(device);
  resetDocument();
  resetViewer();
  // The viewer's two windows as the entry function creates them, for tests
  // that reach the viewer without the entry function.
  makeRunWindows(&docRecord, &statusRecord);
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
