// Misc, "DOS Access": the user's command shell, with the whole screen put back afterwards.
#pragma once

#include "tui/colors.h"

namespace gw {

// Runs the shell; one that cannot be run at all is named in a message box until a key.
void OpenDosShell(const ScreenColors& colors);

}  // namespace gw
