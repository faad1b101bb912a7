/*
 * Tests the calendar arithmetic: month lengths, the weekday of each month's first day, the six-row
 * grid of day numbers built from those two, stepping by month and year, and the title row. Most
 * cases are fixed dates. The continuity test sweeps 1700 to 2300 and requires each month to start
 * where the one before it ended, which holds the weekday and day-count functions to each other far
 * outside the usual years.
 */
#include "domain/calendar_math.h"

#include <gtest/gtest.h>

#include <string>

namespace gw::test {
namespace {

// Names a month in failure messages, such as 9/1994.
std::string Label(int month, int year) {
  return std::to_string(month) + "/" + std::to_string(year);
}

// With the first on cell 6 (Saturday), cells 0-5 of row 0 stay 0, day 2 opens row 1, day 29 closes
// row 4, and days 30 and 31 spill into row 5, so all six rows are used.
TEST(CalendarMath, January1994StartsOnSaturdayAndRunsOverSixRows) {
  const MonthGrid grid = BuildMonthGrid(1, 1994);
  EXPECT_EQ(grid.firstCell, 6);
  EXPECT_EQ(grid.days, 31);
  EXPECT_EQ(grid.RowsUsed(), 6);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(grid.cells[0][static_cast<std::size_t>(c)], 0) << c;
  EXPECT_EQ(grid.cells[0][6], 1);
  EXPECT_EQ(grid.cells[1][0], 2);
  EXPECT_EQ(grid.cells[4][6], 29);
  EXPECT_EQ(grid.cells[5][0], 30);
  EXPECT_EQ(grid.cells[5][1], 31);
  EXPECT_EQ(grid.cells[5][2], 0);
}

// The expected values follow the plain every-fourth-year rule: 1900 and 2100 are given 29 days in
// February, like 1996 and 2000.
TEST(CalendarMath, DaysOfTheMonthWithEveryFourthYearALeapYear) {
  struct Case {
    int month, year, days;
  } cases[] = {
      {2, 1996, 29}, {2, 1900, 29}, {2, 2100, 29},  {2, 2000, 29},  {2, 1994, 28},
      {2, 1995, 28}, {1, 1994, 31}, {4, 1994, 30},  {9, 1994, 30},  {12, 1994, 31},
      {7, 1994, 31}, {8, 1994, 31}, {11, 2026, 30}, {12, 2026, 31},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << Label(c.month, c.year);
}

TEST(CalendarMath, TheFirstFallsOnItsWeekday) {
  struct Case {
    int month, year, cell;  // 0 Sunday .. 6 Saturday
  } cases[] = {
      {1, 1994, 6}, {9, 1994, 4},  {12, 1994, 4}, {1, 1995, 0},
      {2, 1996, 4}, {12, 2026, 2}, {2, 2015, 0},  {3, 1900, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FirstWeekday(c.month, c.year), c.cell) << Label(c.month, c.year);
}

TEST(CalendarMath, MonthsFollowOnWithoutAGapFarBackAndFarAhead) {
  // Before 1900 the day count goes below zero; the weekdays must still run on from month to month.
  for (int year = 1700; year <= 2300; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const int first = FirstWeekday(month, year);
      ASSERT_GE(first, 0) << Label(month, year);
      ASSERT_LE(first, 6) << Label(month, year);
      const int days = DaysInMonth(month, year);
      ASSERT_GE(days, 28) << Label(month, year);
      ASSERT_LE(days, 31) << Label(month, year);
      const CalendarMonth next = NextMonth({month, year});
      // The next month's first weekday must be this month's plus its length, mod 7: for January
      // 1994, (6 + 31) % 7 = 2, a Tuesday.
      ASSERT_EQ(FirstWeekday(next.month, next.year), (first + days) % 7) << Label(month, year);
    }
  }
}

// February 2015 starts on a Sunday and has exactly 28 days, so it fills four rows and leaves rows
// 4 and 5 all zeros.
TEST(CalendarMath, ATwentyEightDayMonthFromSundayLeavesTheLastTwoRowsBlank) {
  const MonthGrid grid = BuildMonthGrid(2, 2015);
  EXPECT_EQ(grid.firstCell, 0);
  EXPECT_EQ(grid.days, 28);
  EXPECT_EQ(grid.RowsUsed(), 4);
  EXPECT_EQ(grid.cells[0][0], 1);
  EXPECT_EQ(grid.cells[3][6], 28);
  for (std::size_t row : {4u, 5u}) {
    for (int day : grid.cells[row]) EXPECT_EQ(day, 0) << "row " << row;
  }
}

TEST(CalendarMath, TheArrowsMoveByMonthsAndYears) {
  struct Case {
    const char* name;
    // Each case carries its stepping function as a plain function pointer, so one loop checks all
    // four moves, including the wraps at December and January.
    CalendarMonth (*move)(const CalendarMonth&);
    CalendarMonth from, to;
  } cases[] = {
      {"up from December", NextMonth, {12, 1994}, {1, 1995}},
      {"up", NextMonth, {6, 1994}, {7, 1994}},
      {"down from January", PreviousMonth, {1, 1995}, {12, 1994}},
      {"down", PreviousMonth, {7, 1994}, {6, 1994}},
      {"left", YearEarlier, {2, 1996}, {2, 1995}},
      {"right", YearLater, {12, 2026}, {12, 2027}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.move(c.from), c.to) << c.name;
}

TEST(CalendarMath, TitleRow) {
  EXPECT_EQ(CalendarTitle({1, 1994}), " January    1994    ");
  EXPECT_EQ(CalendarTitle({9, 2026}), " September  2026    ");
  // Month names are padded, so the title is 20 characters long whatever the month.
  EXPECT_EQ(CalendarTitle({12, 2026}).size(), 20u);
}

}  // namespace
}  // namespace gw::test
