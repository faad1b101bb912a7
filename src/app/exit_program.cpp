#include "app/exit_program.h"

#include <cstdlib>

#include "screens/not_saved.h"
#include "screens/opening_screen.h"
#include "tui/screen.h"

namespace gw {

void ExitProgram(Program& program, int status) {
  // A request to end that comes while the program ends (at the box below) just ends it.
  SetEndRoutine(nullptr);
  HidePointer();  // not shown again
  DrawOpeningScreen(program.colors);
  // A file the user may not write (said at the start) loses nothing while it holds the settings
  // as they are; a file that would not take them, or one that holds others, loses them.
  SettingsFile& file = program.settingsFile;
  const bool saved = file.Save(program.settings);
  const bool settingsLost =
      file.Claimed() && !saved && (file.Writable() || !file.Holds(program.settings));
  if (settingsLost && status == 0) {
    // An end asked from outside may have no one at the terminal: its status says enough.
    SayNotSavedAtEnd(NotSaved::kSettings, program.colors);
    status = kSettingsNotSavedStatus;
  }
  StopClock();
  program.settingsFile.Close();
  program.directoryLock.Release();  // once the settings are down, the directory is free again
  SetCursor(23, 1);
  BoundConsole().EndProgram(status);
  std::abort();  // EndProgram never comes back
}

}  // namespace gw
