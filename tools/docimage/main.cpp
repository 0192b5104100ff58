// doxview-docimage: builds the document image the reader carries from a
// UTF-8 text file, as C++ source.
//
//   doxview-docimage <input.txt> <output.cpp>
//
// Text the reader cannot carry stops the build with the file, the line and
// the reason, and no output is written.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/tool_files.h"
#include "docimage/document_text.h"
#include "docimage/image_builder.h"
#include "docimage/image_source.h"

int main(int argc, char** argv) {
  if (argc != 3) return refuse("usage: doxview-docimage <input.txt> <output.cpp>");
  const std::string input = argv[1], output = argv[2];

  const std::optional<std::string> text = readWholeFile(input);
  if (!text) return refuse(input + ": cannot be read");

  const DocumentText document = readDocumentText(*text);
  if (const auto* error = std::get_if<TextError>(&document))
    return refuse(input + ":" + std::to_string(error->line) + ": " + error->reason);
  const auto& lines = std::get<std::vector<std::string>>(document);
  const std::vector<std::uint8_t> image = buildDocumentImage(lines);
  if (!replaceFile(output, documentImageSource(input, image)))
    return refuse(output + ": cannot be written");
  std::printf("documentImage: %zu lines, %zu bytes from %s\n", lines.size(), image.size(),
              input.c_str());
  return 0;
}
