// Number pictures: masks such as "+$$######,.##" that fix a number's width, decimals, sign,
// dollar sign and thousands commas, so that columns of money and spreads line up. A number too
// wide for its field is marked with "%" rather than allowed to shift the columns.
#pragma once

#include <string>
#include <string_view>

namespace gw {

// The masks the program uses.
inline constexpr std::string_view kAmountPicture = "######,.##";
inline constexpr std::string_view kWinLossPicture = "+$$######,.##";
inline constexpr std::string_view kMoneyTotalPicture = "$$######,.##";
inline constexpr std::string_view kWholeDollarPicture = "$$#####";
inline constexpr std::string_view kSpreadPicture = "+###.#";
inline constexpr std::string_view kCalculatorEntryPicture = "##########.##";
inline constexpr std::string_view kCalculatorResultPicture = "###########.##";

// The number through the mask; the result is exactly as long as the mask. The mask may hold "+"
// (first), "$$" or "**" (optionally followed by "$"), then "#", "," and at most one ".". The
// number is taken in the form of its shortest decimal text and rounded half up at the mask's
// decimals, on the digits of that text. A mask holding anything else gives "%" in every place.
std::string FormatPicture(float value, std::string_view mask);
std::string FormatPicture(double value, std::string_view mask);  // taken as single precision
std::string FormatPicture(int value, std::string_view mask);     // a whole number of dollars
// The same on a number already written as its decimal text (plain or exponent form).
std::string FormatPictureText(std::string_view numberText, std::string_view mask);

// A plain mask of "#" and at most one ".": the number rounded to the mask's decimals and
// right-aligned, "-" left of its first digit, a 0 before the point below 1. A number that does
// not fit is written whole after a "%" (in exponent form when it would need more than four
// characters beyond the mask), so the result is then longer than the mask.
std::string FormatFixed(double value, std::string_view mask);

}  // namespace gw
