// Settings, "Vigorish...": the mode list ("Auto Vig" / "Manual Vig") and, for automatic
// vigorish, the percent list beside it.
#pragma once

#include "domain/run_state.h"
#include "domain/settings.h"
#include "tui/colors.h"

namespace gw {

// The mode list starts on the entry it was last left on in this run (run.vigorishModeChoice);
// a run starts with "Auto Vig".
void ChooseVigorish(Settings& settings, RunState& run, const ScreenColors& colors);

}  // namespace gw
