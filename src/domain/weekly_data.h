// What the weekly data entry, the missing-data report and the database view show of the season
// file, as plain values and texts: the week list of a team with its marks, the eight entry lines
// and the fields they edit, the teams whose game of a week lacks its statistics, and the lines of
// the database view. Nothing here draws.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "season/season_file.h"
#include "season/team_files.h"

namespace gw {

// --- weekly data entry

struct WeekList {
  // Element w (1-15): the week number left-aligned in 4 characters and a mark: "-" without a
  // game, the check mark (251) once the statistics are entered, the character 0 (a blank) while
  // they are not. Element 0 is unused (the pop-up menu's items start at 1).
  std::vector<std::string> items;
  // Element w (1-15): the opponent of the week's game, 0 without a game.
  std::array<int, kWeeks + 1> opponentOfWeek{};
  // The week of the first game, in block order, whose statistics are not entered; 0 when all are.
  int preselectedWeek = 0;
};

// The week list of `team` from its games in block order. A game whose week is not 1-15 has no
// entry.
WeekList BuildWeekList(std::span<const GameRecord> games, int team);

// One line of the entry window: its label and the field of the game, seen from the team's side
// (the `home…` fields are the team's own figures, the `visitor…` fields the opponent's).
struct EntryLine {
  const char* label;
  std::int16_t GameRecord::*field;
};
constexpr int kEntryLines = 8;
// In screen order, rows 10 to 17.
extern const std::array<EntryLine, kEntryLines> kEntryLineTable;

// The opponent's copy of the game `entered` (the team's copy, in the file's orientation) when it
// holds statistics with a final score other than `entered`'s, the points compared team by team:
// the two copies would settle the game's bets differently. None when the opponent is outside the
// database, its copy of the game is missing or not entered, or the scores agree.
std::optional<GameRecord> DifferingOpponentCopy(const SeasonFile& season, int team,
                                                const GameRecord& entered);

// --- missing-data report

// The teams 1-80, in order, whose game of `week` has no statistics entered; a team without a
// game that week is not listed.
std::vector<int> TeamsMissingData(const SeasonFile& season, int week);

// --- database view

// "Database For " and the name as stored (14 characters).
std::string DatabaseTitle(const TeamNames& names, int team);

// One game of `team`'s block as the view lists it: MM/DD and two blanks, the opponent (capitals
// when it is the home team), the spread from the team's side in 7 characters, then the points
// for and against in 10, the team's rushing, passing and giveaways in 14 and the opponent's in
// 14. `weekDates` is indexed by week (a week outside it has date 0).
std::string DatabaseLine(const GameRecord& game, int team, std::span<const std::int32_t> weekDates,
                         const TeamNames& names);

}  // namespace gw
