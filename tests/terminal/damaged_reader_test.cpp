// A reader whose document area was damaged after it was built (a bad copy,
// a hand edit) refuses at start with one line instead of hanging or
// reading outside its image: the notice before the start screen, status
// 255, the terminal as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/embedded_area.h"
#include "common/little_endian.h"
#include "pty_session.h"
#include "readers.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The offset of the document area's length field in the file.
std::size_t documentLengthAt(const std::vector<std::uint8_t>& file) {
  const auto head = areaTag(documentAreaName, false);
  const auto at = std::search(file.begin(), file.end(), head.begin(), head.end());
  return at == file.end() ? 0 : static_cast<std::size_t>(at - file.begin()) + 20;
}

struct Damage {
  const char* what;
  std::ptrdiff_t at;  // from the image's first byte; the length field is at -4
  std::vector<std::uint8_t> bytes;
};

// The built-in image has its table right after its lines, the high words
// zero, and fewer than 13,107 lines.
const Damage damages[] = {
    {"line count 32768", 4, {0x00, 0x80}},
    {"line count 65535", 4, {0xFF, 0xFF}},
    {"table offset past the image", 0, {0xF0, 0xFF}},
    {"table offset inside the header", 0, {0x02, 0x00}},
    {"first line inside the header", 0, {}},  // filled in from the image's table
    {"length 3, the header cut", -4, {3, 0, 0, 0}},
    {"length 0xFFFFFFFF", -4, {0xFF, 0xFF, 0xFF, 0xFF}},
    {"length past the capacity", -4, {0x00, 0x00, 0x07, 0x00}},
    {"length past the data, read as a stream", -4, {0x01, 0x00, 0x01, 0x00}},
};

class DamagedReader : public testing::TestWithParam<Reader> {
 protected:
  ScratchDirectory scratch{"damaged", ScratchDirectory::entered};
};

TEST_P(DamagedReader, RefusesAtStartWithTheNotice) {
  std::vector<std::string> command = GetParam().command;
  const std::vector<std::uint8_t> original = fileBytes(command.back());
  const std::size_t lengthAt = documentLengthAt(original);
  ASSERT_NE(lengthAt, 0u) << "no document area in " << command.back();
  const std::size_t image = lengthAt + 4;
  for (Damage damage : damages) {
    if (damage.bytes.empty()) {
      damage.at = read16(original.data() + image);  // the first entry of the table
      damage.bytes = {3, 0};
    }
    std::vector<std::uint8_t> file = original;
    std::copy(damage.bytes.begin(), damage.bytes.end(), file.begin() + image + damage.at);
    const fs::path damaged = scratch.path() / "damaged";
    fs::remove(damaged);
    std::ofstream(damaged, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    fs::permissions(damaged, fs::perms::owner_all);
    command.back() = damaged.string();

    PtySession session;
    session.start(command);
    EXPECT_EQ(session.waitExit(), 255) << damage.what << "\n" << session.screenText();
    EXPECT_NE(session.screenText().find("ERROR: The document in this reader is damaged!"),
              std::string::npos)
        << damage.what << "\n"
        << session.screenText();
    EXPECT_EQ(session.written().find("Create ASCII DoX"), std::string::npos) << damage.what;
    EXPECT_FALSE(session.alternateScreen()) << damage.what;
    EXPECT_TRUE(session.modes().c_lflag & ECHO) << damage.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, DamagedReader, testing::ValuesIn(readers()), readerName);

}  // namespace
