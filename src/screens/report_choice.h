// The choice of a report (Reports, "View..." and "Print...").
#pragma once

#include "domain/run_state.h"
#include "tui/colors.h"

namespace gw {

// The list "Bets", "Picks", "YTD Bets", "My Record" at row 3, column 43, starting on the report chosen last;
// unless it is left with Esc, the chosen report is shown (or printed). Then the list goes.
void ChooseReport(RunState& run, const SeasonTables& tables, const ScreenColors& colors,
                  bool print);

}  // namespace gw
