// The source of an area, read back as the bytes the compiler lays out.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "common/embedded_area.h"
#include "toolbox/area_source.h"

namespace {

// Every byte the braces list, in order; members the list leaves short are
// zero-filled by the compiler, which the test adds back for the content.
std::vector<std::uint8_t> listedBytes(const std::string& source) {
  std::vector<std::uint8_t> bytes;
  const std::regex hexByte("0x([0-9A-F]{2}),");
  for (auto it = std::sregex_iterator(source.begin(), source.end(), hexByte);
       it != std::sregex_iterator(); ++it)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi((*it)[1], nullptr, 16)));
  return bytes;
}

TEST(AreaSourceTest, ListsTagsNumbersAndContentInTheAreaLayout) {
  std::vector<std::uint8_t> content(300);
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i * 7);
  const std::string source = areaSource(
      {"shell/embedded_document.h", "DocumentArea", "documentArea", "someName", 70000}, content);

  EXPECT_NE(source.find("#include \"shell/embedded_document.h\""), std::string::npos);
  EXPECT_NE(source.find("[[gnu::used]] extern const DocumentArea documentArea = {"),
            std::string::npos);
  std::vector<std::uint8_t> expected;
  const auto head = areaTag("someName", false), tail = areaTag("someName", true);
  expected.insert(expected.end(), head.begin(), head.end());
  expected.insert(expected.end(), {0x70, 0x11, 0x01, 0x00, 0x2C, 0x01, 0x00, 0x00});
  expected.insert(expected.end(), content.begin(), content.end());
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(listedBytes(source), expected);
}

TEST(AreaSourceTest, TagsDifferByNameAndEnd) {
  EXPECT_NE(areaTag(documentAreaName, false), areaTag(documentAreaName, true));
  EXPECT_NE(areaTag(chooserAreaName, false), areaTag(closingAreaName, false));
  EXPECT_NE(areaTag(chooserAreaName, true), areaTag(closingAreaName, true));
}

}  // namespace
