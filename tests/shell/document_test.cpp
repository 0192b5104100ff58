#include "shell/embedded_document.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/image_builder.h"
#include "support/scripted_run.h"

namespace {

TEST(DocumentTest, StateFromTheHeader) {
  const struct {
    int lines;
    std::int16_t lastLine, visibleRows;
  } cases[] = {{0, -1, 0}, {1, 0, 1}, {21, 20, 21}, {22, 21, 22}, {23, 22, 22}, {758, 757, 22}};
  for (const auto& c : cases) {
    useDocument(numberedLines(c.lines));
    EXPECT_EQ(lineCount, c.lines);
    EXPECT_EQ(lastLine, c.lastLine) << c.lines << " lines";
    EXPECT_EQ(visibleRows, c.visibleRows) << c.lines << " lines";
  }
}

TEST(DocumentTest, EveryLineInPlace) {
  const std::vector<std::string> lines = numberedLines(758);
  useDocument(lines);
  for (std::int16_t i = 0; i <= lastLine; ++i) EXPECT_EQ(documentLine(i), lines[i]);
}

TEST(DocumentTest, EmptyLines) {
  const std::vector<std::string> lines = {"", "text", "", "", std::string(80, '\xC4'), ""};
  useDocument(lines);
  EXPECT_EQ(lineCount, 6) << "the empty last line counts";
  for (std::int16_t i = 0; i <= lastLine; ++i) EXPECT_EQ(documentLine(i), lines[i]) << i;
}

TEST(DocumentTest, EveryByteButNulIsText) {
  std::vector<std::string> lines(1);
  for (int byte = 1; byte < 256; ++byte) {
    if (lines.back().size() == 80) lines.emplace_back();
    lines.back() += static_cast<char>(byte);
  }
  useDocument(lines);
  ASSERT_EQ(lineCount, 4);
  for (std::int16_t i = 0; i <= lastLine; ++i) EXPECT_EQ(documentLine(i), lines[i]) << i;
}

// The high 16 bits of the table's offset and of its entries are set by hand:
// the same lines must come back.
TEST(DocumentTest, HighWordsAreIgnored) {
  const std::vector<std::string> lines = {"first", "", "third"};
  std::vector<std::uint8_t> image = buildDocumentImage(lines);
  const std::size_t table = image[0] | image[1] << 8;
  image[2] = 0xFF;
  image[3] = 0x7F;
  for (std::size_t entry = table; entry < image.size(); entry += 4) {
    image[entry + 2] = 0x01;
    image[entry + 3] = 0x80;
  }
  readDocumentHeaderFrom(image.data(), image.size());
  ASSERT_EQ(lineCount, 3);
  for (std::int16_t i = 0; i <= lastLine; ++i) EXPECT_EQ(documentLine(i), lines[i]) << i;
}

// Lines are reached through the table alone, wherever it and they lie.
TEST(DocumentTest, LinesOnlyThroughTheTable) {
  const std::vector<std::uint8_t> image = {
      20,   0,   0,   0,   3,  0,                    // the table at 20, three lines
      'l',  'a', 's', 't', 0,                        // stored last line first
      'o',  'n', 'e', 0,                             //
      't',  'w', 'o', 0,                             //
      0xEE,                                          // a byte that belongs to no line
      11,   0,   0,   0,   15, 0, 0, 0, 6, 0, 0, 0,  // "one", "two", "last"
  };
  readDocumentHeaderFrom(image.data(), image.size());
  ASSERT_EQ(lineCount, 3);
  EXPECT_STREQ(documentLine(0), "one");
  EXPECT_STREQ(documentLine(1), "two");
  EXPECT_STREQ(documentLine(2), "last");
}

// Offsets in the top of the 64K: 770 full lines, and 13,106 empty lines
// whose image takes all 65,536 bytes.
TEST(DocumentTest, LargestImages) {
  std::vector<std::string> full;
  for (int i = 0; i < 770; ++i) {
    const std::string number = std::to_string(i);
    full.push_back(number + std::string(80 - number.size(), '\xB1'));
  }
  useDocument(full);
  ASSERT_EQ(lineCount, 770);
  for (std::int16_t i = 0; i <= lastLine; ++i) EXPECT_EQ(documentLine(i), full[i]) << i;

  const std::vector<std::uint8_t> image = buildDocumentImage(std::vector<std::string>(13106));
  ASSERT_EQ(image.size(), 65536u);
  readDocumentHeaderFrom(image.data(), image.size());
  EXPECT_EQ(lastLine, 13105);
  EXPECT_EQ(visibleRows, 22);
  for (const std::int16_t i : {0, 1, 13105})
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(documentLine(i)), image.data() + 6 + i) << i;
}

