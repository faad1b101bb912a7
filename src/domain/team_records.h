// The figures of the team schedule view (records straight up and against the spread, each game's
// line, the point sums) and of the turnover table by conference, as plain values and the exact
// texts the screens put up. Nothing here draws.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "season/season_file.h"
#include "season/team_files.h"

namespace gw {

// --- team schedule

struct WonLostTied {
  int won = 0;
  int lost = 0;
  int tied = 0;  // a push, in the record against the spread
  bool operator==(const WonLostTied&) const = default;
};

// The winning percentage as its shortest decimal text (leading blank): wins over wins and
// losses, ties not counted, rounded to a tenth; " 0" when nothing counts.
std::string PercentText(const WonLostTied& record);
// "won-lost-tied  (percentage%)" with each count's leading blank and the percentage's dropped,
// e.g. " 2- 1- 0  (66.7%)".
std::string RecordText(const WonLostTied& record);

struct ScheduleLine {
  int week = 0;
  int opponent = 0;
  bool home = false;  // the viewed team plays at home (the opponent's name is as stored)
  int points = 0;     // the viewed team's
  int opponentPoints = 0;
  int spreadTenths = 0;  // from the viewed team's side
  char atsLetter = ' ';  // 'W', 'L', 'T', or ' ' when the game has no line or no score yet
  std::string text;      // date, opponent, points, spread and letter as shown on the line
};

struct TeamSchedule {
  std::string title;  // "1994 Schedule For <name>"
  std::vector<ScheduleLine> games;
  WonLostTied straightUp;
  WonLostTied ats;       // as counted from the games
  WonLostTied atsShown;  // what the view shows: zeros for the current season
  std::string recordText;
  std::string atsText;
  int pointsFor = 0;  // over every game, played or not
  int pointsAgainst = 0;
  std::string pointsForText;      // shortest decimal text, to end in the points-for column
  std::string pointsAgainstText;  // right-aligned in 5 characters
};

// The spread column: "      NL" without a line, "    Pick" for pick 'em, else the spread in
// points right-aligned in 8 characters (" 7", "-3.5").
std::string SpreadText(int spreadTenths);

// The schedule of `team` from its block of games in `season`. `weekDates` is indexed by week
// (element w the YYMMDD date of week w; a week outside it has date 0): the shared week dates
// for the current season, the prior-season file's own dates for the prior season.
TeamSchedule BuildTeamSchedule(Season season, int team, std::span<const GameRecord> games,
                               std::span<const std::int32_t> weekDates, const TeamNames& names);
// The same with the team's games read from an open season file.
TeamSchedule BuildTeamSchedule(const SeasonFile& file, int team,
                               std::span<const std::int32_t> weekDates, const TeamNames& names);

// --- turnover table

// Table rows the window is sized for, by conference 1-10 (element 0 unused).
extern const std::array<int, 11> kConferenceRows;
// The rows for a conference: its fixed count, or the number of its teams when that is larger.
int TurnoverTableRows(int conference, int teamsInConference);
// "<conference name> Conference".
std::string TurnoverTitle(int conference);

// A per-game average: " 0.0" when the sum is 0, else the sum per game rounded to a tenth with
// one decimal and a 0 before the point (" 2.2", " 1.0", " 0.5").
std::string TurnoverAverageText(int sum, int games);

struct TurnoverRow {
  int team = 0;
  int giveaways = 0;  // GA: turnovers the team lost
  int takeaways = 0;  // TA: turnovers its opponents lost
  int games = 0;      // games with statistics entered
  std::string text;   // name, GA, TA, difference, games and the two averages as shown
};

// The row of `team` over its games with statistics entered.
TurnoverRow BuildTurnoverRow(int team, std::span<const GameRecord> games, const TeamNames& names);
// The rows of the conference's teams, in team-number order. `conferenceOf` is indexed by team
// (element t the conference of team t, 1-80).
std::vector<TurnoverRow> BuildTurnoverTable(const SeasonFile& file, int conference,
                                            std::span<const int> conferenceOf,
                                            const TeamNames& names);

}  // namespace gw
