#include "picture/chooser_labels.h"

#include <string>

#include "common/utf8.h"
#include "common/cp437.h"

namespace {

struct Label {
  int row;  // 1-based
  const char* text;
};

constexpr Label labels[] = {{18, "Use our own viewer"}, {19, "Create ASCII DoX"}};
constexpr int barFirstColumn = 28, barLastColumn = 49;

std::string barText(const Picture& picture, int row) {
  std::string bytes;
  for (int column = barFirstColumn; column <= barLastColumn; ++column)
    bytes += static_cast<char>(picture.at(row - 1, column - 1).ch);
  const std::size_t first = bytes.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  bytes = bytes.substr(first, bytes.find_last_not_of(' ') - first + 1);
  std::string text;
  for (const char byte : bytes)
    text += encodeUtf8(cp437ToUnicode[static_cast<std::uint8_t>(byte)]);
  return text;
}

}  // namespace

std::vector<Diagnostic> chooserLabelWarnings(const Picture& picture) {
  std::vector<Diagnostic> warnings;
  for (const Label& label : labels) {
    const std::string text = barText(picture, label.row);
    if (text == label.text) continue;
    warnings.push_back({static_cast<std::size_t>(label.row), barFirstColumn,
                        "columns 28 to 49 read \"" + text + "\", not \"" + label.text +
                            "\": the start screen's selection bar paints these cells",
                        0});
  }
  return warnings;
}