// Past 65,536 bytes every offset is read whole: lines beyond the first 64K
// are where their entries say, not 64K lower.
TEST(DocumentTest, WideImageOffsetsReadWhole) {
  std::vector<std::string> lines;
  for (int i = 0; i < 2000; ++i) {
    const std::string number = std::to_string(i);
    lines.push_back(number + std::string(80 - number.size(), '\xB1'));
  }
  const std::vector<std::uint8_t> image = buildDocumentImage(lines);
  ASSERT_GT(image.size(), 65536u * 2);
  readDocumentHeaderFrom(image.data(), image.size());
  ASSERT_EQ(lineCount, 2000);
  for (std::int16_t i = 0; i <= lastLine; ++i) {
    ASSERT_EQ(documentLine(i), lines[i]) << i;
    ASSERT_EQ(reinterpret_cast<const std::uint8_t*>(documentLine(i)), image.data() + 6 + 81 * i);
  }
}

// The document built into the program keeps the rules every reader relies on.
TEST(DocumentTest, BuiltInDocumentFitsItsImage) {
  readDocumentHeader();
  const EmbeddedBytes image = documentImage();
  ASSERT_GE(image.size, 6u);
  ASSERT_LE(image.size, 65536u);
  const std::size_t table = image.data[0] | image.data[1] << 8;
  EXPECT_EQ(table + 4u * lineCount, image.size);
  for (std::int16_t i = 0; i <= lastLine; ++i) {
    const char* line = documentLine(i);
    const auto start =
        static_cast<std::size_t>(reinterpret_cast<const std::uint8_t*>(line) - image.data);
    ASSERT_GE(start, 6u) << "line " << i;
    ASSERT_LT(start, table) << "line " << i;
    EXPECT_LE(std::strlen(line), 80u) << "line " << i;
  }
}

// Each image damaged after it was built, as a file can be on its way, is
// refused before a line of it is read; the sound ones around the edges are
// taken. The image: "ab", "", "c" from byte 6, the table at 12 with the
// entries 6, 9 and 10.
TEST(DocumentTest, DamagedNarrowImagesAreRefused) {
  const std::vector<std::uint8_t> sound = buildDocumentImage({"ab", "", "c"});
  ASSERT_EQ(sound.size(), 24u);
  constexpr std::size_t whole = 24;
  const struct {
    const char* what;
    std::vector<std::pair<std::size_t, std::uint8_t>> bytes;  // set at offsets
    std::size_t cutTo;
    bool damaged;
  } cases[] = {
      {"as built", {}, whole, false},
      {"line count 32768", {{4, 0x00}, {5, 0x80}}, whole, true},
      {"line count 4, a table past the end", {{4, 4}}, whole, true},
      {"line count 0", {{4, 0}}, whole, false},
      {"table offset past the end", {{0, 22}}, whole, true},
      {"table offset inside the header", {{0, 5}}, whole, true},
      {"table offset's high word set", {{2, 0x01}, {3, 0xFF}}, whole, false},
      {"an entry inside the header", {{12, 2}}, whole, true},
      {"an entry past the image", {{20, 0xF0}}, whole, true},
      {"an entry with no NUL after it", {{20, 23}, {22, 1}, {23, 1}}, whole, true},
      {"an entry's high word set", {{18, 0x01}, {19, 0xFF}}, whole, false},
      {"lines out of order", {{12, 10}, {20, 6}}, whole, false},
      {"cut inside the table", {}, 22, true},
      {"cut inside the header", {}, 5, true},
      {"nothing at all", {}, 0, true},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> image = sound;
    for (const auto& [at, value] : c.bytes) image[at] = value;
    image.resize(c.cutTo);
    EXPECT_EQ(narrowImageSound(image.data(), image.size()), !c.damaged) << c.what;
  }
}

TEST(DocumentTest, WideHeaderMatchesItsSize) {
  const std::uint8_t header[] = {0x10, 0x27, 0x01, 0x00, 0x10, 0x27};  // table at 75,536, 10,000
  EXPECT_TRUE(wideHeaderSound(header, 75536 + 40000));
  EXPECT_FALSE(wideHeaderSound(header, 75536 + 40004));
  const std::uint8_t tooMany[] = {0x00, 0x00, 0x02, 0x00, 0x00, 0x80};  // 32,768 lines
  EXPECT_FALSE(wideHeaderSound(tooMany, 131072 + 4 * 32768));
}

}  // namespace
