#include "screens/season_database_views.h"

#include <algorithm>
#include <string>
#include <vector>

#include "domain/numbers.h"
#include "domain/weekly_data.h"
#include "screens/weekly_data_entry.h"
#include "season/season_file.h"
#include "shell/keyboard.h"
#include "shell/list_runs.h"
#include "shell/main_menu.h"
#include "shell/windows.h"
#include "tui/popup_menu.h"
#include "tui/screen.h"

namespace gw {

namespace {

constexpr const char* kAllEnteredText = "All Data Entered For Week #";
constexpr int kAllEnteredRow = 16, kAllEnteredWidth = 30;

constexpr const char* kHeadingText =
    "Date    Opponent      Spread    PF-PA     Offense       Defense";
constexpr const char* kRuleText = "----    --------      ------    -----     -------       -------";

constexpr int kTeamListRow = 3, kTeamListColumn = 34, kTeamListWidth = 14, kTeamListBottom = 21;
constexpr int kWindowTop = 6, kWindowLeft = 6, kWindowRight = 75;
constexpr int kTitleColumn = 25;
constexpr int kHeadingColumn = 9, kLineColumn = 8;
// A block holds at most one game a week; a longer one (a damaged index) is cut to fit the screen.
constexpr int kMostGamesShown = kWeeks;
constexpr char kTitleLeftEnd = static_cast<char>(181);
constexpr char kTitleRightEnd = static_cast<char>(198);

// Says that nothing is missing for the week and waits for a key.
void ShowAllEntered(int week, SharedState& state) {
  SetCursor(kAllEnteredRow, std::nullopt, false);
  OpenMessageBox(1, kAllEnteredWidth, state.screenColors);
  PutTextAtCursor(kAllEnteredText + IntegerText(week), state.screenColors.textAttr);
  WaitForKey(state);
  CloseMessageBox();
}

// The team list of the database view, run until the user has finished; false on Esc.
bool ChooseViewedTeam(std::vector<std::string>& teams, SharedState& state) {
  SetCursor(kTeamListRow, kTeamListColumn, false);
  int maxRow = kTeamListBottom;
  std::string key;
  int mode = kPopupOpen;
  do {
    PopupMenu(teams, state.selectedTeam, kTeamListWidth, maxRow, key, mode, state.screenColors);
  } while (mode != kPopupDone);
  mode = kPopupClose;
  PopupMenu(teams, state.selectedTeam, kTeamListWidth, maxRow, key, mode, state.screenColors);
  return key != kEscKey;
}

void ShowTeamDatabase(const SeasonFile& season, int team, SharedState& state) {
  const ScreenColors& colors = state.screenColors;
  const int shown = std::min(season.GameCount(team), kMostGamesShown);
  const int bottom = shown + 9;
  OpenWindow(kWindowTop, kWindowLeft, bottom, kWindowRight, colors);
  PutTextAt(
      std::string(1, kTitleLeftEnd) + " " + DatabaseTitle(state.names, team) + " " + kTitleRightEnd,
      kWindowTop, kTitleColumn, colors.frameAttr);
  PutTextAt(kHeadingText, kWindowTop + 1, kHeadingColumn, colors.textAttr);
  PutTextAt(kRuleText, kWindowTop + 2, kHeadingColumn, colors.textAttr);
  for (int k = 1; k <= shown; ++k) {
    PutTextAt(DatabaseLine(season.ReadGame(team, k), team, state.weekDates, state.names),
              kWindowTop + 2 + k, kLineColumn, colors.textAttr);
  }
  WaitForKey(state);
  CloseWindow(kWindowTop, kWindowLeft, bottom, kWindowRight);
}

}  // namespace

MissingDataOutcome ReportMissingData(SharedState& state) {
  const int week = state.currentWeek - 1;
  std::vector<int> missing;
  if (auto season = SeasonFile::Open(Season::kCurrent)) missing = TeamsMissingData(*season, week);

  if (missing.empty()) {
    ShowAllEntered(week, state);
    return MissingDataOutcome::kAllEntered;
  }

  std::vector<std::string> names = {""};
  for (int team : missing) names.push_back(state.names.Name(team));
  SetCursor(kTeamListRow, kTeamListColumn, false);
  ChooseTeam(names, state);
  if (state.selectedTeam >= 1 && state.selectedTeam <= static_cast<int>(missing.size())) {
    state.selectedTeam = missing[static_cast<std::size_t>(state.selectedTeam - 1)];
    EnterWeeklyData(state);
    state.selectedTeam = 1;
  }
  return MissingDataOutcome::kTeamsListed;
}

void ViewDatabase(SharedState& state) {
  std::vector<std::string> teams = TeamNameList(state);
  while (ChooseViewedTeam(teams, state)) {
    const auto season = SeasonFile::Open(Season::kCurrent);
    if (!season) continue;
    ShowTeamDatabase(*season, state.selectedTeam, state);
  }
}

}  // namespace gw
