/*
 * Tests the picture-mask formatter. Digit places ('#', '$', '*'), ',' grouping and one '.' set
 * where a value's digits go and where it is rounded. When the digits do not fit, FormatPicture
 * keeps the mask's width and marks the result with a leading '%'. FormatPictureText takes the
 * number as text, and FormatFixed formats doubles for the calculator masks.
 */
#include "domain/pictures.h"

#include <gtest/gtest.h>

#include <string>

namespace gw {
namespace {

// The mask is a string_view, so both the named masks and the literal masks fit the same case type.
struct PictureCase {
  const char* name;
  float value;
  std::string_view mask;
  const char* text;
};

// These are the program's own masks. Rounding sends a half up, so 3.25 gives +3.3, unlike the
// half-even rounding used elsewhere. A negative value that rounds to zero keeps its '-'.
TEST(FormatPictureTest, MasksOfTheProgram) {
  const PictureCase cases[] = {
      {"amount", 1234.5f, kAmountPicture, "  1,234.50"},
      {"amount zero", 0.0f, kAmountPicture, "      0.00"},
      {"amount negative", -1234.5f, kAmountPicture, " -1,234.50"},
      {"win or loss, a win", 1234.5f, kWinLossPicture, "   +$1,234.50"},
      {"win or loss, a loss", -40.0f, kWinLossPicture, "      -$40.00"},
      {"win or loss, even", 0.0f, kWinLossPicture, "       +$0.00"},
      {"money total", 110.0f, kMoneyTotalPicture, "     $110.00"},
      {"money total negative", -1234.5f, kMoneyTotalPicture, "  -$1,234.50"},
      {"spread rounds a half up", 3.25f, kSpreadPicture, "  +3.3"},
      {"spread gains a decimal", -7.0f, kSpreadPicture, "  -7.0"},
      {"spread below 1 gains a 0", 0.05f, kSpreadPicture, "  +0.1"},
      {"negative spread that comes to zero keeps its sign", -0.04f, kSpreadPicture, "  -0.0"},
  };
  for (const PictureCase& c : cases) {
    const std::string got = FormatPicture(c.value, c.mask);
    EXPECT_EQ(got, c.text) << c.name;
    // Every named mask must give exactly its own width, whatever the value.
    EXPECT_EQ(got.size(), c.mask.size()) << c.name;
  }
}

// Integer amounts go through the whole-dollar mask. -32768 fills every place, sign and '$'
// included.
TEST(FormatPictureTest, WholeDollarsFromSixteenBitAmounts) {
  EXPECT_EQ(FormatPicture(123, kWholeDollarPicture), "   $123");
  EXPECT_EQ(FormatPicture(-50, kWholeDollarPicture), "   -$50");
  EXPECT_EQ(FormatPicture(-32768, kWholeDollarPicture), "-$32768");
}

// Rounding works on the digits as text and looks only at the third decimal. 0.006 goes up, but
// 0.0045 stays at 0.00. 12345678 is first taken as its seven-digit exponent text, 12345680. Digits
// that do not fit drop their high-order part behind '%', so 1234567 gives %34,567.00.
TEST(FormatPictureTest, RoundingCarryAndOverflow) {
  const PictureCase cases[] = {
      {"negative zero after rounding keeps its sign", -0.004f, kAmountPicture, "     -0.00"},
      {"carry into a new digit overflows", 999.96f, kSpreadPicture, "%000.0"},
      {"too many digits keep the low-order part", 1234567.0f, kAmountPicture, "%34,567.00"},
      {"half gains a 0 before the point", 0.5f, kAmountPicture, "      0.50"},
      {"rounded at two decimals", 12345.678f, kAmountPicture, " 12,345.68"},
      {"exponent form taken as its seven digits", 12345678.0f, kAmountPicture, "%45,680.00"},
      {"third decimal 6 rounds up", 0.006f, kAmountPicture, "      0.01"},
      {"only the third decimal is looked at", 0.0045f, kAmountPicture, "      0.00"},
      {"small value rounds to zero", 0.00096f, kAmountPicture, "      0.00"},
      {"carry through nines into the integer digits", 99.995f, kAmountPicture, "    100.00"},
      {"no point rounds at the units", 12.5f, kWholeDollarPicture, "    $13"},
      {"two commas give no grouping", 1234567.0f, "##,##,###.##", "  1234567.00"},
      {"star fill", 12.5f, "**#####.##", "*****12.50"},
      {"star fill with a dollar sign", -12.5f, "**$####.##", "***-$12.50"},
      {"dollar sign counts as a digit place for the 0", 0.5f, "$$.##", "$0.50"},
      {"no integer place, no 0", 0.5f, ".##", ".50"},
      {"the sign alone overflows", -123.0f, "###", "%23"},
  };
  for (const PictureCase& c : cases) {
    EXPECT_EQ(FormatPicture(c.value, c.mask), c.text) << c.name;
  }
}

// A value gives the same field whether it arrives in exponent or plain text. An absurd exponent
// gives either an overflow mark over zeros or plain zero.
TEST(FormatPictureTest, AValueGivesTheSameResultInEitherTextForm) {
  for (std::string_view mask : {kAmountPicture, kWinLossPicture, kSpreadPicture}) {
    EXPECT_EQ(FormatPictureText(" 1.234568E+07", mask), FormatPictureText(" 12345680", mask))
        << mask;
    EXPECT_EQ(FormatPictureText("-5E-03", mask), FormatPictureText("-.005", mask)) << mask;
  }
  // An exponent beyond any number's range still gives a marked field, not a flood of zeros.
  EXPECT_EQ(FormatPictureText(" 1E+99999999999", kAmountPicture), "%00,000.00");
  EXPECT_EQ(FormatPictureText(" 1E-99999999999", kAmountPicture), "      0.00");
}

// An unknown character or a second point makes the whole mask invalid. Every place then shows '%',
// and an empty mask gives an empty result.
TEST(FormatPictureTest, InvalidMasksKeepTheirWidth) {
  EXPECT_EQ(FormatPicture(1.0f, "##x#"), "%%%%");
  EXPECT_EQ(FormatPicture(1.0f, "#.#.#"), "%%%%%");
  EXPECT_EQ(FormatPicture(1.0f, ""), "");
}

// Decimal halves round up even where binary storage falls short, so 1.005 gives 1.01. Up to four
// characters too wide, the result is '%' followed by the full fixed text. Beyond that it falls
// back to exponent form.
TEST(FormatFixedTest, CalculatorMasks) {
  struct Case {
    const char* name;
    double value;
    std::string_view mask;
    const char* text;
  };
  const Case cases[] = {
      {"entry", 12.5, kCalculatorEntryPicture, "        12.50"},
      {"negative result below 1", -0.5, kCalculatorResultPicture, "         -0.50"},
      {"whole result", 42, kCalculatorResultPicture, "         42.00"},
      {"largest shown result fits", 99899998208.0, kCalculatorResultPicture, "99899998208.00"},
      {"decimal half rounds up", 0.125, "#.##", "0.13"},
      {"rounded on the decimal digits", 1.005, "#.##", "1.01"},
      {"one character too wide", 1e10, kCalculatorEntryPicture, "%10000000000.00"},
      {"four characters too wide", -99999999999999.0, kCalculatorResultPicture,
       "%-99999999999999.00"},
      {"more than four too wide goes to exponent form", -1e15, kCalculatorResultPicture, "%-1E+15"},
      {"no point", 7.5, "###", "  8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFixed(c.value, c.mask), c.text) << c.name;
  }
}

}  // namespace
}  // namespace gw
