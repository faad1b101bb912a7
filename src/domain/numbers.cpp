#include "domain/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace gw {

namespace {

// The magnitude rounded to `digits` significant digits: the digits without trailing zeros and
// the decimal exponent of the first one (value = d1.d2d3... x 10^exponent).
struct Significant {
  std::string digits;
  int exponent = 0;
};

Significant SignificantDigits(double magnitude, int digits) {
  // printf rounds the exact binary value correctly, so the text is the nearest decimal.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, magnitude);
  Significant s;
  const char* p = buffer;
  for (; *p != 'e' && *p != '\0'; ++p) {
    if (*p != '.') s.digits += *p;
  }
  if (*p == 'e') s.exponent = std::atoi(p + 1);
  while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
  return s;
}

std::string ExponentForm(const Significant& s) {
  std::string text(1, s.digits[0]);
  if (s.digits.size() > 1) text += '.' + s.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%02d", s.exponent < 0 ? '-' : '+',
                std::abs(s.exponent));
  return text + exponent;
}

std::string SignOf(double value) {
  return value < 0 ? "-" : " ";
}

// Non-numbers never come from the program's own figures; they still get a text, not a crash.
std::string NonFiniteText(double value) {
  if (std::isnan(value)) return " NaN";
  return value < 0 ? "-Inf" : " Inf";
}

std::string Shortest(double value, int precision) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0) return " 0";
  const Significant s = SignificantDigits(std::fabs(value), precision);
  const int count = static_cast<int>(s.digits.size());
  const int e = s.exponent;
  // The plain form is used while it needs no more digit positions than the precision holds
  // (leading zeros after the point count): 1E-07 reads .0000001, 1E-08 stays in exponent form.
  const bool plain = e >= 0 ? e < precision : (-e - 1) + count <= precision;
  std::string text = SignOf(value);
  if (!plain) return text + ExponentForm(s);
  if (e >= 0) {
    const std::size_t integerDigits = static_cast<std::size_t>(e) + 1;
    if (s.digits.size() <= integerDigits) {
      text += s.digits + std::string(integerDigits - s.digits.size(), '0');
    } else {
      text += s.digits.substr(0, integerDigits) + '.' + s.digits.substr(integerDigits);
    }
    return text;
  }
  return text + '.' + std::string(static_cast<std::size_t>(-e - 1), '0') + s.digits;
}

}  // namespace

std::string DecimalText(float value) {
  return Shortest(static_cast<double>(value), kSingleDigits);
}

std::string DecimalText(double value) {
  return Shortest(value, kDoubleDigits);
}

std::string IntegerText(long long value) {
  std::string text = std::to_string(value);
  if (value >= 0) text.insert(text.begin(), ' ');
  return text;
}

std::string ExponentText(double value, int digits) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0) return " 0E+00";
  return SignOf(value) + ExponentForm(SignificantDigits(std::fabs(value), digits));
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction > 0.5) return below + 1;
  if (fraction < 0.5) return below;
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

int RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  const double r = RoundHalfEven(value);
  if (r >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (r <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(r);
}

std::string RightAligned(std::string_view text, int width) {
  std::string out;
  if (static_cast<int>(text.size()) < width) {
    out.assign(static_cast<std::size_t>(width) - text.size(), ' ');
  }
  out += text;
  return out;
}

}  // namespace gw
