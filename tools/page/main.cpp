// doxview-page: the web reader as one HTML file, with the publisher's
// document and pictures in its areas.
//
//   doxview-page [--fit] [--encoding utf-8|cp437|latin1] <frame.html> <program.js>
//                <program.wasm> <page.js> <document.txt> <chooser.ans> <closing.ans>
//                <output.html>
//
// --fit and --encoding are the build's, for the document as the document
// tool takes them; --fit for the pictures as the picture tool takes it.
#include <cstdio>
#include <string>

#include "common/harmless_text.h"
#include "docimage/document_build.h"
#include "docimage/shown_text.h"
#include "docimage/text_encoding.h"
#include "page/page_build.h"
#include "picture/picture_build.h"
#include "toolbox/tool_files.h"
#include "toolbox/tool_options.h"

namespace {

// `text` is written only on success; a failure is reported here, so the caller has only to return.
bool readText(const std::string& path, std::string* text) {
  const InputFile input = readInputFile(path);
  if (!input.bytes) {
    std::fprintf(stderr, "doxview-page: %s\n", input.failure.c_str());
    return false;
  }
  *text = *input.bytes;
  return true;
}

// The report is printed even when the picture is accepted, so that anything it says reaches the
// user. The encoding option is not passed on: it is for the document alone. `data` is overwritten
// on a refusal too, so it counts only when the result is true.
bool picture(const std::string& path, PictureRole role, bool fit, std::vector<std::uint8_t>* data) {
  PictureBuild build = buildPictureFile(path, role, startAttr, {fit, {}});
  std::fputs(build.report.c_str(), stderr);
  *data = std::move(build.data);
  return !build.refused;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string usage = "usage: doxview-page [--fit] [--encoding " +
                            std::string(textEncodingNames) +
                            "] <frame.html> <program.js> <program.wasm> <page.js> "
                            "<document.txt> <chooser.ans> <closing.ans> <output.html>";
  const ToolOptions options = parseToolOptions(argc, argv);
  const std::vector<std::string>& arg = options.operands;
  // All eight operands must be there before any is indexed below.
  if (!options.problem.empty() || arg.size() != 8)
    return refuse((options.problem.empty() ? "" : options.problem + "\n") + usage);
  const std::optional<TextEncoding> encoding =
      textEncodingNamed(options.encoding.value_or("utf-8"));
  // Without the option the name is utf-8, which is among those taken, so a failure here means the
  // option was given and can be dereferenced.
  if (!encoding)
    return refuse(harmlessText(*options.encoding) + ": not an encoding (" +
                  std::string(textEncodingNames) + ")");
  const std::string& output = arg[7];
  PageParts parts;
  std::string wasm;
  if (!readText(arg[0], &parts.frame) || !readText(arg[1], &parts.program) ||
      !readText(arg[2], &wasm) || !readText(arg[3], &parts.script))
    return 1;
  parts.wasm.assign(wasm.begin(), wasm.end());
  DocumentBuild document = buildDocumentFile(arg[4], options.fit, documentAreaCapacity, *encoding);
  std::fputs(document.report.c_str(), stderr);
  // Stops at the first refusal: when the chooser is refused, the closing picture is neither built
  // nor reported on.
  if (document.refused || !picture(arg[5], PictureRole::chooser, options.fit, &parts.chooser) ||
      !picture(arg[6], PictureRole::closing, options.fit, &parts.closing))
    return 1;
  // The area gets the content as it is stored, but the length of the image it stands for. Only the
  // content is moved out, so the image is still there for its size and for the title taken from
  // its lines.
  parts.document = std::move(document.areaContent);
  parts.documentLength = document.image.size();
  parts.title = defaultTitle(imageLines(document.image));
  std::string reason;
  const std::optional<std::string> page = buildPage(parts, &reason);
  if (!page) return refuse("doxview-page: " + reason);
  // The output is first touched here, with the whole page already in memory, so a refusal further
  // up leaves an earlier file as it was.
  if (!replaceFile(output, *page, &reason))
    return refuse(harmlessName(output) + ": cannot be written: " + reason);
  std::printf("%s: %zu bytes\n", harmlessName(output).c_str(), page->size());
  return 0;
}
