// The "Team Schedules..." command of the Data menu: one team's games of the current or the prior
// season with their dates, scores, spreads and results against the spread, and its records.
#pragma once

#include "shell/shared_state.h"

namespace gw {

// The season chosen last, kept for the run so that the chooser opens on it.
enum ScheduleSeasonChoice : int { kCurrentSchedule = 1, kPriorSchedule = 2 };

// The season chooser, then the team list over and over until Esc; each team chosen becomes
// `selectedTeam` and its schedule is shown. `scheduleSeason` (0 before the first choice) is
// in/out.
void ChooseSchedule(SharedState& state, int& scheduleSeason);

// The schedule window of `selectedTeam` for the season (kCurrentSchedule or kPriorSchedule);
// returns after a key.
void ShowTeamSchedule(int season, SharedState& state);

}  // namespace gw
