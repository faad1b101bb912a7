#include "domain/calculator.h"

#include <array>
#include <cctype>

#include "domain/pictures.h"

namespace gw {

const std::string kCalculatorDivisionByZeroText = std::string(13, ' ') + static_cast<char>(236);

double CalculatorFieldValue(std::string_view fieldText) {
  double value = 0.0;
  double scale = 0.0;  // the weight of the next digit after the point; 0 before the point
  for (const char c : fieldText) {
    if (c == ' ') continue;
    if (c == '.') {
      if (scale != 0.0) break;
      scale = 0.1;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) break;
    if (scale == 0.0) {
      value = value * 10.0 + (c - '0');
    } else {
      value += (c - '0') * scale;
      scale /= 10.0;
    }
  }
  return value;
}

std::string CalculatorOperatorText(int ending) {
  switch (ending) {
    case kCalcAdd:
      return "+";
    case kCalcSubtract:
      return "-";
    case kCalcMultiply:
      return "*";
    case kCalcDivide:
      return "/";
    default:
      return "=";
  }
}

CalculatorStep Calculation::Enter(double value, int ending) {
  CalculatorStep step;
  step.entryText = FormatFixed(value, kCalculatorEntryPicture);
  const bool endKey = ending == kCalcEquals || ending == kCalcEnter;
  bool divisionByZero = false;
  if (first_) {
    // The first number starts the running result; even "=" or Enter only make "=" the operator
    // waiting for the next one.
    result_ = value;
    first_ = false;
  } else if (pending_ == "=") {
    // A calculation whose first number was ended by "=" is over: the next number is not used.
    step.ends = true;
  } else {
    if (pending_ == "+") {
      result_ += value;
    } else if (pending_ == "-") {
      result_ -= value;
    } else if (pending_ == "*") {
      result_ *= value;
    } else if (value == 0.0) {
      // The calculation goes on from 0.
      result_ = 0.0;
      divisionByZero = true;
    } else {
      result_ /= value;
    }
    step.ends = endKey;
  }
  if (result_ > kCalculatorResultLimit) {
    step.overLimit = true;
    step.resultText = std::string(kCalculatorOverLimitText);
  } else if (divisionByZero) {
    step.resultText = kCalculatorDivisionByZeroText;
  } else {
    step.resultText = FormatFixed(result_, kCalculatorResultPicture);
  }
  if (!step.ends) {
    pending_ = CalculatorOperatorText(ending);
    step.nextOperator = pending_;
  }
  return step;
}

int NoteFrequency(int note) {
  // C8 to B8.
  static constexpr std::array<int, 12> kTopOctave = {4186, 4435, 4699, 4978, 5274, 5588,
                                                     5920, 6272, 6645, 7040, 7459, 7902};
  if (note < 1 || note > 84) return 0;
  const int octavesBelow = 7 - (note - 1) / 12;
  return kTopOctave[static_cast<std::size_t>((note - 1) % 12)] >> octavesBelow;
}

}  // namespace gw
