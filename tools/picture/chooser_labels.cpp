/*
 * Compares what the bar's cells hold in two rows of a picture with the label expected there, and
 * returns a warning for each row that differs. A row is read back as UTF-8 with its outer blanks
 * dropped, so the art may place a label anywhere within the bar and in any colours. A differing
 * row is overwritten unless the picture is to be kept.
 */
#include "picture/chooser_labels.h"

#include <string>

#include "common/cp437.h"
#include "common/utf8.h"

namespace {

struct Label {
  int row;  // 1-based
  const char* text;
  TextAttr attr;
};

constexpr Label labels[] = {{18, "Use our own viewer", 0x1F}, {19, "Create ASCII DoX", 0x0C}};
constexpr int barFirstColumn = 28, barLastColumn = 49;
constexpr int barWidth = barLastColumn - barFirstColumn + 1;

void writeLabel(Picture& picture, const Label& label) {
  const std::string text = label.text;
  // Of 22 columns the first label's 18 characters leave 4, so it runs from column 30 to 47; the
  // second, with 16, runs from 31 to 46.
  const int first = barFirstColumn + (barWidth - static_cast<int>(text.size())) / 2;
  for (int column = barFirstColumn; column <= barLastColumn; ++column) {
    const int at = column - first;
    const bool inText = at >= 0 && at < static_cast<int>(text.size());
    picture.at(label.row - 1, column - 1) =
        PictureCell{static_cast<std::uint8_t>(inText ? text[at] : ' '), label.attr};
  }
}

std::string barText(const Picture& picture, int row) {
  std::string bytes;
  for (int column = barFirstColumn; column <= barLastColumn; ++column)
    bytes += static_cast<char>(picture.at(row - 1, column - 1).ch);
  const std::size_t first = bytes.find_first_not_of(' ');
  // With blanks alone, `first` is npos and substr would throw.
  if (first == std::string::npos) return {};
  bytes = bytes.substr(first, bytes.find_last_not_of(' ') - first + 1);
  std::string text;
  for (const char byte : bytes) text += encodeUtf8(cp437ToUnicode[static_cast<std::uint8_t>(byte)]);
  return text;
}

}  // namespace

std::vector<Diagnostic> mendChooserLabels(Picture& picture, bool keep) {
  std::vector<Diagnostic> warnings;
  for (const Label& label : labels) {
    const std::string text = barText(picture, label.row);
    if (text == label.text) continue;
    const std::string read = "columns 28 to 49 read \"" + text + "\", not \"" + label.text + "\"";
    warnings.push_back({static_cast<std::size_t>(label.row), barFirstColumn,
                        keep ? read + ": the start screen's selection bar paints these cells"
                             : read + ": the label is written in there for the selection bar "
                                      "(--keep-picture keeps the art as it is)",
                        0});
    if (!keep) writeLabel(picture, label);
  }
  return warnings;
}
