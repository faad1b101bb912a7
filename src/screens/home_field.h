// Settings, "Home Field Advantage...": a team from the team list, then its value 0-9, written to
// the season file only when it changed; a box says so when the file would not take it.
#pragma once

#include "domain/run_state.h"
#include "season/team_files.h"
#include "tui/colors.h"

namespace gw {

void SetHomeFieldAdvantage(RunState& run, const TeamNames& names, const ScreenColors& colors);

}  // namespace gw
