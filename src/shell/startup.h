// Start-up: checks the machine, the date and the data files, fills the shared state, and shows
// the opening screen with the title and the welcome window. Any failed check ends the program
// with one "ERROR:  " line in a box.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "shell/shared_state.h"

namespace gw {

// The switches of the command tail, found anywhere in it, in either case.
struct CommandSwitches {
  bool monochrome = false;        // "/B": handle the screen as monochrome
  bool monochromeScheme = false;  // "/M": colour scheme 1 for this run
};
CommandSwitches ReadCommandSwitches(std::string_view commandTail);

// --- the environment checks

// The character code of the current drive letter; this machine has the one drive, C.
int CurrentDrive();
// True when a regular file matches the name (a drive, a path and the wildcards * and ? allowed;
// letters match in either case). False for directories, an empty name or one over 64 characters.
bool FileExists(std::string_view name);
// True when the scratch file LIKE-WOW.MAN can be created in the current directory of the drive
// (only the drive text's first character counts; empty means the current drive); the file is
// closed and deleted again at once.
bool DiskWritable(std::string_view driveText);

// The first week 1-15 whose date is today (element 0) or later; 16 when all are past. Dates are
// compared as full dates, so the season's 19YY dates lie before a 20YY today.
int ComputeCurrentWeek(const std::array<std::int32_t, 17>& weekDates);

// The opening-screen image with the desktop and the status row painted in the present colours.
void DrawOpeningScreen(const ScreenColors& colors);

// Either ends the program with the start-up error box (the text kept in state.startupError) or
// returns with the shared state filled, the opening screen, the title and the welcome window
// shown, and F1 and F10 served everywhere.
void RunStartup(SharedState& state, std::string_view commandTail);

}  // namespace gw
