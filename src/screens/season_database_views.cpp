/*
 * Shows two screens read from the current season file. ReportMissingData looks at the week just
 * played (currentWeek minus one), gathers the teams with no statistics for it, and either says all
 * is entered or hands the chosen team, with the area under the team list, to the weekly data
 * entry. ViewDatabase runs the team list over and over, opens the season file afresh for each team
 * chosen, and draws one row per stored game in a window sized to the game count.
 */
#include "screens/season_database_views.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "domain/numbers.h"
#include "domain/weekly_data.h"
#include "screens/team_chooser.h"
#include "screens/weekly_data_entry.h"
#include "season/season_file.h"
#include "tui/keyboard.h"
#include "tui/lists.h"
#include "tui/popup_menu.h"
#include "tui/screen.h"
#include "tui/windows.h"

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
void ShowAllEntered(int week, const ScreenColors& colors) {
  SetCursor(kAllEnteredRow, std::nullopt, false);
  MessageBox box = OpenMessageBox(1, kAllEnteredWidth, colors);
  PutTextAtCursor(kAllEnteredText + IntegerText(week), colors.textAttr);
  WaitForKey();
  box.Close();
}

void ShowTeamDatabase(const SeasonFile& season, int team, const SeasonTables& tables,
                      const ScreenColors& colors) {
  // The window's bottom follows the game count: with 12 games the lines fill rows 9 to 20 and the
  // bottom frame sits at row 21.
  const int shown = std::min(season.GameCount(team), kMostGamesShown);
  Window window = OpenWindow(kWindowTop, kWindowLeft, shown + 9, kWindowRight, colors);
  // The title goes on the window's top frame row, between the two end characters.
  PutTextAt(std::string(1, kTitleLeftEnd) + " " + DatabaseTitle(tables.names, team) + " " +
                kTitleRightEnd,
            kWindowTop, kTitleColumn, colors.frameAttr);
  PutTextAt(kHeadingText, kWindowTop + 1, kHeadingColumn, colors.textAttr);
  PutTextAt(kRuleText, kWindowTop + 2, kHeadingColumn, colors.textAttr);
  // Games are drawn in file order from 1, game k on row 8 + k.
  for (int k = 1; k <= shown; ++k) {
    PutTextAt(DatabaseLine(season.ReadGame(team, k), team, tables.weekDates, tables.names),
              kWindowTop + 2 + k, kLineColumn, colors.textAttr);
  }
  WaitForKey();
  window.Close();
}

}  // namespace

void ReportMissingData(RunState& run, const SeasonTables& tables, const ScreenColors& colors) {
  // The week just finished: with currentWeek 5, week 4 is checked.
  const int week = run.currentWeek - 1;
  std::vector<int> missing;
  if (auto season = SeasonFile::Open(Season::kCurrent)) missing = TeamsMissingData(*season, week);

  if (missing.empty()) {
    run.weekDataComplete = true;
    ShowAllEntered(week, colors);
    return;
  }

  // Entry 0 is blank, so list position p is missing[p - 1]: with missing {7, 23}, position 2 is
  // team 23.
  std::vector<std::string> names = {""};
  for (int team : missing) names.push_back(tables.names.Name(team));
  SetCursor(kTeamListRow, kTeamListColumn, false);
  SavedArea underList = ChooseTeam(names, run, colors);
  // Esc leaves selectedTeam at 0, which fails this check, so no entry runs.
  if (run.selectedTeam >= 1 && run.selectedTeam <= static_cast<int>(missing.size())) {
    // selectedTeam now holds a team number, which EnterWeeklyData reads, in place of a list
    // position.
    run.selectedTeam = missing[static_cast<std::size_t>(run.selectedTeam - 1)];
    EnterWeeklyData(run, tables.names, colors, underList);
    // The team number would otherwise be taken as a position in the next missing list.
    run.selectedTeam = 1;
  }
}

void ViewDatabase(RunState& run, const SeasonTables& tables, const ScreenColors& colors) {
  const std::vector<std::string> teams = TeamNameList(tables.names);
  for (;;) {
    SetCursor(kTeamListRow, kTeamListColumn, false);
    const ListResult team =
        RunListToEnd(teams, run.selectedTeam, kTeamListWidth, kTeamListBottom, colors);
    // The list's position is kept for the next time, whether or not a team was chosen.
    run.selectedTeam = team.choice;
    if (team.outcome == ListOutcome::kCancelled) return;
    // The file is opened again for each team, so each table shows what is stored at that moment.
    if (const auto season = SeasonFile::Open(Season::kCurrent)) {
      ShowTeamDatabase(*season, run.selectedTeam, tables, colors);
    }
  }
}

}  // namespace gw
