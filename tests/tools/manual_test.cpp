// The manual that comes with the reader, as its readers and publishers use
// it: printed, and followed where it gives a command.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/image_builder.h"
#include "docimage/document_text.h"
#include "docimage/image_source.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string manualText() { return fileBytes(std::string(DOXVIEW_SOURCE_DIR) + "/data/manual.txt"); }

// The lines of a text the build takes as it is, without a warning.
Lines linesTaken(const std::string& text) {
  const DocumentText document = readDocumentText(text);
  for (const std::vector<Diagnostic>* list :
       {&document.diagnostics.refusals, &document.diagnostics.warnings})
    for (const Diagnostic& found : *list)
      ADD_FAILURE() << found.line << ":" << found.column << ": " << found.reason;
  return document.diagnostics.refused() ? Lines{} : document.lines;
}

// Printing hands every byte to the printer unchanged, and to a printer the
// bytes below 20 hex and 7F are commands: 18 hex cancels what it holds.
TEST(ShippedManual, HoldsNoByteAPrinterTakesForACommand) {
  const Lines lines = linesTaken(manualText());
  ASSERT_FALSE(lines.empty());
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (const unsigned char byte : lines[i])
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "line " << i + 1 << ": byte " << int(byte);
}

// The encoding the manual's command for a code page 437 file names.
std::string encodingOption() {
  const std::string manual = manualText();
  const std::string option = "-DDOXVIEW_ENCODING=";
  const std::size_t at = manual.find(option);
  if (at == std::string::npos) return {};
  const std::size_t from = at + option.size();
  return manual.substr(from, manual.find_first_of(" \n", from) - from);
}

// A DOS file built as the manual says comes into the document byte for
// byte where the byte is printable: tabs and line ends stay what they are
// and the end-of-file byte goes. The glyphs of the control bytes are
// refused, each at its place, and written as ASCII look-alikes when fitting.
TEST(ShippedManual, ItsEncodingForCodePage437KeepsEveryPrintableByte) {
  const std::string encoding = encodingOption();
  ASSERT_EQ(encoding, "cp437") << "no code page 437 build in the manual";
  Lines expected;
  std::string old;
  for (int first = 0x20; first < 0x100; first += 56) {
    std::string line;
    for (int byte = first; byte < std::min(first + 56, 0x100); ++byte)
      if (byte != 0x7F) line += static_cast<char>(byte);
    old += line + "\r\n";
    expected.push_back(line);
  }
  old += "\tend\n\x1A";
  expected.push_back("        end");

  const fs::path directory =
      fs::temp_directory_path() / ("manual_test_" + std::to_string(getpid()));
  fs::create_directories(directory);
  std::ofstream(directory / "old.txt", std::ios::binary) << old;
  const std::string run = std::string(DOCIMAGE_TOOL) + " --encoding " + encoding + " '" +
                          (directory / "old.txt").string() + "' '" +
                          (directory / "image.cpp").string() + "' >/dev/null";
  const int status = std::system(run.c_str());
  const std::string source = fileBytes(directory / "image.cpp");
  fs::remove_all(directory);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run;
  EXPECT_EQ(source,
            documentImageSource((directory / "old.txt").string(), buildDocumentImage(expected)));

  std::string glyphs;
  for (int byte = 0x01; byte < 0x20; ++byte)
    if (byte != '\t' && byte != '\n' && byte != '\f' && byte != '\r')
      glyphs += static_cast<char>(byte);
  glyphs += '\x7F';
  const DocumentText refused = readDocumentText(glyphs, false, TextEncoding::cp437);
  ASSERT_EQ(refused.diagnostics.refusals.size(), glyphs.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    EXPECT_EQ(refused.diagnostics.refusals[i].column, i + 1);
    EXPECT_EQ(refused.diagnostics.refusals[i].kind, inControlByte);
  }
  const DocumentText fitted = readDocumentText(glyphs, true, TextEncoding::cp437);
  ASSERT_EQ(fitted.lines.size(), 1u);
  EXPECT_EQ(fitted.lines[0], ":):)<3<>***o(m)#*><|!!PS=|^v-><-L<->^v^");
}

}  // namespace
