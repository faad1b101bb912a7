// Settings, "Current Settings": a window with the week's date, the week number, the vigorish and
// the previous games used, until a key.
#pragma once

#include "domain/settings.h"
#include "screens/date_of_games.h"
#include "tui/colors.h"

namespace gw {

// The texts of the Settings entries the window repeats.
inline constexpr const char* kDateOfGamesText = "Date Of Games...";
inline constexpr const char* kVigorishText = "Vigorish...";
inline constexpr const char* kPreviousGamesText = "Previous Games Used...";

void ShowCurrentSettings(const Settings& settings, int currentWeek, const WeekDates& weekDates,
                         const ScreenColors& colors);

}  // namespace gw
