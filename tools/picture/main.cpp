// doxview-picture: crunches a picture of ANSI art into C++ source.
//
//   doxview-picture <input.ans> <output.cpp> <symbol> [cleared attribute]
//
// The cleared attribute is that of the screen the picture is decoded onto,
// light grey on black (0x07) unless given. Art the reader cannot show stops
// the build with every position and reason and a hint for each kind, and no
// output is written. The symbol chooserScreen names the start screen's
// picture, which is checked for the labels of the two choices.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "toolbox/tool_files.h"
#include "picture/generated_source.h"
#include "picture/picture_build.h"

namespace {

bool readAttr(const char* text, TextAttr* attr) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 0);
  if (*text == '\0' || *end != '\0' || value > 0xFF) return false;
  *attr = static_cast<TextAttr>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5)
    return refuse("usage: doxview-picture <input.ans> <output.cpp> <symbol> [cleared attribute]");
  const std::string input = argv[1], output = argv[2], symbol = argv[3];
  TextAttr cleared = startAttr;
  if (argc == 5 && !readAttr(argv[4], &cleared))
    return refuse(std::string(argv[4]) + ": not an attribute from 0 to 255");
  if (!isIdentifier(symbol)) return refuse(symbol + ": not a C++ name");

  const PictureRole role = symbol == "chooserScreen" ? PictureRole::chooser : PictureRole::closing;
  const PictureBuild build = buildPictureFile(input, role, cleared);
  std::fputs(build.report.c_str(), stderr);
  if (build.refused) return 1;
  const std::vector<std::uint8_t>& data = build.data;
  if (std::string reason; !replaceFile(output, generatedSource(symbol, input, data), &reason))
    return refuse(output + ": cannot be written: " + reason);
  std::printf("%s: %zu bytes from %s\n", symbol.c_str(), data.size(), input.c_str());
  return 0;
}
