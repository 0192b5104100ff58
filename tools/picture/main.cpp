// doxview-picture: crunches a picture of ANSI art into C++ source.
//
//   doxview-picture [--fit] [--encoding utf-8|cp437] <input.ans> <output.cpp> <symbol>
//                   [cleared attribute]
//
// The cleared attribute is that of the screen the picture is decoded onto,
// light grey on black (0x07) unless given. Art the reader cannot show stops
// the build with every position and reason and a hint for each kind, and no
// output is written; --fit cuts art wider than the screen instead. Art in
// UTF-8 is recognised, unless --encoding says how to read it. The symbol
// chooserScreen names the start screen's picture, which gets the labels of
// the two choices written in where it lacks them.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/harmless_text.h"
#include "docimage/text_encoding.h"
#include "picture/generated_source.h"
#include "picture/picture_build.h"
#include "toolbox/tool_files.h"
#include "toolbox/tool_options.h"

namespace {

constexpr const char* usage =
    "usage: doxview-picture [--fit] [--encoding utf-8|cp437] <input.ans> <output.cpp> <symbol> "
    "[cleared attribute]";

bool readAttr(const std::string& text, TextAttr* attr) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 0);
  if (text.empty() || *end != '\0' || value > 0xFF) return false;
  *attr = static_cast<TextAttr>(value);
  return true;
}

// The encoding --encoding names, for art: UTF-8 or code page 437.
bool readEncoding(const std::optional<std::string>& name, ArtOptions* options) {
  if (!name) return true;
  const std::optional<TextEncoding> encoding = textEncodingNamed(*name);
  if (encoding == TextEncoding::utf8) options->encoding = ArtEncoding::utf8;
  if (encoding == TextEncoding::cp437) options->encoding = ArtEncoding::cp437;
  return options->encoding.has_value();
}

}  // namespace

int main(int argc, char** argv) {
  const ToolOptions line = parseToolOptions(argc, argv);
  const std::vector<std::string>& operands = line.operands;
  if (!line.problem.empty() || (operands.size() != 3 && operands.size() != 4))
    return refuse((line.problem.empty() ? "" : line.problem + "\n") + usage);
  const std::string &input = operands[0], &output = operands[1], &symbol = operands[2];
  TextAttr cleared = startAttr;
  if (operands.size() == 4 && !readAttr(operands[3], &cleared))
    return refuse(harmlessText(operands[3]) + ": not an attribute from 0 to 255");
  if (!isIdentifier(symbol)) return refuse(harmlessText(symbol) + ": not a C++ name");
  ArtOptions options;
  options.fit = line.fit;
  if (!readEncoding(line.encoding, &options))
    return refuse(harmlessText(*line.encoding) + ": not an encoding of art (utf-8|cp437)");

  const PictureRole role = symbol == "chooserScreen" ? PictureRole::chooser : PictureRole::closing;
  const PictureBuild build = buildPictureFile(input, role, cleared, options);
  std::fputs(build.report.c_str(), stderr);
  if (build.refused) return 1;
  const std::vector<std::uint8_t>& data = build.data;
  if (std::string reason; !replaceFile(output, generatedSource(symbol, input, data), &reason))
    return refuse(harmlessName(output) + ": cannot be written: " + reason);
  std::printf("%s: %zu bytes from %s\n", symbol.c_str(), data.size(), harmlessName(input).c_str());
  return 0;
}
