// Prediction, "Method Record...": how the pick rule would have fared over the season, week by
// week, judged walk-forward; and the user's own record from the stored picks and bets (a report
// of the Reports list). Both show in one scrolling window.
#pragma once

#include <string>
#include <vector>

#include "domain/backtest.h"
#include "domain/run_state.h"
#include "domain/settings.h"
#include "tui/colors.h"

namespace gw {

// The running units week by week as rows of code-page-437 block characters: a bar per week
// above or below a zero line, scaled so that the bars fill `barRows` rows besides the zero
// line, values on the axis at the left and the week numbers under the bars.
std::vector<std::string> RunningUnitsChart(const std::vector<BacktestWeek>& weeks, int barRows);

// The method's record over the current season with the user's settings as lines: the title,
// the weekly table with its notes and the sweep of previous games used; with the weeks the chart
// is drawn from (none when the season's games cannot be read).
struct MethodRecordText {
  std::vector<std::string> lines;
  std::vector<BacktestWeek> weeks;
};
MethodRecordText BuildMethodRecord(const Settings& settings, bool lastYearStats);

// The method's record in its window: the lines above and the chart of the running units.
void ShowMethodRecord(const Settings& settings, RunState& run, const ScreenColors& colors);

// The method's record on the printer, as the other reports are printed: the lines above, without
// the chart, which is drawn for the window.
void PrintMethodRecord(const Settings& settings, RunState& run, const ScreenColors& colors);

// The user's own record: the stored picks graded and the bets week by week.
void ShowOwnRecord(RunState& run, const ScreenColors& colors);

}  // namespace gw
