// Said once, when the welcome ends, in a run whose settings file cannot be written: whatever
// settings the user changes in it are lost at the end.
#pragma once

#include "tui/colors.h"

namespace gw {

// " CONFIG.DAT Cannot Be Written: Settings Will Not Be Saved" in a message box until a key, then
// the screen and the cursor as they were.
void SaySettingsCannotBeSaved(const ScreenColors& colors);

}  // namespace gw
