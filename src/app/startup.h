// Start-up: checks the machine, the date and the data files, fills the program's records, and
// shows the opening screen with the title and the welcome window. Any failed check ends the
// program with one "ERROR:  " line in a box.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "app/program.h"
#include "screens/opening_screen.h"

namespace gw {

// The switches of the command tail, found anywhere in it, in either case.
struct CommandSwitches {
  bool monochrome = false;        // "/B": handle the screen as monochrome
  bool monochromeScheme = false;  // "/M": colour scheme 1 for this run
};
CommandSwitches ReadCommandSwitches(std::string_view commandTail);

// --- the environment checks

// True when the data file is there: a regular file of that name, in any case, in the current
// directory (a directory of that name does not count).
bool FileExists(std::string_view name);
// True when the scratch file LIKE-WOW.MAN can be created in the current directory; the file is
// closed and deleted again at once.
bool DiskWritable();

// Either ends the program with the start-up error box (the text kept in
// program.startupError) or returns with the program's records filled, the opening screen, the
// title and the welcome window shown (handed to the caller, who ends the welcome), and F1 and
// F10 served everywhere.
[[nodiscard]] Welcome RunStartup(Program& program, std::string_view commandTail);

}  // namespace gw
