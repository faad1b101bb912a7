/*
 * Builds the team name list and runs the team chooser in a PopupMenu. On a choice the menu's saved
 * area is released to the caller instead of being closed.
 */
#include "screens/team_chooser.h"

#include "domain/help_topics.h"
#include "tui/lists.h"
#include "tui/popup_menu.h"

namespace gw {

namespace {
constexpr int kTeamNameWidth = 14;
constexpr int kTeamListBottomRow = 21;
}  // namespace

std::vector<std::string> TeamNameList(const TeamNames& names) {
  // Entry 0 is blank, so a list position equals the team number.
  std::vector<std::string> list = {""};
  for (int team = 1; team <= kDatabaseTeams; ++team) {
    list.push_back(names.teamNames[static_cast<std::size_t>(team)]);
  }
  return list;
}

SavedArea ChooseTeam(const std::vector<std::string>& list, RunState& run,
                     const ScreenColors& colors) {
  run.helpTopic = kTeamListTopic;
  PopupMenu teams;
  const ListResult result =
      RunList(teams, list, run.selectedTeam, kTeamNameWidth, kTeamListBottomRow, colors);
  if (result.outcome == ListOutcome::kCancelled) {
    teams.Close();
    run.selectedTeam = 0;
    return {};
  }
  run.selectedTeam = result.choice;
  return teams.Release();
}

}  // namespace gw
