#include "docimage/document_build.h"

#include "toolbox/tool_files.h"
#include "docimage/document_text.h"
#include "common/image_builder.h"

DocumentBuild buildDocumentFile(const std::string& path, bool fit) {
  DocumentBuild build;
  const InputFile input = readInputFile(path);
  if (!input.bytes) {
    build.report = input.failure + "\n";
    return build;
  }
  const DocumentText document = readDocumentText(*input.bytes, fit);
  build.report = diagnosticReport(path, document.diagnostics, documentHint);
  if (document.diagnostics.refused()) return build;
  build.refused = false;
  build.image = buildDocumentImage(document.lines);
  build.lineCount = document.lines.size();
  return build;
}
