// The import of a week's results from a CSV file: every game of the file is checked against the
// schedule before anything is written, then each database team's copy of each game is written
// and settled through SettleGame, exactly as data entry settles it, in file order. The program's
// "Import Data..." and `gridwise-data import` both run it.
//
// The file has the columns of the season's game source up to the home team's giveaways, with
// the spread allowed after them:
//   week,visitor,home,visitor_points,visitor_rush,visitor_pass,visitor_giveaways,
//   home_points,home_rush,home_pass,home_giveaways[,spread]
// Teams are numbers 1-137 or names as TEAMS.DAT spells them (any case). A game may be given
// with its teams the other way round; it is turned back to the schedule's order.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "season/season_file.h"
#include "season/team_files.h"

namespace gw {

// Each figure takes what the data-entry field takes.
constexpr int kLowestFigure = -99;
constexpr int kHighestFigure = 999;
// The widest line the pick screen takes, kept clear of the no-line marks (1000 and -1000): the
// spreads of an import and of the data tool's sources lie within it.
constexpr long kWidestSpreadTenths = 995;

extern const std::vector<std::string> kImportColumns;

// One database team's copy of a game as the import writes it: the stored record with the
// file's figures (and the file's spread when the copy has no line yet).
struct ImportCopy {
  int team = 0;      // the database team whose block holds the copy
  int position = 0;  // the copy's position in that block
  GameRecord record;
};

struct ImportGame {
  int line = 0;                    // the game's line in the file
  GameRecord scheduled;            // the game as the schedule has it, before the import
  bool reversed = false;           // the file gave the home team first
  bool alreadyEntered = false;     // a copy holds statistics already
  std::vector<ImportCopy> copies;  // one, or two when both teams are database teams
  int bets = 0;       // bets on the game that are not deleted (settled again when entered)
  int openBets = 0;   // of them, those still open
  int picks = 0;      // picks on the game that are not withdrawn
  int openPicks = 0;  // of them, those without final points
};

struct ImportPlan {
  std::string fileName;
  std::vector<ImportGame> games;      // in file order
  std::vector<std::string> problems;  // each with its line and field; when any, nothing is written
  std::vector<int> weeks;             // ascending
  int copies = 0;
  int bets = 0;  // the bet records the import settles, once each per game
  int openBets = 0;
  int picks = 0;  // the pick records it scores, once each per game
  int openPicks = 0;
  int alreadyEntered = 0;
  bool Ok() const { return problems.empty(); }
};

// Reads the file and checks every row against the season and the team names; reads the bet and
// pick files of the current directory for the summary. Writes nothing.
ImportPlan PlanImport(const std::filesystem::path& file, const TeamNames& names,
                      const SeasonFile& season);

struct ImportOutcome {
  int gamesWritten = 0;
  int copiesWritten = 0;
  int betsSettled = 0;  // bet records that hold their game's result on the disk
  int picksFilled = 0;  // pick records that hold their game's points
  // When a write failed the import stops there: the game (an index into the plan's games), how
  // many of its copies were written, and whether it was its bets or picks that failed.
  std::optional<std::size_t> failedGame;
  int failedGameCopiesWritten = 0;
  bool failedInSettlement = false;
  bool Complete() const { return !failedGame.has_value(); }
};

// Writes and settles the games of a plan without problems through SettleGame, one call per copy,
// in file order; `afterGame` hears the count of games done after each. Stops at the first write
// that fails. Importing the same file again writes the same bytes.
ImportOutcome ApplyImport(const ImportPlan& plan, SeasonFile& season,
                          const std::function<void(int)>& afterGame = {});

// The summary before the import and the account after it, one text per line, for the screen and
// the data tool alike. Both count the same records: every bet and pick on the games, settled again
// when they were settled before, the summary telling how many of them are still open.
std::vector<std::string> ImportSummaryLines(const ImportPlan& plan);
std::vector<std::string> ImportOutcomeLines(const ImportPlan& plan, const ImportOutcome& outcome);

}  // namespace gw
