// The weekly data entry ("Data Entry..."): the user picks a week of the chosen team, keys in the
// statistics of its game, confirms or corrects them, and the team's copy of the game is written
// and the open bets and picks of the game are settled.
#pragma once

#include "domain/run_state.h"
#include "season/team_files.h"
#include "tui/colors.h"
#include "tui/screen.h"

namespace gw {

// Runs the entry for `run.selectedTeam`, with the team chooser's list still on the screen:
// `underTeamList` (what the list covers) is put back once the week list is done with. Esc in
// the week list, in the first pass or at "Data Correct? (Y/N)" writes nothing; so does N when
// the opponent's copy of the game holds another score and the user is asked whether to save.
void EnterWeeklyData(RunState& run, const TeamNames& names, const ScreenColors& colors,
                     SavedArea& underTeamList);

}  // namespace gw
