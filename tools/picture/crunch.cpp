#include "picture/crunch.h"

#include <array>
#include <limits>

#include "common/crunched_codes.h"

namespace {

using namespace crunched;

// The codes that turn attribute `from` into `to`: at most one each for the
// foreground, the background and the blink bit.
void appendAttrChange(std::vector<std::uint8_t>& out, TextAttr from, TextAttr to) {
  if ((from & 0x0F) != (to & 0x0F)) out.push_back(to & 0x0F);
  if ((from & 0x70) != (to & 0x70))
    out.push_back(static_cast<std::uint8_t>(firstBackground | (to & 0x70) >> 4));
  if ((from & 0x80) != (to & 0x80)) out.push_back(blinkToggle);
}

int attrChangeCost(TextAttr from, TextAttr to) {
  std::vector<std::uint8_t> codes;
  appendAttrChange(codes, from, to);
  return static_cast<int>(codes.size());
}

enum class Step : std::uint8_t { literal, blanks, chars };

// How the cheapest encoding of a row's first `end` cells writes its last
// cells: from cell `start` in one step.
struct Choice {
  int cost = std::numeric_limits<int>::max();
  int start = 0;
  Step step = Step::literal;
};

// Cells up to the last one that differs from the cleared screen.
int encodedWidth(const Picture& picture, int row, TextAttr cleared) {
  int width = screenColumns;
  while (width > 0 && picture.at(row, width - 1) == PictureCell{' ', cleared}) --width;
  return width;
}

// A shortest path over the row's cell boundaries. Every step writes cells
// in the attribute of its first cell, so the attribute in force before
// cell i is that of cell i - 1, or `entry` at the row's start.
std::vector<std::uint8_t> crunchRow(const Picture& picture, int row, int width, TextAttr entry) {
  std::vector<Choice> best(width + 1);
  best[0].cost = 0;
  for (int i = 0; i < width; ++i) {
    const PictureCell cell = picture.at(row, i);
    const TextAttr before = i == 0 ? entry : picture.at(row, i - 1).attr;
    const int ready = best[i].cost + attrChangeCost(before, cell.attr);
    auto offer = [&](int end, int cost, Step step) {
      if (cost < best[end].cost) best[end] = Choice{cost, i, step};
    };
    if (cell.ch >= firstCharacter) offer(i + 1, ready + 1, Step::literal);
    for (int end = i + 1; end <= width && end - i <= longestRun; ++end) {
      if (!(picture.at(row, end - 1) == cell)) break;
      offer(end, ready + (cell.ch == ' ' ? 2 : 3), cell.ch == ' ' ? Step::blanks : Step::chars);
    }
  }
  std::vector<int> ends;
  for (int end = width; end > 0; end = best[end].start) ends.push_back(end);
  std::vector<std::uint8_t> out;
  TextAttr attr = entry;
  for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
    const Choice& choice = best[*it];
    const PictureCell cell = picture.at(row, choice.start);
    appendAttrChange(out, attr, cell.attr);
    attr = cell.attr;
    const auto last = static_cast<std::uint8_t>(*it - choice.start - 1);
    if (choice.step == Step::literal) out.push_back(cell.ch);
    if (choice.step == Step::blanks) out.insert(out.end(), {blankRun, last});
    if (choice.step == Step::chars) out.insert(out.end(), {charRun, last, cell.ch});
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> crunchPicture(const Picture& picture, TextAttr cleared) {
  std::array<int, screenRows> widths{};
  int firstRow = -1;
  for (int row = 0; row < screenRows; ++row) {
    widths[row] = encodedWidth(picture, row, cleared);
    if (widths[row] > 0 && firstRow < 0) firstRow = row;
  }
  // The opening codes give the first cell written its colours, so only its
  // blink bit may still need a code of its own.
  const TextAttr opening = firstRow < 0 ? cleared : picture.at(firstRow, 0).attr;
  std::vector<std::uint8_t> out{static_cast<std::uint8_t>(opening & 0x0F),
                                static_cast<std::uint8_t>(firstBackground | (opening & 0x70) >> 4)};
  TextAttr attr = opening & 0x7F;
  for (int row = 0; row < screenRows; ++row) {
    if (widths[row] > 0) {
      const std::vector<std::uint8_t> codes = crunchRow(picture, row, widths[row], attr);
      out.insert(out.end(), codes.begin(), codes.end());
      attr = picture.at(row, widths[row] - 1).attr;
    }
    out.push_back(newLine);
  }
  return out;
}
