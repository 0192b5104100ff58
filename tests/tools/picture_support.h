// What the picture tool's tests share: fixtures, the bytes of a file, a
// picture read or decoded, and the checks of a picture's form.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/crunched_codes.h"
#include "picture/ansi_reader.h"

namespace picture_support {

inline std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline std::string fixture(const std::string& name) {
  return std::string(DOXVIEW_SOURCE_DIR) + "/tests/tools/fixtures/picture/" + name;
}

inline Picture readOrFail(const std::vector<std::uint8_t>& bytes, TextAttr cleared = 0x07) {
  const ArtReading art = readAnsiArt(bytes, cleared);
  for (const Diagnostic& refusal : art.diagnostics.refusals)
    ADD_FAILURE() << refusal.line << ":" << refusal.column << ": " << refusal.reason;
  return art.picture;
}

// The data decoded onto a screen cleared to `cleared`, through the
// decoder the program shows its pictures with.
inline Picture decoded(const std::vector<std::uint8_t>& data, TextAttr cleared) {
  Picture picture = Picture::cleared(cleared);
  decodeCrunched(data.data(), 0, static_cast<std::uint16_t>(data.size()),
                 [&](int cell, std::uint8_t ch, TextAttr attr) {
                   if (cell >= 0 && cell < visibleCells) picture.cells[cell] = {ch, attr};
                 });
  return picture;
}

// The form both pictures share: a foreground and a background code, then
// 25 rows each ended by one new-line code and none given more than 80
// cells, every run's operands inside the data.
inline void expectPictureForm(const std::vector<std::uint8_t>& data) {
  ASSERT_GE(data.size(), 27u);
  EXPECT_LE(data[0], 0x0F);
  EXPECT_GE(data[1], 0x10);
  EXPECT_LE(data[1], 0x17);
  int newLines = 0, cells = 0;
  for (std::size_t i = 2; i < data.size(); ++i) {
    const std::uint8_t b = data[i];
    if (b == 0x18) {
      ++newLines;
      cells = 0;
      continue;
    }
    if (b == 0x19) {
      cells += data.at(i + 1) + 1;
      i += 1;
    } else if (b == 0x1A) {
      cells += data.at(i + 1) + 1;
      i += 2;
    } else if (b >= 0x20) {
      ++cells;
    }
    ASSERT_LE(cells, screenColumns) << "row " << newLines + 1;
    ASSERT_LT(i, data.size());
  }
  EXPECT_EQ(newLines, screenRows);
  EXPECT_EQ(data.back(), 0x18);
}

inline void expectSamePicture(const Picture& shown, const Picture& wanted) {
  for (int cell = 0; cell < visibleCells; ++cell) {
    ASSERT_EQ(shown.cells[cell].ch, wanted.cells[cell].ch) << "cell " << cell;
    ASSERT_EQ(shown.cells[cell].attr, wanted.cells[cell].attr) << "cell " << cell;
  }
}

// Text of a picture's row, 1-based columns `from` to `to`; a run of text in
// one attribute; a row left as cleared.
inline std::string rowText(const Picture& picture, int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column) text += picture.at(row - 1, column - 1).ch;
  return text;
}

inline void expectRun(const Picture& picture, int row, int from, const std::string& text,
                      TextAttr attr) {
  EXPECT_EQ(rowText(picture, row, from, from + static_cast<int>(text.size()) - 1), text)
      << "row " << row;
  for (int column = from; column < from + static_cast<int>(text.size()); ++column)
    EXPECT_EQ(picture.at(row - 1, column - 1).attr, attr) << "row " << row << " column " << column;
}

inline bool rowUnwritten(const Picture& picture, int row) {
  for (int column = 0; column < screenColumns; ++column)
    if (!(picture.at(row - 1, column) == PictureCell{' ', 0x07})) return false;
  return true;
}

}  // namespace picture_support
