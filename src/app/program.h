// Everything one run of the program works on, each part owned here and handed to the screens
// that use it: the settings and their file, the colours, the run state and the season's tables.
#pragma once

#include <string>

#include "domain/run_state.h"
#include "domain/settings.h"
#include "storage/data_directory_lock.h"
#include "tui/colors.h"

namespace gw {

struct Program {
  // The data directory, held from start-up to exit so that no second copy of the program, no
  // import and no build of the data tool changes the season under this run.
  DataDirectoryLock directoryLock;
  Settings settings;
  SettingsFile settingsFile;  // CONFIG.DAT, open and locked from start-up to exit
  ScreenColors colors;
  // The screen is handled as a colour screen: the terminal shows colours and "/B" did not ask
  // for monochrome. The colour schemes can be chosen only then.
  bool colorDisplay = true;
  RunState run;
  SeasonTables tables;

  // The text after "ERROR:  " when start-up refused to run (empty otherwise); shown again on
  // standard error once the terminal is given back, since the screen's box goes with it.
  std::string startupError;
};

}  // namespace gw
