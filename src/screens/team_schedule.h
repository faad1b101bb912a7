// The "Team Schedules..." command of the Data menu: one team's games of the current or the prior
// season with their dates, scores, spreads and results against the spread, and its records.
#pragma once

#include "domain/run_state.h"
#include "tui/colors.h"

namespace gw {

// The entries of the season list.
enum ScheduleSeasonChoice : int { kCurrentSchedule = 1, kPriorSchedule = 2 };

// The season list (opening on `run.scheduleSeason`, 0 before the first choice), then the team
// list over and over until Esc; each team chosen becomes `run.selectedTeam` and its schedule is
// shown.
void ChooseSchedule(RunState& run, const SeasonTables& tables, const ScreenColors& colors);

// The schedule window of `team` for the season (kCurrentSchedule or kPriorSchedule); returns
// after a key.
void ShowTeamSchedule(int season, int team, const SeasonTables& tables, const ScreenColors& colors);

}  // namespace gw
