// doxview-docimage: builds the document image the reader carries from a
// text file, as C++ source.
//
//   doxview-docimage [--fit] [--encoding utf-8|cp437|latin1] <input.txt> <output.cpp>
//
// Text the reader cannot carry stops the build with every place and reason
// and a hint for each kind, and no output is written. --fit makes an
// ordinary text fit instead, with a warning for each kind of change. The
// text is UTF-8 unless --encoding names another encoding.
#include <cstdio>
#include <string>

#include "common/harmless_text.h"
#include "docimage/document_build.h"
#include "docimage/image_source.h"
#include "toolbox/tool_files.h"
#include "toolbox/tool_options.h"

int main(int argc, char** argv) {
  const std::string usage = "usage: doxview-docimage [--fit] [--encoding " +
                            std::string(textEncodingNames) + "] <input.txt> <output.cpp>";
  const ToolOptions options = parseToolOptions(argc, argv);
  if (!options.problem.empty() || options.operands.size() != 2)
    return refuse((options.problem.empty() ? "" : options.problem + "\n") + usage);
  const std::optional<TextEncoding> encoding =
      textEncodingNamed(options.encoding.value_or("utf-8"));
  if (!encoding)
    return refuse(harmlessText(*options.encoding) + ": not an encoding (" +
                  std::string(textEncodingNames) + ")");
  const std::string& input = options.operands[0];
  const std::string& output = options.operands[1];

  const DocumentBuild build =
      buildDocumentFile(input, options.fit, documentAreaCapacity, *encoding);
  std::fputs(build.report.c_str(), stderr);
  if (build.refused) return 1;
  if (std::string reason; !replaceFile(output, documentImageSource(input, build.image), &reason))
    return refuse(harmlessName(output) + ": cannot be written: " + reason);
  std::printf("documentImage: %zu lines, %zu bytes from %s\n", build.lineCount, build.image.size(),
              harmlessName(input).c_str());
  return 0;
}
