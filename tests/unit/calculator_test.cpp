/*
 * Checks two calculator helpers: CalculatorFieldValue, which reads a fixed-width field as a
 * number, ignoring blanks and stopping at a second point, and NoteFrequency, whose results are
 * pinned for a few inputs, with 0 giving 0.
 */
#include "domain/calculator.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

TEST(CalculatorField, ReadsTheDigitsUpToTheSecondPointWithBlanksIgnored) {
  struct Case {
    const char* field;
    double value;
  } cases[] = {
      {"             ", 0.0},
      {"42           ", 42.0},
      {"1 2 3        ", 123.0},
      {"  .5         ", 0.5},
      {"1.2.3        ", 1.2},
      {"12.         ", 12.0},
      {"9999999999999", 9999999999999.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(CalculatorFieldValue(c.field), c.value) << c.field;
}

TEST(CalculatorField, TheErrorNotesAreDSharpAndB) {
  EXPECT_EQ(NoteFrequency(40), 311);
  EXPECT_EQ(NoteFrequency(36), 246);
  EXPECT_EQ(NoteFrequency(49), 523);  // the C above middle C
  EXPECT_EQ(NoteFrequency(84), 3951);
  EXPECT_EQ(NoteFrequency(0), 0);
}

}  // namespace
}  // namespace gw::test
