// The month calendar of the Misc menu: opens on today's month with today highlighted; the arrow
// keys move by months and years, Enter comes back to today's month.
#pragma once

#include "tui/colors.h"

namespace gw {

// Runs until Esc or the right mouse button; the screen is as it was afterwards and the cursor
// back where it was, hidden.
void ShowCalendar(const ScreenColors& colors);

}  // namespace gw
