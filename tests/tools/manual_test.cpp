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

#include "docimage/document_text.h"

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

// The command the manual gives, from "$ iconv -f CP437" to its "> book.txt",
// without the indentation and the prompt.
std::string conversionCommand() {
  std::istringstream manual(manualText());
  std::string command;
  bool inside = false;
  for (std::string line; std::getline(manual, line);) {
    const std::string text = line.size() > 4 ? line.substr(4) : "";
    if (!inside && !text.starts_with("$ iconv -f CP437 -t UTF-8 old.txt")) continue;
    command += inside ? text : text.substr(2);
    command += '\n';
    inside = true;
    if (text.ends_with("> book.txt")) return command;
  }
  return {};
}

// Every byte of a code page 437 file comes through the manual's conversion
// as the glyph the screen shows for it, and so into the document as the
// same byte: tabs and line ends stay what they are, NUL shows as a blank,
// and the end-of-file byte of a DOS file goes.
TEST(ShippedManual, ItsConversionFromCodePage437KeepsEveryByte) {
  const std::string command = conversionCommand();
  ASSERT_FALSE(command.empty()) << "no conversion in the manual";
  const fs::path directory = fs::temp_directory_path() / ("manual_test_" + std::to_string(getpid()));
  fs::create_directories(directory);
  Lines expected;
  std::string old;
  for (int first = 0; first < 256; first += 64) {
    std::string line;
    for (int byte = first; byte < first + 64; ++byte)
      if (byte != '\t' && byte != '\n' && byte != '\r') line += static_cast<char>(byte);
    old += line + "\r\n";
    if (first == 0) line[0] = ' ';
    expected.push_back(line);
  }
  old += "\tend\n\x1A";
  expected.push_back("        end");
  std::ofstream(directory / "old.txt", std::ios::binary) << old;
  std::ofstream(directory / "convert.sh") << command;

  const std::string run = "cd '" + directory.string() + "' && sh convert.sh";
  const int status = std::system(run.c_str());
  const std::string converted = fileBytes(directory / "book.txt");
  fs::remove_all(directory);

  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  EXPECT_EQ(linesTaken(converted), expected);
}

}  // namespace
