/*
 * Builds the week list from the week dates and lets the user pick one. DateOfGames then hands the
 * week held before the pick to SettleWeekChange.
 */
#include "screens/date_of_games.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tui/lists.h"
#include "tui/screen.h"

namespace gw {

std::string FormatWeekDate(std::int32_t yymmdd) {
  // The sign is dropped and only the last six digits are kept: -1231 becomes 001231, which gives
  // "12/31/00".
  const long value = std::labs(static_cast<long>(yymmdd)) % 1000000;
  char text[16];
  std::snprintf(text, sizeof text, "%02ld/%02ld/%02ld", value / 100 % 100, value % 100,
                value / 10000);
  return text;
}

void ChooseWeek(RunState& run, const WeekDates& weekDates, const ScreenColors& colors) {
  // The empty item 0 makes list positions equal week numbers, so "Bowls" is item kWeeks + 1.
  std::vector<std::string> items = {""};
  for (int week = 1; week <= kWeeks; ++week) {
    items.push_back(FormatWeekDate(weekDates[static_cast<std::size_t>(week)]));
  }
  items.emplace_back("Bowls");

  SetCursor(13, 45);
  const ListResult week = RunListToEnd(items, run.currentWeek, 8, 22, colors);
  // When the list is cancelled, currentWeek is left unchanged.
  if (week.outcome == ListOutcome::kChosen) run.currentWeek = week.choice;
}

void DateOfGames(RunState& run, const WeekDates& weekDates, const ScreenColors& colors) {
  const int previous = run.currentWeek;
  ChooseWeek(run, weekDates, colors);
  SettleWeekChange(run, previous);
}

}  // namespace gw
