// The "Turnovers..." command of the Data menu: for the teams of one conference, the turnovers
// given away and taken away in the games entered so far, the difference and the averages.
#pragma once

#include "shell/shared_state.h"

namespace gw {

// The conference list, then the table of the conference chosen, until a key. `conferenceChoice`
// (1-10) is in/out, kept for the run so that the list opens on it.
void ShowTurnoverTable(SharedState& state, int& conferenceChoice);

}  // namespace gw
