// Settings, "Date Of Games...": the list of the fifteen week dates and "Bowls" (week 16).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "domain/run_state.h"
#include "tui/colors.h"

namespace gw {

using WeekDates = std::array<std::int32_t, kBowlWeek + 1>;

// The week list at row 13, column 45 on the current week; Enter makes the highlighted week the
// current one, Esc keeps it.
void ChooseWeek(RunState& run, const WeekDates& weekDates, const ScreenColors& colors);

// The command: the week list, then what a new week changes in the run (SettleWeekChange).
void DateOfGames(RunState& run, const WeekDates& weekDates, const ScreenColors& colors);

// A week date YYMMDD as MM/DD/YY (940903 gives 09/03/94).
std::string FormatWeekDate(std::int32_t yymmdd);

}  // namespace gw
