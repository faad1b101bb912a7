/*
 * Tests the number-to-text helpers. DecimalText writes a float with up to seven significant
 * digits, a double with up to sixteen and an integer in full, always with a sign place (a blank or
 * '-') in front and no 0 before the point. RoundHalfEven sends exact halves to the even neighbour,
 * and RoundToInt clamps its result into int range. RightAligned pads on the left only. Each test
 * stands alone and shares no state.
 */
#include "domain/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gw {
namespace {

// One expectation: a label for the failure message, the input, and the exact text wanted, sign
// place included.
struct FloatCase {
  const char* name;
  float value;
  const char* text;
};

// Plain form holds while the value fits in seven significant digits. 12345678 needs eight, so it
// becomes 1.234568E+07, rounded at the seventh digit. 1e-8 needs an eighth place after the point,
// so it goes to exponent form. Negative zero loses its sign.
TEST(DecimalTextTest, SinglePrecisionKeepsSevenDigitsAndItsOwnForms) {
  const FloatCase cases[] = {
      {"zero", 0.0f, " 0"},
      {"negative zero reads as zero", -0.0f, " 0"},
      {"whole", 7.0f, " 7"},
      {"negative whole", -7.0f, "-7"},
      {"half point spread", -3.5f, "-3.5"},
      {"half has no 0 before the point", 0.5f, " .5"},
      {"negative half", -0.5f, "-.5"},
      {"binary tenth shows as a tenth", 0.1f, " .1"},
      {"trailing zeros dropped", 1234.5f, " 1234.5"},
      {"seven integer digits stay plain", 1234567.0f, " 1234567"},
      {"eight integer digits go to exponent form", 12345678.0f, " 1.234568E+07"},
      {"exponent form drops trailing zeros", 10000000.0f, " 1E+07"},
      {"negative exponent form", -25000000.0f, "-2.5E+07"},
      {"a third rounds at seven digits", 1.0f / 3.0f, " .3333333"},
      {"two thirds round up", 2.0f / 3.0f, " .6666667"},
      {"small value within seven places", 0.001f, " .001"},
      {"seventh place still plain", 1e-7f, " .0000001"},
      {"eighth place goes to exponent form", 1e-8f, " 1E-08"},
      {"seven places below the point stay plain", 0.0123456f, " .0123456"},
      {"digits past the seventh place", 0.01234567f, " 1.234567E-02"},
      {"large exponent", 2.5e20f, " 2.5E+20"},
      {"rounding to seven digits carries into the next place", 0.0099999997f, " .01"},
  };
  // The loop has no SCOPED_TRACE, so the case name in the message is what identifies a failing
  // row.
  for (const FloatCase& c : cases) {
    EXPECT_EQ(DecimalText(c.value), c.text) << c.name;
  }
}

// The same rules at sixteen digits. 1e16 has seventeen integer digits, and the exponent widens to
// three digits when needed.
TEST(DecimalTextTest, DoublePrecisionKeepsSixteenDigits) {
  struct Case {
    const char* name;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"tenth", 0.1, " .1"},
      {"third", 1.0 / 3.0, " .3333333333333333"},
      {"eight digits stay plain", 12345678.0, " 12345678"},
      {"sixteen digits stay plain", 1234567890123456.0, " 1234567890123456"},
      {"seventeen go to exponent form", 1e16, " 1E+16"},
      {"three-digit exponent", -1.5e-200, "-1.5E-200"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecimalText(c.value), c.text) << c.name;
  }
}

// Integers never take exponent form. -32768 is the smallest 16-bit value, and its '-' fills the
// sign place.
TEST(DecimalTextTest, IntegersShowEveryDigitWithTheirSignPlace) {
  EXPECT_EQ(DecimalText(0), " 0");
  EXPECT_EQ(DecimalText(static_cast<std::int16_t>(-32768)), "-32768");
  EXPECT_EQ(DecimalText(32750), " 32750");
  // A week's bet total is a 32-bit sum: all its digits, never an exponent.
  EXPECT_EQ(DecimalText(std::int32_t{123456789}), " 123456789");
}

// Values that are not exact halves (2.49, 2.51) round to the nearer integer. Exact halves go to
// the even one, so 20.5 gives 20 and 21.5 gives 22. Whole numbers and 1e300 come back unchanged.
TEST(RoundHalfEvenTest, ExactHalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    double rounded;
  };
  const Case cases[] = {{2.5, 2},   {3.5, 4},    {-2.5, -2}, {-3.5, -4}, {20.5, 20},
                        {21.5, 22}, {0.5, 0},    {-0.5, 0},  {1.5, 2},   {2.49, 2},
                        {2.51, 3},  {-2.51, -3}, {7.0, 7},   {-7.0, -7}, {1e300, 1e300}};
  for (const Case& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
  }
}

TEST(RoundHalfEvenTest, ConversionToIntNeverLeavesTheIntRange) {
  EXPECT_EQ(RoundToInt(-3.5), -4);
  EXPECT_EQ(RoundToInt(1e20), std::numeric_limits<int>::max());
  EXPECT_EQ(RoundToInt(-1e20), std::numeric_limits<int>::min());
  EXPECT_EQ(RoundToInt(std::nan("")), 0);
}

// The width is a minimum: " 7" gains five blanks to reach 7 characters, while a text already at or
// past the width is returned as it is.
TEST(RightAlignedTest, PadsOnTheLeftAndNeverCuts) {
  EXPECT_EQ(RightAligned(" 7", 7), "      7");
  EXPECT_EQ(RightAligned("-12", 3), "-12");
  EXPECT_EQ(RightAligned(" 12345", 3), " 12345");
}

}  // namespace
}  // namespace gw
