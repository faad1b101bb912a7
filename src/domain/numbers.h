// How the program writes a number when no picture is named, and how it turns a real into an
// integer. Reals shown to the user are single precision unless a screen says otherwise.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace gw {

// Significant digits of the shortest decimal text.
constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 16;

// The shortest decimal text of a single-precision value: at most 7 significant digits, trailing
// zeros dropped, a leading space when not negative ("-" when negative), no 0 before the point
// below 1 (" .5"), and the exponent form with a sign and at least two exponent digits
// (" 1.234568E+07", " 1E-08") once the plain form would need more than 7 digit positions.
std::string DecimalText(float value);
// The same with 16 significant digits, for double-precision values.
std::string DecimalText(double value);
// An integer: all its digits, a leading space when not negative.
std::string IntegerText(long long value);
template <std::integral T>
std::string DecimalText(T value) {
  return IntegerText(static_cast<long long>(value));
}

// The exponent form of a value with `digits` significant digits, whatever its size.
std::string ExponentText(double value, int digits);

// To the nearest integer, an exact half going to the even neighbour (2.5 gives 2, 3.5 gives 4).
double RoundHalfEven(double value);
// RoundHalfEven as an int, held at the ends of the int range (and 0 for a value that is no
// number), so that no value of a data file can make the conversion undefined.
int RoundToInt(double value);

// The text preceded by spaces to `width` characters (a longer text is returned whole).
std::string RightAligned(std::string_view text, int width);

}  // namespace gw
