/*
 * Runs the conference list and then fills a window with the turnover table of the chosen
 * conference. Each team's conference is read, and the members of the chosen one are counted to
 * size the window. Its height comes from TurnoverTableRows, capped so the bottom never passes row
 * 24. One row per team is written from the current season file until the bottom is reached. If the
 * season file cannot be opened, the window shows only the title and headings.
 */
#include "screens/turnover_table.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "domain/team_records.h"
#include "season/season_file.h"
#include "season/team_files.h"
#include "tui/keyboard.h"
#include "tui/lists.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace gw {

namespace {

constexpr int kListTop = 5, kListLeft = 34, kListWidth = 17, kListLowestRow = 16;
constexpr int kTop = 8, kLeft = 12, kRight = 68;
constexpr int kTitleRow = 9, kTitleCentre = 40;
constexpr int kHeadingRow = 11, kFirstTeamRow = 13, kTableColumn = 15;
// The window's shadow must stay on the screen.
constexpr int kLowestBottom = 24;

constexpr const char* kHeading = "Team            GA  TA   +/-  Gms   Avg GA   Avg TA";
constexpr const char* kHeadingRule = "----            --  --   ---  ---   ------   ------";

}  // namespace

void ShowTurnoverTable(RunState& run, const SeasonTables& tables, const ScreenColors& colors) {
  // Entry 0 is blank, so a list position equals the conference number 1 to 10.
  std::vector<std::string> conferences = {""};
  for (int c = 1; c <= 10; ++c)
    conferences.push_back(kConferenceNames[static_cast<std::size_t>(c)]);

  SetCursor(kListTop, kListLeft, false);
  const ListResult chosen =
      RunListToEnd(conferences, run.conferenceChoice, kListWidth, kListLowestRow, colors);
  run.conferenceChoice = chosen.choice;
  // Esc leaves before any window opens, but the list position is still kept.
  if (chosen.outcome != ListOutcome::kChosen) return;
  // The array is indexed by team number 1 to 80, and entry 0 is skipped when counting.
  const std::array<int, 81> conferenceOf = ReadConferences();

  const int conference = run.conferenceChoice;
  const int members =
      static_cast<int>(std::count(conferenceOf.begin() + 1, conferenceOf.end(), conference));
  // A conference with more teams than its usual count gets a taller window, as far as the
  // screen allows.
  const int bottom =
      std::min(kFirstTeamRow + TurnoverTableRows(conference, members), kLowestBottom);
  // When the rows asked for would pass the cap the bottom stays at 24: 13 + 14 = 27 becomes 24.
  Window window = OpenWindow(kTop, kLeft, bottom, kRight, colors);

  const std::string title = TurnoverTitle(conference);
  PutTextAt(title, kTitleRow, kTitleCentre - static_cast<int>(title.size()) / 2, colors.textAttr);
  PutTextAt(kHeading, kHeadingRow, kTableColumn, colors.textAttr);
  PutTextAt(kHeadingRule, kHeadingRow + 1, kTableColumn, colors.textAttr);
  SetCursor(kFirstTeamRow, kTableColumn, false);

  if (const auto file = SeasonFile::Open(Season::kCurrent)) {
    int row = kFirstTeamRow;
    for (const TurnoverRow& team :
         BuildTurnoverTable(*file, conference, conferenceOf, tables.names)) {
      // The bottom row is the frame, so with bottom 24 the teams fill rows 13 to 23, eleven at
      // most, and the rest are not shown.
      if (row >= bottom) break;
      PutTextAtCursor(team.text, colors.barAttr);
      // The cursor moves down one row and back to the table's column for the next team.
      SetCursor(++row, kTableColumn);
    }
  }

  WaitForKey();
  window.Close();
}

}  // namespace gw
