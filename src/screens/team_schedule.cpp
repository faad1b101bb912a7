#include "screens/team_schedule.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "domain/team_records.h"
#include "screens/team_chooser.h"
#include "season/season_file.h"
#include "tui/keyboard.h"
#include "tui/lists.h"
#include "tui/popup_menu.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace gw {

namespace {

// The season list.
constexpr int kSeasonListTop = 13, kSeasonListLeft = 6;
constexpr int kSeasonListWidth = 14, kSeasonListLowestRow = 16;
// The team list.
constexpr int kTeamListTop = 3, kTeamListLeft = 34;
constexpr int kTeamListWidth = 14, kTeamListLowestRow = 21;

// The window grows upward, one row a game, from a bottom fixed at row 24; past this many games
// it would reach the menu bar.
constexpr int kMostGamesShown = 15;
constexpr int kLeft = 27, kBottom = 24, kRight = 76;
constexpr int kTitleBarColumn = 34, kTitleCentre = 52;
constexpr int kLabelColumn = 39, kRecordColumn = 47;
constexpr int kHeadingColumn = 30, kGameColumn = 29;
constexpr int kSumRuleRow = 22, kSumRow = 23, kSumRuleColumn = 52, kPointsForEnd = 54;

constexpr const char* kHeading = "Date    Opponent       PF   PA   Spread   ATS";
constexpr const char* kHeadingRule = "----    --------       --   --   ------   ---";

[[nodiscard]] Window DrawSchedule(const TeamSchedule& schedule, const ScreenColors& colors) {
  const int total = static_cast<int>(schedule.games.size());
  const int shown = std::min(total, kMostGamesShown);
  const int top = 16 - shown;
  Window window = OpenWindow(top, kLeft, kBottom, kRight, colors);

  PutTextAt(std::string(1, static_cast<char>(181)) + std::string(34, ' ') + static_cast<char>(198),
            top, kTitleBarColumn, colors.frameAttr);
  PutTextAt(schedule.title, top, kTitleCentre - static_cast<int>(schedule.title.size()) / 2,
            colors.frameAttr);

  PutTextAt("Record:", top + 1, kLabelColumn, colors.textAttr);
  PutTextAt("A.T.S.:", top + 2, kLabelColumn, colors.textAttr);
  PutTextAt(kHeading, top + 4, kHeadingColumn, colors.textAttr);
  PutTextAt(kHeadingRule, top + 5, kHeadingColumn, colors.textAttr);

  // Games beyond what the window holds would be written over its heading and the menu bar: the
  // earliest ones give way, so that the latest games stay in view. They still count in the
  // records and the sums.
  for (int i = total - shown; i < total; ++i) {
    PutTextAt(schedule.games[static_cast<std::size_t>(i)].text, 22 - total + i, kGameColumn,
              colors.textAttr);
  }

  PutTextAt(schedule.recordText, top + 1, kRecordColumn, colors.textAttr);
  PutTextAt(schedule.atsText, top + 2, kRecordColumn, colors.textAttr);

  PutTextAt("---  ---", kSumRuleRow, kSumRuleColumn, colors.textAttr);
  const std::string sums = schedule.pointsForText + schedule.pointsAgainstText;
  PutTextAt(sums, kSumRow, kPointsForEnd + 1 - static_cast<int>(schedule.pointsForText.size()),
            colors.textAttr);
  return window;
}

}  // namespace

void ChooseSchedule(RunState& run, const SeasonTables& tables, const ScreenColors& colors) {
  // The season list stays drawn under the team list and the schedules.
  std::vector<std::string> seasons = {"", "1994 Schedules", "1993 Schedules"};
  PopupMenu seasonList;
  SetCursor(kSeasonListTop, kSeasonListLeft);
  const ListResult season = RunList(seasonList, seasons, run.scheduleSeason, kSeasonListWidth,
                                    kSeasonListLowestRow, colors);
  run.scheduleSeason = season.choice;
  if (season.outcome == ListOutcome::kChosen) {
    const std::vector<std::string> teams = TeamNameList(tables.names);
    for (;;) {
      SetCursor(kTeamListTop, kTeamListLeft, false);
      const ListResult team =
          RunListToEnd(teams, run.selectedTeam, kTeamListWidth, kTeamListLowestRow, colors);
      run.selectedTeam = team.choice;
      if (team.outcome == ListOutcome::kCancelled) break;
      ShowTeamSchedule(run.scheduleSeason, run.selectedTeam, tables, colors);
    }
  }
  seasonList.Close();
}

void ShowTeamSchedule(int season, int team, const SeasonTables& tables,
                      const ScreenColors& colors) {
  const Season which = season == kPriorSchedule ? Season::kPrior : Season::kCurrent;
  const auto file = SeasonFile::Open(which);
  if (!file) return;
  TeamSchedule schedule;
  if (which == Season::kCurrent) {
    schedule = BuildTeamSchedule(*file, team, tables.weekDates, tables.names);
  } else {
    // The prior season's own dates, read afresh from its file.
    const std::array<std::int32_t, 16> priorDates = file->ReadWeekDates();
    schedule = BuildTeamSchedule(*file, team, priorDates, tables.names);
  }
  Window window = DrawSchedule(schedule, colors);
  WaitForKey();
  window.Close();
}

}  // namespace gw
