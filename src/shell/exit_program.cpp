#include "shell/exit_program.h"

#include <cstdlib>

#include "shell/startup.h"
#include "tui/screen.h"

namespace gw {

void ExitProgram(SharedState& state) {
  HidePointer();  // not shown again
  DrawOpeningScreen(state.screenColors);
  SaveSettings(state);
  StopClock();
  state.configFile.reset();  // closes the settings file and gives up its lock
  SetCursor(23, 1);
  BoundConsole().EndProgram(0);
  std::abort();  // EndProgram never comes back
}

}  // namespace gw
