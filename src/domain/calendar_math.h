// The calendar's arithmetic: the day count that places a month's days (every fourth year a leap
// year, centuries included), the weekday of the 1st, the days of a month, the month grid and the
// moves between months. Nothing here draws.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace gw {

constexpr int kCalendarRows = 6;     // weeks a month can touch
constexpr int kCalendarColumns = 7;  // Sunday first

struct CalendarMonth {
  int month = 1;    // 1-12
  int year = 1994;  // the full year
  bool operator==(const CalendarMonth&) const = default;
};

// The day count up to the day before the 1st of the month. A month of 13 stands for January of
// the next year.
std::int64_t DayCount(int month, int year);
// 0 for Sunday, 1-6 for Monday to Saturday: the cell of the 1st in its week.
int FirstWeekday(int month, int year);
int DaysInMonth(int month, int year);

struct MonthGrid {
  int firstCell = 0;  // column of the 1st on the first row (0 = Sunday)
  int days = 0;
  // days[row][column]: the day shown in that cell, 0 for a cell left blank.
  std::array<std::array<int, kCalendarColumns>, kCalendarRows> cells{};
  int RowsUsed() const;
};
MonthGrid BuildMonthGrid(int month, int year);

// The month names, 1-12 (element 0 unused).
extern const std::array<const char*, 13> kMonthNames;
// The title row: a blank, the month's name padded to 10, the year with its leading blank, and
// four blanks (" January    1994    ").
std::string CalendarTitle(const CalendarMonth& shown);

// The moves of the calendar's keys.
CalendarMonth NextMonth(const CalendarMonth& shown);      // after December, January of next year
CalendarMonth PreviousMonth(const CalendarMonth& shown);  // before January, December of last year
CalendarMonth YearEarlier(const CalendarMonth& shown);
CalendarMonth YearLater(const CalendarMonth& shown);

}  // namespace gw
