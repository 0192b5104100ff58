// doxview-docimage: builds the document image the reader carries from a
// UTF-8 text file, as C++ source.
//
//   doxview-docimage <input.txt> <output.cpp>
//
// Text the reader cannot carry stops the build with the file, the line and
// the reason, and no output is written.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "docimage/document_text.h"
#include "docimage/image_builder.h"
#include "docimage/image_source.h"

namespace {

int refuse(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

// Written beside the output and renamed over it, so a failed run never
// leaves a half-written source for the next build to pick up.
bool writeFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  std::remove(temporary.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return refuse("usage: doxview-docimage <input.txt> <output.cpp>");
  const std::string input = argv[1], output = argv[2];

  std::ifstream in(input, std::ios::binary);
  if (!in) return refuse(input + ": cannot be read");
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return refuse(input + ": cannot be read");

  const DocumentText document = readDocumentText(text);
  if (const auto* error = std::get_if<TextError>(&document))
    return refuse(input + ":" + std::to_string(error->line) + ": " + error->reason);
  const auto& lines = std::get<std::vector<std::string>>(document);
  const std::vector<std::uint8_t> image = buildDocumentImage(lines);
  if (!writeFile(output, documentImageSource(input, image)))
    return refuse(output + ": cannot be written");
  std::printf("documentImage: %zu lines, %zu bytes from %s\n", lines.size(), image.size(),
              input.c_str());
  return 0;
}
