// Settings, "Screen Colors...": the list of the seven colour schemes.
#pragma once

#include "domain/settings.h"
#include "tui/colors.h"

namespace gw {

// Enter applies the highlighted scheme, Esc keeps the one in force.
void ChooseColorScheme(Settings& settings, ScreenColors& colors);

}  // namespace gw
