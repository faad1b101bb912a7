#include "domain/calendar_math.h"

namespace gw {

namespace {

// Division and remainder rounded toward minus infinity, so that months far back in time keep
// a weekday of 0-6 and a whole-day count.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t FloorMod(std::int64_t a, std::int64_t b) {
  return a - FloorDiv(a, b) * b;
}

}  // namespace

const std::array<const char*, 13> kMonthNames = {
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};

std::int64_t DayCount(int month, int year) {
  // January and February count as months 13 and 14 of the year before, so that the leap day
  // falls at the end of the counted year.
  const bool early = month <= 2;
  const std::int64_t m = early ? month + 13 : month + 1;
  const std::int64_t y = early ? static_cast<std::int64_t>(year) - 1 : year;
  // floor(y x 365.25) and floor(m x 30.6) in whole numbers, free of rounding in a real.
  return FloorDiv(y * 1461, 4) - 693975 + FloorDiv(m * 306, 10);
}

int FirstWeekday(int month, int year) {
  // The count's weekday 1-6 is Monday to Saturday and 7 (a remainder of 0) is Sunday.
  return static_cast<int>(FloorMod(DayCount(month, year) + 1, 7));
}

int DaysInMonth(int month, int year) {
  return static_cast<int>(DayCount(month + 1, year) - DayCount(month, year));
}

int MonthGrid::RowsUsed() const {
  return (firstCell + days + kCalendarColumns - 1) / kCalendarColumns;
}

MonthGrid BuildMonthGrid(int month, int year) {
  MonthGrid grid;
  grid.firstCell = FirstWeekday(month, year);
  grid.days = DaysInMonth(month, year);
  for (int day = 1; day <= grid.days; ++day) {
    const int cell = grid.firstCell + day - 1;
    if (cell / kCalendarColumns >= kCalendarRows) break;
    grid.cells[static_cast<std::size_t>(cell / kCalendarColumns)]
              [static_cast<std::size_t>(cell % kCalendarColumns)] = day;
  }
  return grid;
}

std::string CalendarTitle(const CalendarMonth& shown) {
  std::string name = shown.month >= 1 && shown.month <= 12
                         ? kMonthNames[static_cast<std::size_t>(shown.month)]
                         : "";
  name.resize(10, ' ');
  const std::string year =
      shown.year < 0 ? std::to_string(shown.year) : " " + std::to_string(shown.year);
  return " " + name + year + "    ";
}

CalendarMonth NextMonth(const CalendarMonth& shown) {
  return shown.month >= 12 ? CalendarMonth{1, shown.year + 1}
                           : CalendarMonth{shown.month + 1, shown.year};
}

CalendarMonth PreviousMonth(const CalendarMonth& shown) {
  return shown.month <= 1 ? CalendarMonth{12, shown.year - 1}
                          : CalendarMonth{shown.month - 1, shown.year};
}

CalendarMonth YearEarlier(const CalendarMonth& shown) {
  return {shown.month, shown.year - 1};
}
CalendarMonth YearLater(const CalendarMonth& shown) {
  return {shown.month, shown.year + 1};
}

}  // namespace gw
