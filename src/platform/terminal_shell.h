// The command shell run from the program: the user's shell with the terminal given back, and
// what the program's screen said, left above the shell's prompt.
#pragma once

#include <array>
#include <string>

#include "platform/console.h"

namespace gw {

// The non-blank rows of the screen as plain lines (each in the colour of its first cell when
// `color`), for the terminal's own screen while the command shell runs.
std::string PlainScreenText(const std::array<Cell, kScreenCells>& cells, bool utf8, bool color);

// Runs the user's shell ($SHELL, or /bin/sh when that is unset or empty) with no arguments and
// waits until it ends. Like system(), the shell owns Ctrl+C and Ctrl+\ while it runs: the
// program ignores them meanwhile, and the shell starts with no signal blocked and none of the
// program's handlers. `started` is false when the shell could not be run at all. The caller
// gives the terminal back before and takes it again after.
ShellRun RunUserShell();

}  // namespace gw
