/*
 * Tests the calendar window on a scripted console: each test sets today's date, queues keys and
 * runs ShowCalendar until the script runs dry, so the calendar is still open and its inside on
 * rows 5 to 14, columns 17 to 38, can be read. Highlighted finds the day cells shown in the
 * highlight attribute, which must hold today only while today's month is shown. A closing test
 * takes a snapshot of the cells first and checks that the screen and the cursor come back.
 */
#include "screens/calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "tui/screen.h"

namespace gw::test {
namespace {

class CalendarTest : public ConsoleTest {
 protected:
  CalendarTest() {
    FillScreen();
    // The cursor starts visible, so the closing test can see the calendar hide it.
    SetCursor(2, 3, true);
  }

  // Opens the calendar on `today` and runs the keys; the calendar stays open.
  void Open(CalendarDate today, const std::vector<std::string>& keys) {
    console.SetToday(today);
    console.Keys(keys);
    EXPECT_FALSE(Run([&] { ShowCalendar(colors); }));
  }

  // The month and the year on the title row.
  std::string Title() const { return console.Text(5, 19, 20); }
  // The window's inside, rows 5 to 14.
  std::vector<std::string> Inside() const {
    std::vector<std::string> rows;
    for (int r = 5; r <= 14; ++r) rows.push_back(console.Text(r, 17, 22));
    return rows;
  }
  // The cells of the weeks shown in the highlight.
  std::vector<std::string> Highlighted() const {
    // Each week row has seven three-cell days from column 17; a day counts as highlighted when its
    // middle cell carries the highlight attribute.
    std::vector<std::string> days;
    for (int r = 9; r <= 14; ++r) {
      for (int c = 17; c <= 35; c += 3) {
        if (console.Attr(r, c + 1) == colors.highlightAttr) days.push_back(console.Text(r, c, 3));
      }
    }
    return days;
  }

  ScreenColors colors = SchemeColors();
};

TEST_F(CalendarTest, January1994StartsOnSaturdayOverSixRows) {
  // January 1994's first day falls in the Saturday column, so its 31 days need six week rows.
  Open({1994, 1, 15}, {});
  const std::string rule(22, static_cast<char>(196));
  const std::vector<std::string> expected = {
      "   January    1994    ",  //
      rule,
      " Su Mo Tu We Th Fr Sa ",
      rule,
      "                    1 ",
      "  2  3  4  5  6  7  8 ",
      "  9 10 11 12 13 14 15 ",
      " 16 17 18 19 20 21 22 ",
      " 23 24 25 26 27 28 29 ",
      " 30 31                ",
  };
  EXPECT_EQ(Inside(), expected);
  EXPECT_EQ(console.Char(6, 16), 199);
  EXPECT_EQ(console.Char(8, 39), 182);
  // The empty cells before the 1st are drawn in the frame attribute, the column after the grid in
  // the text attribute.
  EXPECT_EQ(console.Attr(9, 17), colors.frameAttr);  // the cells before the 1st
  EXPECT_EQ(console.Attr(9, 36), colors.textAttr);
  EXPECT_EQ(console.Attr(5, 20), colors.textAttr);
  EXPECT_EQ(Highlighted(), std::vector<std::string>{" 15"});
}

TEST_F(CalendarTest, OpensOnTodaysMonthOfThisCentury) {
  // December 2026's first day falls in the third cell, so the 12th is the Saturday of the second
  // week row: its cell at column 35 is highlighted, the 11th's at column 32 is not.
  Open({2026, 12, 12}, {});
  EXPECT_EQ(Title(), " December   2026    ");
  EXPECT_EQ(console.Text(9, 17, 21), "        1  2  3  4  5");
  EXPECT_EQ(Highlighted(), std::vector<std::string>{" 12"});
  EXPECT_EQ(console.Attr(10, 35), colors.highlightAttr);
  EXPECT_EQ(console.Attr(10, 32), colors.textAttr);
}

TEST_F(CalendarTest, KeysMoveByMonthsAndYearsAndEnterComesBack) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::string title;
    bool todayShown;
  } cases[] = {
      {"Up from December", {kUp}, " January    1995    ", false},
      {"Down from January", {kUp, kDown}, " December   1994    ", true},
      {"Down", {kDown}, " November   1994    ", false},
      {"Left", {kLeft}, " December   1993    ", false},
      {"Right", {kRight}, " December   1995    ", false},
      {"a year and back", {kRight, kLeft}, " December   1994    ", true},
      {"Enter comes back to today", {kUp, kUp, kLeft, kEnter}, " December   1994    ", true},
      {"other keys show the month again",
       {kDown, kPgUp, kHome, "x"},
       " November   1994    ",
       false},
  };
  // Up moves a month forward, Down a month back, Right and Left a year; today is highlighted only
  // when December 1994 is shown again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open({1994, 12, 10}, c.keys);
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(Highlighted(),
              c.todayShown ? std::vector<std::string>{" 10"} : std::vector<std::string>{});
  }
}

TEST_F(CalendarTest, AShortMonthLeavesTheLastRowsBlank) {
  // January 2026 takes five rows; February 2026 starts on a Sunday and fills four.
  Open({2026, 1, 20}, {kUp});
  const std::vector<std::string> inside = Inside();
  EXPECT_EQ(inside[0], "   February   2026    ");
  EXPECT_EQ(inside[4], "  1  2  3  4  5  6  7 ");
  EXPECT_EQ(inside[7], " 22 23 24 25 26 27 28 ");
  EXPECT_EQ(inside[8], std::string(22, ' '));
  EXPECT_EQ(inside[9], std::string(22, ' '));
  EXPECT_EQ(console.Attr(13, 20), colors.textAttr);
  EXPECT_EQ(Highlighted(), std::vector<std::string>{});
}

TEST_F(CalendarTest, EscAndTheRightButtonCloseAndHideTheCursor) {
  const auto before = console.Cells();
  MouseReset();
  console.SetToday({1994, 9, 1});
  // The first round closes on Esc after Up, the second on a press and release of the right button
  // after Down.
  console.Keys({kUp, kEsc});
  console.Key(kDown)
      .MousePress(10, 20, MouseButton::kRight)
      .Wait(1)
      .MouseRelease(10, 20, MouseButton::kRight);
  for (int round = 0; round < 2; ++round) {
    // The cursor is made visible again before each round, so each round shows its own closing
    // hiding it.
    SetCursor(2, 3, true);
    EXPECT_FALSE(Run([&] { ShowCalendar(colors); }));
    EXPECT_EQ(console.Cells(), before) << round;
    EXPECT_EQ(CursorRow(), 2);
    EXPECT_EQ(CursorColumn(), 3);
    EXPECT_FALSE(CursorVisible());
  }
  EXPECT_TRUE(console.ScriptDone());
}

}  // namespace
}  // namespace gw::test
