/*
 * Checks a formatter for whole numbers against printf, which serves as the reference for the text.
 * One part reads the width out of a format string and turns down formats of any other shape; the
 * other writes a value at a width or refuses. Two helpers turn both results into strings, so that
 * a sweep of values, widths and rounding modes can compare them directly.
 */
#include "console/whole_number.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string printed(int width, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.0f", width, value);
  return text;
}

// The word for a refusal can never equal printed digits, so an unexpected refusal fails the
// comparison.
std::string formatted(int width, double value) {
  char text[64];
  if (!formatWholeNumber(value, width, text, sizeof text)) return "(refused)";
  return text;
}

TEST(WholeNumber, WidthOnlyOfExactlyOneWholeConversion) {
  const struct {
    const char* format;
    int width;
  } cases[] = {{"%3.0f", 3},   {"%.0f", 0},    {"%12.0f", 12},   {"%03.0f", -1},  {"%-3.0f", -1},
               {"%+3.0f", -1}, {"% 3.0f", -1}, {"%3.1f", -1},    {"%3.0f%%", -1}, {"x%3.0f", -1},
               {"%3.0lf", -1}, {"%3d", -1},    {"%1234.0f", -1}, {"%3.0", -1},    {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(wholeNumberWidth(c.format), c.width) << c.format;
}

// Halves round to even, negative zero keeps its sign, and the rounding
// mode in force counts, as with printf.
TEST(WholeNumber, SameTextAsPrintf) {
  // 0.49999999999999994 catches rounding done by adding 0.5 and cutting off, since that sum
  // becomes 1.
  std::vector<double> values = {0.5,
                                1.5,
                                2.5,
                                99.5,
                                100.5,
                                -0.0,
                                -0.4,
                                -0.5,
                                -2.5,
                                1e15 + 0.5,
                                4503599627370495.5,
                                9007199254740991.0,
                                0.49999999999999994,
                                1e-300,
                                -1e-300,
                                123456789.5};
  for (int quarter = -2000; quarter <= 2000; ++quarter) values.push_back(quarter / 4.0);
  for (int third = 0; third <= 300; ++third) values.push_back(third * 100.0f / 300.0f);
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    for (double value : values)
      for (int width : {0, 1, 3, 5})
        ASSERT_EQ(formatted(width, value), printed(width, value)) << value << " in mode " << mode;
  }
  // The rounding mode outlives the test, so it is set back for whatever runs next on this thread.
  std::fesetround(FE_TONEAREST);
}

TEST(WholeNumber, RefusesWhatItCannotWriteExactly) {
  // The first value is 2 to the 53rd, where doubles begin to skip odd numbers; one less is still
  // written above.
  for (double value : {9007199254740992.0, -1e300, 1.0 / 0.0, -1.0 / 0.0, 0.0 / 0.0})
    EXPECT_EQ(formatted(3, value), "(refused)") << value;
  // Four bytes hold three characters and the closing NUL: 1234 and a 1 padded to width 4 need
  // five, while -12 just fits.
  char text[4];
  EXPECT_FALSE(formatWholeNumber(1234, 0, text, sizeof text));
  EXPECT_FALSE(formatWholeNumber(1, 4, text, sizeof text));
  ASSERT_TRUE(formatWholeNumber(-12, 3, text, sizeof text));
  EXPECT_EQ(std::string(text), "-12");
}

}  // namespace
