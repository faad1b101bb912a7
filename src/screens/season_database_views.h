// Two views straight on the season file: the report of the teams whose game of the week just
// finished still lacks its statistics ("Missing Data..."), which runs the data entry for the
// team chosen, and the table of every game of one team ("View Database...").
#pragma once

#include "shell/shared_state.h"

namespace gw {

enum class MissingDataOutcome {
  kTeamsListed,  // some team's game lacked its statistics
  kAllEntered,   // nothing missing: the entry stays unavailable until the week changes
};

// Lists the teams whose game of the week before currentWeek has no statistics and runs the data
// entry for the one chosen (selectedTeam is 1 afterwards); says so when nothing is missing.
MissingDataOutcome ReportMissingData(SharedState& state);

// Shows the database table of each team the user picks, until Esc in the team list.
void ViewDatabase(SharedState& state);

}  // namespace gw
