// "Import Data...": a week's results from a CSV file of the data directory, checked, summed up,
// and on the user's word entered and settled as data entry settles them.
#pragma once

#include <vector>

#include "domain/run_state.h"
#include "domain/settings.h"
#include "season/team_files.h"
#include "tui/colors.h"

namespace gw {

// Lists the data directory's .csv files (newest first) for the user to choose one; with none,
// shows the help on importing instead. A file with problems shows them all and writes nothing;
// a sound one is summed up and imported after "Import? (Y/N)" is answered Y. With the check
// mark "Delete Import File" on, the file is deleted once every write has succeeded.
void ImportData(const Settings& settings, RunState& run, const TeamNames& names,
                const std::vector<HelpIndexEntry>& helpIndex, const ScreenColors& colors);

}  // namespace gw
