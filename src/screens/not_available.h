// Stands in for a command whose screen the program does not have yet.
#pragma once

#include "tui/colors.h"

namespace gw {

// " This Command Is Not Available Yet" in a message box until a key, then the screen and the
// cursor as they were.
void CommandNotAvailableYet(const ScreenColors& colors);

}  // namespace gw
