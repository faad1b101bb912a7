// The adding machine's arithmetic and tape texts: numbers are taken strictly left to right in
// double precision, each one applying the operator typed after the number before it. Nothing
// here draws; the calculator screen lays the texts out as a paper tape.
#pragma once

#include <string>
#include <string_view>

namespace gw {

// How a number's entry ended: an operator key, Enter or Esc.
enum CalculatorEnding : int {
  kCalcAdd = 1,
  kCalcSubtract = 2,
  kCalcMultiply = 3,
  kCalcDivide = 4,
  kCalcEquals = 5,
  kCalcEnter = 13,
  kCalcEsc = 27,
};

// The largest number the field accepts, and the largest result the tape shows.
constexpr double kCalculatorEntryLimit = 10'000'000'000.0;
constexpr double kCalculatorResultLimit = 99'899'998'208.0;

// Shown in place of a result over the limit, and of the result of a division by zero.
inline constexpr std::string_view kCalculatorOverLimitText = "%%%%%%%%%%%%%%";
extern const std::string kCalculatorDivisionByZeroText;  // 13 blanks and the infinity sign

// The field's text as a number: blanks are ignored, and the digits are read up to the second
// point or anything else that is not a digit (an empty field is 0).
double CalculatorFieldValue(std::string_view fieldText);

// "+", "-", "*", "/" for the four operators, "=" for "=" and Enter.
std::string CalculatorOperatorText(int ending);

// What one number of the tape shows.
struct CalculatorStep {
  std::string entryText;     // the number as keyed, through the entry picture
  std::string resultText;    // the running result, the division-by-zero text or the over-limit text
  bool overLimit = false;    // the result is too large to show: the error sound goes with it
  bool ends = false;         // the calculation is over
  std::string nextOperator;  // the operator waiting for the next number ("" when it ends)
};

// One calculation, from its first number to the "=" or Enter that ends it.
class Calculation {
 public:
  // Takes a number and the key that ended it (an operator, "=" or Enter).
  CalculatorStep Enter(double value, int ending);
  bool First() const { return first_; }
  double Result() const { return result_; }

 private:
  bool first_ = true;
  double result_ = 0.0;
  std::string pending_;  // the operator typed after the number before
};

// The frequency of note n (1-84) of the music player's scale: the top octave's equal-tempered
// frequency in whole hertz, halved once for every octave below it.
int NoteFrequency(int note);

}  // namespace gw
