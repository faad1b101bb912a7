// Settings, "Previous Games Used...": the list "4" to "11".
#pragma once

#include "domain/settings.h"
#include "tui/colors.h"

namespace gw {

// The list at row 6, column 67 on the current value; Enter takes the highlighted value, Esc
// keeps it.
void PreviousGamesUsed(Settings& settings, const ScreenColors& colors);

}  // namespace gw
