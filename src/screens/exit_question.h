// "Exit Program? (Y/N)", the question F10 raises on every screen.
#pragma once

#include <functional>

#include "tui/colors.h"

namespace gw {

// Asks the question: Y ends the program through `exitProgram` (which does not come back); N puts
// back the screen and the cursor. It reads its keys itself, so neither F1 nor F10 nests inside.
void ConfirmExit(const ScreenColors& colors, const std::function<void()>& exitProgram);

}  // namespace gw
