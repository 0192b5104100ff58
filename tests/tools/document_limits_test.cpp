// The size of a document a reader carries: the narrow image kept as it is,
// a larger one as a zlib stream that inflates back to the same image, and
// the limits of text, lines and area each refused with its figures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/document.h"
#include "common/embedded_area.h"
#include "common/image_builder.h"
#include "common/image_inflate.h"
#include "docimage/document_build.h"
#include "docimage/document_limits.h"
#include "support/generated_text.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class DocumentLimits : public testing::Test {
 protected:
  void SetUp() override {
    directory = fs::temp_directory_path() / ("document_limits_" + std::to_string(::getpid()));
    fs::create_directories(directory);
  }
  void TearDown() override { fs::remove_all(directory); }

  DocumentBuild build(const std::string& text, std::size_t capacity = documentAreaCapacity) {
    const fs::path path = directory / "book.txt";
    std::ofstream(path, std::ios::binary) << text;
    return buildDocumentFile(path.string(), false, capacity);
  }

  // Reads the built image as the reader does and compares every line.
  void expectEveryLine(const DocumentBuild& built, const std::string& text) {
    Bytes image = built.areaContent;
    if (built.image.size() > narrowImageSize) {
      image.assign(built.image.size(), 0);
      ASSERT_TRUE(inflateDocumentImage(built.areaContent.data(), built.areaContent.size(),
                                       image.data(), image.size()));
    }
    ASSERT_EQ(image, built.image);
    readDocumentHeaderFrom(image.data(), image.size());
    std::size_t at = 0;
    for (std::int16_t i = 0; i <= lastLine; ++i) {
      const std::size_t end = text.find('\n', at);
      ASSERT_EQ(documentLine(i), text.substr(at, end - at)) << "line " << i;
      at = end + 1;
    }
    EXPECT_EQ(at, text.size());
  }

  fs::path directory;
};

// Within 65,536 bytes of image the area holds the image itself, offsets in
// their high-word-zero form; one byte more and it holds the stream.
TEST_F(DocumentLimits, NarrowImageAsItIsWideImageAsAStream) {
  const std::string under = generatedText(1000, 65536 - 6 - 1000 * 4);
  const DocumentBuild narrow = build(under);
  ASSERT_FALSE(narrow.refused) << narrow.report;
  ASSERT_EQ(narrow.image.size(), 65536u);
  EXPECT_EQ(narrow.areaContent, narrow.image);
  for (std::size_t at = 2; at < 65536; at += 4) {
    if (at == 6) at = (narrow.image[0] | narrow.image[1] << 8) + 2;
    ASSERT_EQ(narrow.image[at] | narrow.image[at + 1], 0) << "high word at " << at;
  }
  expectEveryLine(narrow, under);

  const std::string over = under.substr(0, under.size() - 1) + "x\n";
  const DocumentBuild wide = build(over);
  ASSERT_FALSE(wide.refused) << wide.report;
  ASSERT_EQ(wide.image.size(), 65537u);
  EXPECT_NE(wide.areaContent, wide.image);
  EXPECT_LT(wide.areaContent.size(), 65537u);
  expectEveryLine(wide, over);
}

// The largest document: 1 MiB of text in 32,767 lines, read back whole.
TEST_F(DocumentLimits, OneMebibyteIn32767Lines) {
  const std::string text = generatedText(maxLineCount, maxTextSize);
  ASSERT_EQ(text.size(), 1048576u);
  const DocumentBuild built = build(text);
  ASSERT_FALSE(built.refused) << built.report;
  EXPECT_EQ(built.lineCount, 32767u);
  EXPECT_LE(built.areaContent.size(), documentAreaCapacity);
  expectEveryLine(built, text);
  EXPECT_EQ(lastLine, 32766);
  EXPECT_EQ(visibleRows, 22);
}

TEST_F(DocumentLimits, EachLimitRefusedWithItsFigures) {
  // Printable bytes drawn at random hardly compress: 600,000 of them stay
  // larger than the area.
  std::mt19937 random(20);
  std::string noise;
  for (int i = 0; i < 600000; ++i) noise += i % 80 == 79 ? '\n' : char(' ' + 1 + random() % 94);
  const struct {
    std::string name, text;
    std::size_t capacity;
    std::string report;
  } cases[] = {
      {"text", generatedText(20000, maxTextSize + 1), documentAreaCapacity,
       "book.txt: the text the reader holds is 1,048,577 bytes, 1 over the limit of 1,048,576\n"},
      {"lines", std::string(32768, '\n') + "x", documentAreaCapacity,
       "book.txt: the document has 32,769 lines, 2 over the limit of 32,767\n"},
      {"area", noise, documentAreaCapacity,
       "book.txt: the document image of 630,006 bytes packs into "},
      {"older reader", generatedText(1000, 70000), narrowImageSize,
       "book.txt: the document image is 74,006 bytes, 8,470 over the limit of 65,536 this reader "
       "carries\n"},
  };
  for (const auto& c : cases) {
    const DocumentBuild built = build(c.text, c.capacity);
    EXPECT_TRUE(built.refused) << c.name;
    EXPECT_TRUE(built.image.empty() && built.areaContent.empty()) << c.name;
    EXPECT_TRUE(built.report.starts_with((directory / c.report).string())) << c.name << "\n"
                                                                           << built.report;
    EXPECT_NE(built.report.find("shorten the text"), std::string::npos) << c.name;
  }
  const std::string area = build(noise).report;
  EXPECT_NE(area.find(" over the limit of 409,600 the reader holds for it\n"), std::string::npos)
      << area;
}

