// The "Turnovers..." command of the Data menu: for the teams of one conference, the turnovers
// given away and taken away in the games entered so far, the difference and the averages.
#pragma once

#include "domain/run_state.h"
#include "tui/colors.h"

namespace gw {

// The conference list (opening on `run.conferenceChoice`, which keeps the choice for the run),
// then the table of the conference chosen, until a key.
void ShowTurnoverTable(RunState& run, const SeasonTables& tables, const ScreenColors& colors);

}  // namespace gw
