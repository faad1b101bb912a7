// The weekly data entry ("Data Entry..."): the user picks a week of the chosen team, keys in the
// statistics of its game, confirms or corrects them, and the team's copy of the game is written
// and the open bets and picks of the game are settled.
#pragma once

#include "shell/shared_state.h"

namespace gw {

// Runs the entry for `selectedTeam`, with the team chooser's list still on the screen (it goes
// before the entry window opens). Esc in the week list or in the first pass writes nothing.
void EnterWeeklyData(SharedState& state);

}  // namespace gw
