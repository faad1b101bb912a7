/*
 * Tests the number entry field by feeding scripted keys to a console and then checking the cells
 * the field left, the value and outcome it returned, any alert tunes, the fence posts either side
 * of it, and the cursor. The NumberFieldScreen fixture draws the blank field, then Read runs
 * ReadNumberField until Enter or Esc or until the script runs out. A table of cases drives one
 * parameterised test. Separate tests cover colours, the exact alert notes and how a global key
 * handler is called before the field sees each key.
 */
#include "tui/number_field.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "test_support.h"
#include "tui/screen.h"

namespace gw::test {
namespace {

constexpr int kRow = 12, kCol = 30;
constexpr NumberMode kWhole = NumberMode::kWholeSigned;
constexpr NumberMode kHalf = NumberMode::kHalfSigned;
constexpr NumberMode kUnsigned = NumberMode::kWholeUnsigned;
constexpr NumberOutcome kEntered = NumberOutcome::kEntered;
constexpr NumberOutcome kEmpty = NumberOutcome::kEmpty;
constexpr NumberOutcome kCancelled = NumberOutcome::kCancelled;
// The F5 key as an extended key code; it is not served by the global handler in the tests below,
// so it reaches the field.
const std::string kF5 = ExtendedKey(63);

// The field's cells start blank in another colour, between two fence posts that must survive.
class NumberFieldScreen : public ConsoleTest {
 protected:
  // Call before Read: the fence posts at kCol - 1 and kCol + width let tests prove the field
  // writes only its own cells.
  void Prepare(int width) {
    PutTextAt("|", kRow, kCol - 1, colors.textAttr);
    PutTextAt(std::string(static_cast<std::size_t>(width), ' '), kRow, kCol, colors.textAttr);
    PutTextAt("|", kRow, kCol + width, colors.textAttr);
    SetCursor(kRow, kCol, false);
  }
  // Runs the field over the script; false when the script ran dry before Enter or Esc.
  bool Read(int width, NumberMode mode) {
    // Stays false if Run stops because the script ran dry, since the assignment after
    // ReadNumberField is then never reached.
    bool returned = false;
    Run([&] {
      entry = ReadNumberField(width, mode, colors);
      returned = true;
    });
    return returned;
  }
  std::string Shown(int width) const { return console.Text(kRow, kCol, width); }
  // Each alert is four tones, so 8 recorded tones count as 2 tunes.
  int Tunes() const { return static_cast<int>(console.Tones().size()) / 4; }

