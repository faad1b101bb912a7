// The help viewer: shows the text of a help topic from the help file, found through the help
// index, in a framed box a page of 12 lines at a time.
#pragma once

#include <vector>

#include "season/team_files.h"
#include "tui/colors.h"

namespace gw {

// Returns when the user leaves the topic, with the screen and the cursor as they were. It reads
// the keyboard itself, without the global keys, so F1 and F10 cannot nest inside it (they close
// it like any other key that does not page).
void ShowHelp(int helpTopic, const std::vector<HelpIndexEntry>& helpIndex,
              const ScreenColors& colors);

}  // namespace gw
