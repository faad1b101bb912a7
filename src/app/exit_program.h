// The one orderly way out after start-up: leaves the opening screen on the display, saves the
// settings, stops the clock, closes the files and ends the program. Never returns.
#pragma once

#include "app/program.h"

namespace gw {

[[noreturn]] void ExitProgram(Program& program);

}  // namespace gw
