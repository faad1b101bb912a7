#include "app/exit_program.h"

#include <cstdlib>

#include "screens/opening_screen.h"
#include "tui/screen.h"

namespace gw {

void ExitProgram(Program& program, int status) {
  HidePointer();  // not shown again
  DrawOpeningScreen(program.colors);
  program.settingsFile.Save(program.settings);
  StopClock();
  program.settingsFile.Close();  // closes the settings file and gives up its lock
  SetCursor(23, 1);
  BoundConsole().EndProgram(status);
  std::abort();  // EndProgram never comes back
}

}  // namespace gw
