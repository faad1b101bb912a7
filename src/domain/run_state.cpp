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

bool LastYearStatsAtStart(int currentWeek) {
  return currentWeek < kFirstWeekOnOwnStatistics;
}

void SettleWeekChange(RunState& run, int previousWeek) {
  if (run.currentWeek != previousWeek) run.weekDataComplete = false;
  if (run.currentWeek < kFirstWeekWithoutLastYear) run.lastYearStats = true;
}

void ToggleLastYearStats(RunState& run) {
  if (run.currentWeek < kFirstWeekWithoutLastYear) return;
  run.lastYearStats = !run.lastYearStats;
}

}  // namespace gw