  ScreenColors colors = SchemeColors();
  // No case expects 42, so a field that never returned fails the value check.
  NumberEntry entry{kEntered, 42.0f};  // not read yet
};

struct Case {
  const char* name;
  int width;
  NumberMode mode;
  std::vector<std::string> keys;  // the last one ends the field
  std::string shown;              // the field's cells at the end
  float value;                    // 0 when cancelled: nothing typed is taken
  NumberOutcome outcome;
  // How many four-note alerts the keys should cause.
  int tunes;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

std::vector<std::string> Keys(std::initializer_list<std::string> keys) {
  return keys;
}
// One key per character, then `last`.
std::vector<std::string> Typed(const std::string& chars, const std::string& last) {
  std::vector<std::string> keys;
  // Each character becomes its own one-character key, so "\b" is sent as Backspace.
  for (char c : chars) keys.emplace_back(1, c);
  keys.push_back(last);
  return keys;
}

// Digits fill from the right. For example, in FieldStartsOverAfterTune "123" fills width 3, the
// "4" overflows, plays one tune and blanks the field, and the "5" then shows as "  5" and reads 5.
const Case kCases[] = {
    {"ThreeDigitsFillWidthThree", 3, kWhole, Typed("123", kEnter), "123", 123, kEntered, 0},
    {"FourthDigitPlaysTuneAndClears", 3, kWhole, Typed("1234", kEnter), "   ", 0, kEmpty, 1},
    {"FieldStartsOverAfterTune", 3, kWhole, Typed("12345", kEnter), "  5", 5, kEntered, 1},
    {"AnyKeyOnAFullFieldStartsOver", 3, kWhole, Typed("123a", kEnter), "   ", 0, kEmpty, 1},
    {"BackspaceOnAFullFieldIsNoOverflow", 3, kWhole, Typed("123\b4", kEnter), "124", 124, kEntered,
     0},
    {"BackspaceShiftsRight", 3, kWhole, Typed("12\b", kEnter), "  1", 1, kEntered, 0},
    {"BackspaceOnEmptyDoesNothing", 3, kWhole, Typed("\b\b4", kEnter), "  4", 4, kEntered, 0},
    {"SevenThenPointIsSevenAndAHalf", 5, kHalf, Typed("7.", kEnter), "  7.5", 7.5f, kEntered, 0},
    {"DigitAfterHalfStartsOver", 5, kHalf, Typed("7.1", kEnter), "     ", 0, kEmpty, 1},
    {"BackspaceRemovesTheWholeHalf", 5, kHalf, Typed("7.\b", kEnter), "    7", 7, kEntered, 0},
    {"DigitsAfterRemovedHalfKeepTheSeven", 5, kHalf, Typed("7.\b1234", kEnter), "71234", 71234,
     kEntered, 0},
    {"FieldFullAfterRemovedHalf", 5, kHalf, Typed("7.\b12345", kEnter), "     ", 0, kEmpty, 1},
    {"NoMinusInFrontOfKeptDigit", 5, kHalf, Typed("7.\b-", kEnter), "    7", 7, kEntered, 0},
    {"SecondHalfAfterRemovedHalf", 5, kHalf, Typed("7.\b.", kEnter), "  7.5", 7.5f, kEntered, 0},
    {"PointFirstIsOneHalf", 5, kHalf, Typed(".", kEnter), "   .5", 0.5f, kEntered, 0},
    {"NegativeHalfSpread", 5, kHalf, Typed("-3.", kEnter), " -3.5", -3.5f, kEntered, 0},
    {"NoPointInTheLastCellButOne", 5, kHalf, Typed("1234.", kEnter), " 1234", 1234, kEntered, 0},
    {"PointFirstOnWidthTwo", 2, kHalf, Typed(".", kEnter), ".5", 0.5f, kEntered, 0},
    {"NoPointAfterADigitOnWidthTwo", 2, kHalf, Typed("1.", kEnter), " 1", 1, kEntered, 0},
    {"PointIgnoredForWholeNumbers", 3, kWhole, Typed("1.2", kEnter), " 12", 12, kEntered, 0},
    {"MinusOnlyInFront", 3, kWhole, Typed("1-2", kEnter), " 12", 12, kEntered, 0},
    {"LeadingMinus", 3, kWhole, Typed("-12", kEnter), "-12", -12, kEntered, 0},
    {"LoneMinusReadsZero", 3, kWhole, Typed("-", kEnter), "  -", 0, kEntered, 0},
    {"UnsignedIgnoresMinus", 3, kUnsigned, Typed("-12", kEnter), " 12", 12, kEntered, 0},
    {"UnsignedIgnoresMinusAndPoint", 5, kUnsigned, Typed("-1.5", kEnter), "   15", 15, kEntered, 0},
    {"LettersAndExtendedKeysIgnored", 3, kWhole, Keys({"a", kLeft, "5", kDel, " ", kEnter}), "  5",
     5, kEntered, 0},
    {"EscTakesNothing", 5, kHalf, Typed("12", kEsc), "   12", 0, kCancelled, 0},
    {"EscOnAFullFieldTakesNothing", 3, kWhole, Typed("123", kEsc), "123", 0, kCancelled, 0},
    {"EnterOnAFullFieldIsNoOverflow", 5, kUnsigned, Typed("32750", kEnter), "32750", 32750,
     kEntered, 0},
};

// Combines the drawn-field fixture with the Case parameter.
class NumberFieldCases : public NumberFieldScreen, public ::testing::WithParamInterface<Case> {};

TEST_P(NumberFieldCases, EndsWithTheFieldShownAndRead) {
  const Case& c = GetParam();
  Prepare(c.width);
  console.Keys(c.keys);
  // ASSERT stops the case here if the script ran dry, because the later checks only mean something
  // once the field has returned.
  ASSERT_TRUE(Read(c.width, c.mode));
  EXPECT_EQ(Shown(c.width), c.shown);
  EXPECT_EQ(entry.value, c.value);
  EXPECT_EQ(entry.outcome, c.outcome);
  EXPECT_EQ(Tunes(), c.tunes);
  // The fence posts must be intact, so the field drew no wider than its width.
  EXPECT_EQ(console.Text(kRow, kCol - 1, 1), "|");
  EXPECT_EQ(console.Text(kRow, kCol + c.width, 1), "|");
  // Whatever was typed, the cursor ends at the field's first cell.
  EXPECT_EQ(CursorRow(), kRow);
  EXPECT_EQ(CursorColumn(), kCol);
}

// Each test is named after Case::name, so names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Keys, NumberFieldCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

// Left is ignored, so Enter arrives with nothing typed.
TEST_F(NumberFieldScreen, EnterOnAnUntouchedFieldDrawsNothing) {
  Prepare(3);
  console.Keys({kLeft, kEnter});
  ASSERT_TRUE(Read(3, kWhole));
  EXPECT_EQ(entry.outcome, kEmpty);
  EXPECT_EQ(entry.value, 0);
  // The cells keep their starting colour, so an untouched field was never redrawn.
  for (int col = kCol; col < kCol + 3; ++col) EXPECT_EQ(console.Attr(kRow, col), colors.textAttr);
}

TEST_F(NumberFieldScreen, DrawsInTheFrameColourAfterEachKey) {
  Prepare(5);
  console.Type("7");
  console.Type(".");
  console.Key(kBackspace);
  console.Type("1");
  // No Enter: the script runs dry with the field open, as the user sees it.
  ASSERT_FALSE(Read(5, kHalf));
  EXPECT_EQ(Shown(5), "   71");
  // "7", ".", Backspace, "1" leaves "71", and every key redraws the whole field in the frame
  // colour.
  for (int col = kCol; col < kCol + 5; ++col) EXPECT_EQ(console.Attr(kRow, col), colors.frameAttr);
  EXPECT_EQ(console.Tones().size(), 0u);
}

TEST_F(NumberFieldScreen, AlertTuneIsTheFourNotes) {
  Prepare(2);
  console.Type("123");
  console.Key(kEnter);
  ASSERT_TRUE(Read(2, kWhole));
  // One overflow, on the third digit at width 2, gives exactly these four tone pairs in this
  // order.
  const std::vector<std::pair<int, int>> tune = {{659, 1}, {523, 1}, {659, 1}, {523, 1}};
  EXPECT_EQ(console.Tones(), tune);
  EXPECT_EQ(Shown(2), "  ");
}

TEST_F(NumberFieldScreen, GlobalKeysAreServedAndDropped) {
  std::vector<std::string> served;
  // Clearing the key marks it as served, and the field then treats it as no key at all.
  SetGlobalKeyHandler([&served](std::string& k) {
    if (k == kF1 || k == kF10) {
      served.push_back(k);
      k.clear();
    }
  });
  Prepare(3);
  // F1 and F10 on a full field: served, so no tune and the field stays.
  console.Keys({"1", kF1, "2", "3", kF10, kF1, kF5, kEnter});
  ASSERT_TRUE(Read(3, kWhole));
  EXPECT_EQ(served, Keys({kF1, kF10, kF1}));
  // F5 is no global key: it reaches the full field and starts it over.
  EXPECT_EQ(Tunes(), 1);
  EXPECT_EQ(entry.outcome, kEmpty);

  // The console's tones carry over from the first read, so a count of 1 afterwards means this read
  // played no tune.
  served.clear();
  console.Keys({"1", "2", kF1, kF10, kEnter});
  ASSERT_TRUE(Read(3, kWhole));
  EXPECT_EQ(served, Keys({kF1, kF10}));
  EXPECT_EQ(entry.value, 12);
  EXPECT_EQ(Tunes(), 1);
}

TEST_F(NumberFieldScreen, GlobalHandlerSeesEveryKey) {
  std::vector<std::string> seen;
  SetGlobalKeyHandler([&seen](std::string& k) {
    // Records every non-empty key without serving it, so the field still acts on "4", Backspace
    // and Esc.
    if (!k.empty()) seen.push_back(k);
  });
  Prepare(3);
  console.Keys({"4", kBackspace, kEsc});
  ASSERT_TRUE(Read(3, kWhole));
  EXPECT_EQ(seen, Keys({"4", kBackspace, kEsc}));
}

}  // namespace
}  // namespace gw::test
