// The calculator and the calendar of the Misc menu in a real terminal, on the demo season.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "demo_session.h"
#include "domain/calendar_math.h"
#include "test_support.h"

namespace gw::test {
namespace {

// Each test gets its own temporary directory holding a freshly built demo season, so nothing one
// test saves carries into another.
class MiscE2eTest : public ::testing::Test {
 protected:
  // The tmux check comes first, so the demo season is built only where a test can run.
  void SetUp() override {
    GW_SKIP_WITHOUT_TMUX();
    ASSERT_TRUE(BuildDemoSeason(dir.Path()));
  }

  TempDir dir;
};

TEST_F(MiscE2eTest, CalculatorSumAndCalendarOnTodaysMonth) {
  DemoSession t(dir.Path());
  ASSERT_TRUE(t.EndWelcome());

  // Misc, "Calculator": 12 + 30 and Enter.
  t.SendKeys({"Right", "Right", "Right", "Right", "Right"});
  // Five Rights from "F1=Help" pass Data, Prediction, Reports and Settings to Misc, whose box
  // shows "Calculator" on row 3.
  ASSERT_TRUE(t.WaitUntil([&] { return t.Row(3).find("Calculator") != std::string::npos; }))
      << t.Screen();
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("╡ Calculator ╞")) << t.Screen();
  t.SendText("12+30");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("(A)nother Calc")) << t.Screen();
  // The calculator shows each operand and the result with two decimals: 12 + 30 gives 42.00.
  EXPECT_NE(t.Row(6).find("║            12.00   ║"), std::string::npos) << t.Screen();
  EXPECT_NE(t.Row(7).find("║  +         30.00"), std::string::npos) << t.Screen();
  EXPECT_NE(t.Row(8).find("║  =         42.00"), std::string::npos) << t.Screen();
  t.SendKeys({"Escape"});
  ASSERT_TRUE(t.WaitUntil([&] { return t.Screen().find("Calculator ╞") == std::string::npos; }))
      << t.Screen();

  // "Calendar", the next entry: today's month, today highlighted.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so tm_mon 0 becomes month 1.
  const int year = local.tm_year + 1900, month = local.tm_mon + 1, day = local.tm_mday;
  t.SendKeys({"Down", "Enter"});
  const std::string title = CalendarTitle({month, year});
  ASSERT_TRUE(t.WaitForText(title)) << title << "\n" << t.Screen();
  EXPECT_NE(t.Row(7).find(" Su Mo Tu We Th Fr Sa"), std::string::npos) << t.Screen();
  // Days fill a seven-column grid after the month's first-weekday offset: an offset of 3 and day
  // 10 give cell 12, so row 9 + 1 = 10 and column 18 + 3 * 5 = 33.
  const int cell = FirstWeekday(month, year) + day - 1;
  const int row = 9 + cell / 7, col = 18 + 3 * (cell % 7);  // the day's first digit
  // Another day of the same month, 2 when today is the 1st, gives a plain cell to compare colours
  // against.
  const int other = day == 1 ? 2 : 1;
  const int otherCell = FirstWeekday(month, year) + other - 1;
  const auto today = t.Cell(row, col + 1);
  const auto plain = t.Cell(9 + otherCell / 7, 19 + 3 * (otherCell % 7));
  EXPECT_EQ(today.text, std::to_string(day % 10)) << t.Screen();
  // Today counts as highlighted if its foreground, background or reverse attribute differs from
  // the plain day's.
  EXPECT_TRUE(today.bg != plain.bg || today.fg != plain.fg || today.reverse != plain.reverse)
      << t.Screen();
  // Up closes the calendar, and Enter then opens it again on the same title.
  t.SendKeys({"Up"});
  EXPECT_TRUE(t.WaitUntil([&] { return t.Screen().find(title) == std::string::npos; }))
      << t.Screen();
  t.SendKeys({"Enter"});
  EXPECT_TRUE(t.WaitForText(title)) << t.Screen();
  t.SendKeys({"Escape"});
  EXPECT_TRUE(t.WaitUntil([&] { return t.Screen().find("Su Mo Tu") == std::string::npos; }))
      << t.Screen();
}

}  // namespace
}  // namespace gw::test
