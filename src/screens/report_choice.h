// The choice of a report (Reports, "View..." and "Print...").
#pragma once

#include "domain/run_state.h"
#include "domain/settings.h"
#include "tui/colors.h"

namespace gw {

// The list "Bets", "Picks", "YTD Bets", "My Record", "Method" at row 3, column 43, starting on
// the report chosen last; unless it is left with Esc, the chosen report is shown (or printed).
// Then the list goes. The settings are those the method's record is replayed with.
void ChooseReport(const Settings& settings, RunState& run, const SeasonTables& tables,
                  const ScreenColors& colors, bool print);

}  // namespace gw
