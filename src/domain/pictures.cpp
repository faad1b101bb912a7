#include "domain/pictures.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "domain/numbers.h"

namespace gw {

namespace {

// A number as the digits of its decimal text: the sign, the digits before the point (no leading
// zeros, so zero has none) and the digits after it.
struct DecimalNumber {
  bool negative = false;
  std::string integerDigits;
  std::string decimalDigits;
};

// No text the program writes has an exponent beyond the range of a double; a wilder one is held
// there rather than spelt out in millions of zeros.
constexpr int kLargestExponent = 400;

int ReadExponent(std::string_view text) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  int exponent = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    exponent = std::min(exponent * 10 + (text[i] - '0'), kLargestExponent);
  }
  return negative ? -exponent : exponent;
}

DecimalNumber ParseNumberText(std::string_view text) {
  DecimalNumber number;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number.negative = text[i++] == '-';
  std::string digits;
  int point = -1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
    } else if (c == '.' && point < 0) {
      point = static_cast<int>(digits.size());
    } else {
      break;
    }
  }
  if (point < 0) point = static_cast<int>(digits.size());
  if (i < text.size() && std::strchr("EeDd", text[i]) != nullptr)
    point += ReadExponent(text.substr(i + 1));
  // The exponent only moves the point: zeros go after the digits or before them.
  if (point <= 0) {
    number.decimalDigits = std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (point >= static_cast<int>(digits.size())) {
    number.integerDigits = digits + std::string(point - digits.size(), '0');
  } else {
    number.integerDigits = digits.substr(0, static_cast<std::size_t>(point));
    number.decimalDigits = digits.substr(static_cast<std::size_t>(point));
  }
  const std::size_t firstDigit = number.integerDigits.find_first_not_of('0');
  number.integerDigits.erase(0, std::min(firstDigit, number.integerDigits.size()));
  return number;
}

// Rounds to `decimals` places by the first dropped decimal alone: 5 or more carries one unit
// into the last kept place, through nines and, past the leftmost digit, into a new digit 1.
// Fewer decimals are padded with zeros. The sign is kept even when the number comes to zero.
void RoundHalfUp(DecimalNumber& number, int decimals) {
  const auto kept = static_cast<std::size_t>(decimals);
  if (number.decimalDigits.size() <= kept) {
    number.decimalDigits.resize(kept, '0');
    return;
  }
  const bool up = number.decimalDigits[kept] >= '5';
  number.decimalDigits.resize(kept);
  if (!up) return;
  std::string all = number.integerDigits + number.decimalDigits;
  std::size_t i = all.size();
  while (i > 0 && all[i - 1] == '9') all[--i] = '0';
  if (i == 0) {
    all.insert(all.begin(), '1');
  } else {
    ++all[i - 1];
  }
  number.integerDigits = all.substr(0, all.size() - kept);
  number.decimalDigits = all.substr(all.size() - kept);
}

struct PictureMask {
  bool valid = true;
  bool alwaysSign = false;
  bool dollar = false;
  char fill = ' ';
  int integerPositions = 0;  // "#" and "," before the point, "$$" as one, "**" as two
  int commas = 0;
  bool point = false;
  int decimals = 0;
};

PictureMask ReadMask(std::string_view mask) {
  PictureMask m;
  std::size_t i = 0;
  if (i < mask.size() && mask[i] == '+') {
    m.alwaysSign = true;
    ++i;
  }
  if (mask.substr(i, 2) == "$$") {
    m.dollar = true;
    m.integerPositions = 1;
    i += 2;
  } else if (mask.substr(i, 2) == "**") {
    m.fill = '*';
    m.integerPositions = 2;
    i += 2;
    if (i < mask.size() && mask[i] == '$') {
      m.dollar = true;
      ++i;
    }
  }
  for (; i < mask.size(); ++i) {
    switch (mask[i]) {
      case '#':
        (m.point ? m.decimals : m.integerPositions) += 1;
        break;
      case ',':
        ++m.commas;
        ++m.integerPositions;
        break;
      case '.':
        if (m.point) m.valid = false;
        m.point = true;
        break;
      default:
        m.valid = false;
    }
  }
  if (mask.empty()) m.valid = false;
  return m;
}

// The field, filled from its right end. Once every place is taken, the next character due puts
// "%" in the leftmost place and that character and every later one are dropped.
class FieldFromRight {
 public:
  explicit FieldFromRight(std::size_t width) : width_(width) { reversed_.reserve(width); }
  void Put(char c) {
    if (overflow_) return;
    if (reversed_.size() < width_) {
      reversed_ += c;
    } else {
      overflow_ = true;
      if (width_ > 0) reversed_.back() = '%';
    }
  }
  std::string Finish(char fill) {
    if (!overflow_) reversed_.append(width_ - reversed_.size(), fill);
    return std::string(reversed_.rbegin(), reversed_.rend());
  }

 private:
  std::size_t width_;
  bool overflow_ = false;
  std::string reversed_;
};

}  // namespace

std::string FormatPictureText(std::string_view numberText, std::string_view mask) {
  const PictureMask m = ReadMask(mask);
  if (!m.valid) return std::string(mask.size(), '%');
  DecimalNumber number = ParseNumberText(numberText);
  RoundHalfUp(number, m.decimals);

  FieldFromRight field(mask.size());
  for (auto d = number.decimalDigits.rbegin(); d != number.decimalDigits.rend(); ++d) field.Put(*d);
  if (m.point) field.Put('.');
  const bool grouping = m.commas == 1;
  const std::string& digits = number.integerDigits;
  for (std::size_t k = 0; k < digits.size(); ++k) {
    if (grouping && k > 0 && k % 3 == 0) field.Put(',');
    field.Put(digits[digits.size() - 1 - k]);
  }
  if (digits.empty() && m.integerPositions > 0) field.Put('0');
  if (m.dollar) field.Put('$');
  if (number.negative) {
    field.Put('-');
  } else if (m.alwaysSign) {
    field.Put('+');
  }
  return field.Finish(m.fill);
}

std::string FormatPicture(float value, std::string_view mask) {
  return FormatPictureText(DecimalText(value), mask);
}

std::string FormatPicture(double value, std::string_view mask) {
  return FormatPicture(static_cast<float>(value), mask);
}

std::string FormatPicture(int value, std::string_view mask) {
  return FormatPictureText(IntegerText(value), mask);
}

std::string FormatFixed(double value, std::string_view mask) {
  const std::size_t point = mask.find('.');
  const int decimals =
      point == std::string_view::npos ? 0 : static_cast<int>(mask.size() - point - 1);
  DecimalNumber number = ParseNumberText(DecimalText(value));
  RoundHalfUp(number, decimals);
  std::string text = number.negative ? "-" : "";
  text += number.integerDigits.empty() ? "0" : number.integerDigits;
  if (point != std::string_view::npos) text += '.' + number.decimalDigits;
  if (text.size() <= mask.size()) return RightAligned(text, static_cast<int>(mask.size()));
  constexpr std::size_t kMostExtra = 4;
  if (text.size() - mask.size() > kMostExtra) {
    std::string exponent = ExponentText(value, kDoubleDigits);
    if (exponent.front() == ' ') exponent.erase(exponent.begin());
    return '%' + exponent;
  }
  return '%' + text;
}

}  // namespace gw
