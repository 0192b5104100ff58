// doxview-page: the web reader as one HTML file, with the publisher's
// document and pictures in its areas.
//
//   doxview-page [--fit] <frame.html> <program.js> <program.wasm> <page.js>
//                <document.txt> <chooser.ans> <closing.ans> <output.html>
#include <cstdio>
#include <string>

#include "docimage/document_build.h"
#include "page/page_build.h"
#include "picture/picture_build.h"
#include "toolbox/tool_files.h"

namespace {

bool readText(const std::string& path, std::string* text) {
  const InputFile input = readInputFile(path);
  if (!input.bytes) {
    std::fprintf(stderr, "doxview-page: %s\n", input.failure.c_str());
    return false;
  }
  *text = *input.bytes;
  return true;
}

bool picture(const std::string& path, PictureRole role, std::vector<std::uint8_t>* data) {
  PictureBuild build = buildPictureFile(path, role, startAttr);
  std::fputs(build.report.c_str(), stderr);
  *data = std::move(build.data);
  return !build.refused;
}

}  // namespace

int main(int argc, char** argv) {
  const bool fit = argc > 1 && std::string(argv[1]) == "--fit";
  if (argc != 9 + fit)
    return refuse(
        "usage: doxview-page [--fit] <frame.html> <program.js> <program.wasm> <page.js> "
        "<document.txt> <chooser.ans> <closing.ans> <output.html>");
  char** arg = argv + 1 + fit;
  const std::string output = arg[7];
  PageParts parts;
  std::string wasm;
  if (!readText(arg[0], &parts.frame) || !readText(arg[1], &parts.program) ||
      !readText(arg[2], &wasm) || !readText(arg[3], &parts.script))
    return 1;
  parts.wasm.assign(wasm.begin(), wasm.end());
  DocumentBuild document = buildDocumentFile(arg[4], fit);
  std::fputs(document.report.c_str(), stderr);
  if (document.refused || !picture(arg[5], PictureRole::chooser, &parts.chooser) ||
      !picture(arg[6], PictureRole::closing, &parts.closing))
    return 1;
  parts.document = std::move(document.areaContent);
  parts.documentLength = document.image.size();
  std::string reason;
  const std::optional<std::string> page = buildPage(parts, &reason);
  if (!page) return refuse("doxview-page: " + reason);
  if (!replaceFile(output, *page, &reason))
    return refuse(output + ": cannot be written: " + reason);
  std::printf("%s: %zu bytes\n", output.c_str(), page->size());
  return 0;
}
