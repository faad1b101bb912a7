// The one orderly way out after start-up: leaves the opening screen on the display, saves the
// settings, stops the clock, closes the files and ends the program with `status` (0 for F10, Y;
// 128 + the signal for an end asked for by SIGTERM or SIGHUP). Settings that could not be saved
// are told in a box before an F10, Y end, which then ends with kSettingsNotSavedStatus. Never
// returns.
#pragma once

#include "app/program.h"

namespace gw {

constexpr int kSettingsNotSavedStatus = 1;

[[noreturn]] void ExitProgram(Program& program, int status = 0);

}  // namespace gw
