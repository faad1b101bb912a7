#include "screens/home_field.h"

#include <string>
#include <vector>

#include "platform/keys.h"
#include "screens/not_saved.h"
#include "screens/team_chooser.h"
#include "season/season_file.h"
#include "tui/lists.h"
#include "tui/popup_menu.h"
#include "tui/screen.h"

namespace gw {

void SetHomeFieldAdvantage(RunState& run, const TeamNames& names, const ScreenColors& colors) {
  std::vector<std::string> teams = TeamNameList(names);
  // The team list stays in sight beside the value list.
  PopupMenu teamList;
  SetCursor(3, 4);
  const ListResult chosenTeam = RunList(teamList, teams, run.selectedTeam, 14, 21, colors);
  run.selectedTeam = chosenTeam.choice;
  if (chosenTeam.outcome == ListOutcome::kCancelled) return;
  const int team = run.selectedTeam;

  int stored = 0;
  if (auto season = SeasonFile::Open(Season::kCurrent)) {
    stored = season->ReadHomeFieldAdvantage(team);
  }

  std::vector<std::string> values = {""};
  for (char digit = '0'; digit <= '9'; ++digit) values.emplace_back(1, digit);
  // A stored value the list does not hold starts it on "0".
  const int start = stored >= 0 && stored <= 9 ? stored + 1 : 1;
  SetCursor(7, 26, false);
  const ListResult entry = RunListToEnd(values, start, 1, 18, colors);

  // Esc keeps the value the highlight was moved to; Esc without a move changes nothing.
  const int value = entry.choice - 1;
  const bool untouched = entry.outcome == ListOutcome::kCancelled && entry.choice == start;
  if (value != stored && !untouched) {
    auto season = SeasonFile::Open(Season::kCurrent, true);
    if (!season || !season->WriteHomeFieldAdvantage(team, value)) {
      SayNotSaved(NotSaved::kHomeField, colors);
    }
  }
}

}  // namespace gw
