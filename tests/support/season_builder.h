// Builds a small, complete data directory for a test in the current directory: the six files
// start-up checks for, plus the help text. Tests change the parts they care about first.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "season/season_writer.h"
#include "wagers/wager_files.h"

namespace gw::test {

struct SeasonBuilder {
  SeasonBuilder();

  SeasonImage current;
  SeasonImage prior;
  TeamsImage teams;
  BowlsImage bowls;
  std::vector<HelpTopic> help;
  std::array<std::uint16_t, 2000> opening{};

  // Writes SCHED94C.DAT, GRD1993.DAT, TEAMS.DAT, BOWLS94.DAT, GRD.TXT, GRD.IDX, GRD-OPN.DAT.
  void WriteAll() const;
  void WriteCurrent() const;
  void WritePrior() const;
  void WriteTeams() const;
  void WriteBowls() const;
  void WriteHelp() const;
  void WriteOpening() const;

  // A help topic of n lines: "Topic <t> line <k>" for k = 1..n.
  static HelpTopic NumberedTopic(int topic, int lines);
};

// A game of the schedule not played yet: its week, teams and line (tenths of a point from the
// home team's side), every figure 0.
GameRecord ScheduledGame(int week, int visitor, int home, int spreadTenths = 0);

// One side's figures in a game: points, rushing yards, passing yards, turnovers lost.
struct SideFigures {
  int points = 0, rush = 0, pass = 0, giveaways = 0;
};

// A game with both sides' figures and its line.
GameRecord PlayedGame(int week, int visitor, SideFigures v, int home, SideFigures h,
                      int spreadTenths = 0);

// Writes the records as the whole bet file or pick file.
void WriteBetFile(const std::vector<BetRecord>& bets);
void WritePickFile(const std::vector<PickRecord>& picks);

// The Saturdays of the 1994 season as YYMMDD, weeks 1-15 (element 0 unused).
extern const std::array<std::int32_t, 16> k1994WeekDates;

}  // namespace gw::test
