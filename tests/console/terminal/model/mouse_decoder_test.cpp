#include "console/terminal/model/mouse_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MouseDecoder, SgrReports) {
  const struct {
    const char* body;
    bool valid;
    int buttons, column, row;
  } cases[] = {
      {"[<0;10;5M", true, 0, 10, 5},
      {"[<0;10;5m", true, 0, 10, 5},  // press, release
      {"[<35;1;25M", true, 35, 1, 25},
      {"[<64;300;200M", true, 64, 300, 200},
      {"[<65;3;4M", true, 65, 3, 4},
      {"[<;1;1M", false, 0, 0, 0},
      {"[<1;2M", false, 0, 0, 0},
      {"[<1;2;3;4M", false, 0, 0, 0},
      {"[<1;2;3x", false, 0, 0, 0},
      {"[<a;2;3M", false, 0, 0, 0},
      {"[<-1;2;3M", false, 0, 0, 0},
      {"[1;2;3M", false, 0, 0, 0},
      {"[<35;65535;65535M", true, 35, 65535, 65535},  // the largest terminal
      {"[<35;1;0M", false, 0, 0, 0},
      {"[<35;0;1M", false, 0, 0, 0},
      {"[<35;1;65536M", false, 0, 0, 0},
      {"[<35;1;2147483647M", false, 0, 0, 0},
      {"[<35;1;99999999999M", false, 0, 0, 0},
  };
  for (const auto& [body, valid, buttons, column, row] : cases) {
    SCOPED_TRACE(body);
    const std::optional<MouseReport> report = sgrMouseReport(body);
    ASSERT_EQ(report.has_value(), valid);
    if (!valid) continue;
    EXPECT_EQ(report->buttons, buttons);
    EXPECT_EQ(report->column, column);
    EXPECT_EQ(report->row, row);
  }
}

TEST(MouseDecoder, X10Reports) {
  const std::optional<MouseReport> wheel = x10MouseReport('a', '!', '%');
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->buttons, 65);
  EXPECT_EQ(wheel->column, 1);
  EXPECT_EQ(wheel->row, 5);
  EXPECT_FALSE(x10MouseReport(' ', ' ', '!'));  // no column 0
}

// Wheel steps are rows; pointer motion counts the rows crossed since the
// last report; sideways motion and the horizontal wheel count nothing.
TEST(MouseDecoder, MotionAddsUpByRows) {
  const struct {
    int buttons, column, row;
    int rows;
  } steps[] = {
      {35, 10, 10, 0},  // the first report only says where the pointer is
      {35, 10, 12, 2}, {35, 40, 12, 0}, {35, 41, 9, -3},
      {64, 41, 9, -1}, {65, 41, 9, 1},  {64 | 16, 41, 9, -1},  // wheel, also with Ctrl
      {66, 41, 9, 0},  {67, 41, 9, 0},                         // horizontal wheel
      {0, 41, 11, 2},  {3, 41, 11, 0},                         // press and release move too
  };
  MouseMotion motion;
  for (const auto& [buttons, column, row, rows] : steps) {
    SCOPED_TRACE(testing::Message() << buttons << ";" << column << ";" << row);
    EXPECT_EQ(motion.absorb({buttons, column, row}), rows);
  }
}

}  // namespace
