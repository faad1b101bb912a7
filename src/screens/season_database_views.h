// Two views straight on the season file: the report of the teams whose game of the week just
// finished still lacks its statistics ("Missing Data..."), which runs the data entry for the
// team chosen, and the table of every game of one team ("View Database...").
#pragma once

#include "domain/run_state.h"
#include "tui/colors.h"

namespace gw {

// Lists the teams whose game of the week before currentWeek has no statistics and runs the data
// entry for the one chosen (selectedTeam is 1 afterwards). When nothing is missing it says so
// and marks the week's data complete, which keeps the command unavailable until the week changes.
void ReportMissingData(RunState& run, const SeasonTables& tables, const ScreenColors& colors);

// Shows the database table of each team the user picks, until Esc in the team list.
void ViewDatabase(RunState& run, const SeasonTables& tables, const ScreenColors& colors);

}  // namespace gw
