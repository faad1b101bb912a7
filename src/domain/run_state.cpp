/*
 * Works out the current week from the week dates, the rules that switch last season's statistics
 * on or off by week, and the MM/DD text of a YYMMDD date.
 */
#include "domain/run_state.h"

namespace gw {

namespace {
// The first week of the season whose start finds last season's statistics switched off.
constexpr int kFirstWeekOnOwnStatistics = 7;
}  // namespace

int ComputeCurrentWeek(const std::array<std::int32_t, kBowlWeek + 1>& weekDates) {
  const std::int32_t today = FullDate(weekDates[0]);
  for (int w = 1; w <= kWeeks; ++w) {
    if (FullDate(weekDates[static_cast<std::size_t>(w)]) >= today) return w;
  }
  return kBowlWeek;
}

// Weeks 1-6 start with last season's statistics on; week 7 and later start with them off.
bool LastYearStatsAtStart(int currentWeek) {
  return currentWeek < kFirstWeekOnOwnStatistics;
}

void SettleWeekChange(RunState& run, int previousWeek) {
  if (run.currentWeek != previousWeek) run.weekDataComplete = false;
  // Weeks 1-3 always use last season's statistics, whatever the switch said before.
  if (run.currentWeek < kFirstWeekWithoutLastYear) run.lastYearStats = true;
}

void ToggleLastYearStats(RunState& run) {
  if (run.currentWeek < kFirstWeekWithoutLastYear) return;
  run.lastYearStats = !run.lastYearStats;
}

// MM/DD from a YYMMDD date.
std::string MonthDay(std::int32_t yymmdd) {
  // Only the last four digits, MMDD, are kept; a negative date reads as 0 and gives "00/00".
  const int value = yymmdd < 0 ? 0 : yymmdd % 10000;
  const int month = value / 100;
  const int day = value % 100;
  std::string text = "00/00";
  text[0] = static_cast<char>('0' + month / 10);
  text[1] = static_cast<char>('0' + month % 10);
  text[3] = static_cast<char>('0' + day / 10);
  text[4] = static_cast<char>('0' + day % 10);
  return text;
}

}  // namespace gw
