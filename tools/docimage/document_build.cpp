/*
 * Turns a text file into a document image and the content of its area, with a report for the
 * publisher. Each step adds to one set of diagnostics, so the report is written once, after the
 * last check. The area's fit comes last because it needs the packed bytes.
 */
#include "docimage/document_build.h"

#include "common/image_builder.h"
#include "docimage/document_limits.h"
#include "docimage/document_text.h"
#include "docimage/image_packing.h"
#include "toolbox/tool_files.h"

DocumentBuild buildDocumentFile(const std::string& path, bool fit, std::size_t capacity,
                                TextEncoding encoding) {
  DocumentBuild build;
  const InputFile input = readInputFile(path);
  if (!input.bytes) {
    build.report = input.failure + "\n";
    return build;
  }
  DocumentText document = readDocumentText(*input.bytes, fit, encoding);
  checkDocumentLimits(heldTextSize(*input.bytes), document.lines, document.diagnostics);
  if (!document.diagnostics.refused()) {
    build.image = buildDocumentImage(document.lines);
    build.areaContent = documentAreaContent(build.image);
    checkAreaFits(build.image.size(), build.areaContent.size(), capacity, document.diagnostics);
  }
  build.report = diagnosticReport(path, document.diagnostics, documentHint);
  // The fit check can refuse after the image is built, so both vectors are emptied here to stay
  // empty on refusal.
  if (document.diagnostics.refused()) {
    build.image.clear();
    build.areaContent.clear();
    return build;
  }
  build.refused = false;
  build.lineCount = document.lines.size();
  build.textSize = input.bytes->size();
  return build;
}
