// The setting screens of the Settings menu, each a short run of pop-up lists: the colour scheme,
// the vigorish, the week of the games and the home-field advantage of a team. They change the
// shared state (saved at exit) and, for the home-field advantages, the season file.
#pragma once

#include <cstdint>
#include <string>

#include "shell/shared_state.h"

namespace gw {

// The colour scheme list; Enter applies the highlighted scheme, Esc keeps the one in force.
void ChooseColorScheme(SharedState& state);

// The mode list ("Auto Vig" / "Manual Vig") and, for automatic vigorish, the percent list.
void ChooseVigorish(SharedState& state);

// The week list: the fifteen week dates and "Bowls" (week 16).
void ChooseWeek(SharedState& state);

// A team from the team list, then its value 0-9; written to the season file only when changed.
void SetHomeFieldAdvantage(SharedState& state);

// The vigorish mode list starts on the entry it was last left on in this run; a run starts
// with "Auto Vig".
void ResetVigorishModeMemory();

// A week date YYMMDD as MM/DD/YY (940903 gives 09/03/94).
std::string FormatWeekDate(std::int32_t yymmdd);

}  // namespace gw
