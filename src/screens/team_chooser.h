// The team chooser the Data commands share, and the list of team names it shows.
#pragma once

#include <string>
#include <vector>

#include "domain/run_state.h"
#include "season/team_files.h"
#include "tui/colors.h"
#include "tui/screen.h"

namespace gw {

// The names of the database teams 1-80, one per entry from 1 (entry 0 unused).
std::vector<std::string> TeamNameList(const TeamNames& names);

// Lets the user pick a team from the list opened at the cursor (callers put it at row 3,
// column 34): selectedTeam is its position. On a choice the list stays on the screen and what
// it covers (rows 3-22, columns 34-53) comes back for the caller to put back when it is done
// with the picture. Esc removes the list, gives selectedTeam 0 and hands back nothing.
[[nodiscard]] SavedArea ChooseTeam(const std::vector<std::string>& list, RunState& run,
                                   const ScreenColors& colors);

}  // namespace gw