// The limit is the text as the reader holds it, a line end one byte: the
// same text with CR LF is taken exactly when it is with LF.
TEST_F(DocumentLimits, CrLfTextAtTheLimitIsTakenAsTheSameTextWithLf) {
  const std::string text = generatedText(20000, maxTextSize);
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ASSERT_GT(crlf.size(), maxTextSize + 19000);
  const struct {
    std::string name, text;
    bool refused;
  } cases[] = {{"LF", text, false},
               {"CR LF", crlf, false},
               {"LF and a byte", text + "x", true},
               {"CR LF and a byte", crlf + "x", true}};
  for (const auto& c : cases) {
    const DocumentBuild built = build(c.text);
    EXPECT_EQ(built.refused, c.refused) << c.name << "\n" << built.report;
    if (!c.refused) {
      EXPECT_EQ(built.textSize, c.text.size()) << c.name << ": the file's own bytes are told";
    } else {
      EXPECT_NE(built.report.find("1,048,577 bytes, 1 over"), std::string::npos) << c.name;
    }
  }
}

// The size refusal comes before the faults of the lines, which shortening
// the text may well take with it.
TEST_F(DocumentLimits, SizeRefusalComesFirst) {
  const std::string text =
      std::string(100, 'x') + "\n" + generatedText(20000, maxTextSize) + "caf\xE9\n";
  const DocumentBuild built = build(text);
  ASSERT_TRUE(built.refused);
  EXPECT_TRUE(
      built.report.starts_with((directory / "book.txt: the text the reader holds is ").string()))
      << built.report;
  EXPECT_NE(built.report.find("book.txt:1:81: the line is 100 characters long"), std::string::npos)
      << built.report;
}

// The build's own tool takes the largest document into the reader's source
// and stops the build on one over a limit.
TEST_F(DocumentLimits, BuildToolTakesTheLargestAndRefusesMore) {
  const fs::path text = directory / "book.txt", source = directory / "image.cpp";
  const std::string command = std::string(DOCIMAGE_TOOL) + " '" + text.string() + "' '" +
                              source.string() + "' >/dev/null 2>&1";
  std::ofstream(text, std::ios::binary) << generatedText(maxLineCount, maxTextSize);
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string written = [&] {
    std::ifstream in(source);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  EXPECT_NE(written.find("extern const DocumentArea documentArea"), std::string::npos);

  std::ofstream(text, std::ios::binary) << generatedText(maxLineCount + 1, maxTextSize);
  fs::remove(source);
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_FALSE(fs::exists(source));
}

// A reader packed with the largest document packs again: what is not
// given keeps it, and packed back with the build's own files it is the
// build's reader byte for byte.
TEST_F(DocumentLimits, ReaderWithTheLargestDocumentPacksAgain) {
  const auto bytesOf = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const auto pack = [&](const std::string& args) {
    const std::string command =
        "cd '" + directory.string() + "' && '" PACK_TOOL "' " + args + " >printed 2>&1";
    return std::system(command.c_str());
  };
  std::ofstream(directory / "book.txt", std::ios::binary)
      << generatedText(maxLineCount, maxTextSize);
  ASSERT_EQ(pack("--document book.txt -o large '" DOXVIEW_READER "'"), 0)
      << bytesOf(directory / "printed");
  ASSERT_EQ(pack("--closing-picture '" DOXVIEW_CLOSING_PICTURE "' -o again large"), 0)
      << bytesOf(directory / "printed");
  EXPECT_TRUE(
      bytesOf(directory / "printed").starts_with("document: 32,767 lines kept from large\n"));
  EXPECT_TRUE(bytesOf(directory / "again") == bytesOf(directory / "large"));
  ASSERT_EQ(pack("--document '" DOXVIEW_DOCUMENT "' " DOXVIEW_FIT_OPTION " -o back again"), 0)
      << bytesOf(directory / "printed");
  EXPECT_TRUE(bytesOf(directory / "back") == bytesOf(DOXVIEW_READER));
}

TEST_F(DocumentLimits, EmptyDocumentRefused) {
  for (const std::string text : {"", "\xEF\xBB\xBF", "\n\n   \n"}) {
    const DocumentBuild built = build(text);
    EXPECT_TRUE(built.refused) << testing::PrintToString(text);
    const std::string path = (directory / "book.txt").string();
    EXPECT_EQ(built.report, path + ": the document is empty: a reader needs something to read\n" +
                                path + ": write the text the reader is to show\n");
  }
  EXPECT_FALSE(build(" .\n").refused);
}

}  // namespace
