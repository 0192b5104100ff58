// doxview-docimage: builds the document image the reader carries from a
// UTF-8 text file, as C++ source.
//
//   doxview-docimage [--fit] <input.txt> <output.cpp>
//
// Text the reader cannot carry stops the build with every place and reason
// and a hint for each kind, and no output is written. --fit makes an
// ordinary text fit instead, with a warning for each change.
#include <cstdio>
#include <string>

#include "toolbox/tool_files.h"
#include "docimage/document_build.h"
#include "docimage/image_source.h"

int main(int argc, char** argv) {
  const bool fit = argc > 1 && std::string(argv[1]) == "--fit";
  if (argc != 3 + fit) return refuse("usage: doxview-docimage [--fit] <input.txt> <output.cpp>");
  const std::string input = argv[1 + fit], output = argv[2 + fit];

  const DocumentBuild build = buildDocumentFile(input, fit);
  std::fputs(build.report.c_str(), stderr);
  if (build.refused) return 1;
  if (std::string reason; !replaceFile(output, documentImageSource(input, build.image), &reason))
    return refuse(output + ": cannot be written: " + reason);
  std::printf("documentImage: %zu lines, %zu bytes from %s\n", build.lineCount, build.image.size(),
              input.c_str());
  return 0;
}
