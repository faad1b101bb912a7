// The public college-football data exports as their services and client libraries hand them
// out: the games, the team game statistics and the betting lines of a season, in CSV (snake_case
// or camelCase headers) or in the services' JSON. A file is JSON when its first character opens
// an array or an object, CSV otherwise. Column names are matched without regard to case, "_",
// "-" or spaces, and columns that are not needed are passed over.
//
// This file reads the three tables and joins them game by game (each team's statistics and the
// chosen closing line onto its game); public_season.h maps the joined games onto a season of
// ours. Both `gridwise-data season` and the import of the same exports use them. Failures are
// returned as problem lines, each naming the file, the line and the column.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

enum class PublicShape { kGames, kTeamStats, kLines };

// One table as read: a row per game, per team and game, or per game and provider.
struct PublicTable {
  std::string name;  // the file's name as problems give it, control characters escaped
  bool json = false;
  bool camelCase = false;  // the file spells its columns homePoints rather than home_points
  int headerLine = 1;      // CSV: the header's line; JSON: the line of the first object
  std::vector<std::string> columns;  // as the file spells them, in order of first appearance
  struct Row {
    int line = 0;                     // JSON: the line the row's object starts on
    std::vector<std::string> fields;  // one per column; empty when absent or null
  };
  std::vector<Row> rows;

  // The column that any of `names` names (compared as NormalColumnName does).
  std::optional<std::size_t> Find(std::initializer_list<std::string_view> names) const;
  std::optional<std::size_t> Find(const std::vector<std::string_view>& names) const;
};

// A column name reduced to what matching compares: letters lowered, digits kept, the rest
// dropped ("homePoints", "home_points" and "Home Points" all give "homepoints").
std::string NormalColumnName(std::string_view name);

// Reads `text` as a table of `shape`, naming it `name` in problems. JSON: an array of games
// (kGames), of games each with its teams and their statistics in categories (kTeamStats), or of
// games each with its lines (kLines), flattened to one row per game, team or line. nullopt, with
// the problems, when the text cannot be read as either.
std::optional<PublicTable> ParsePublicTable(std::string_view text, std::string_view name,
                                            PublicShape shape, std::vector<std::string>& problems);
// The same from a file, within the size (and, for CSV, line) limits of every input file.
std::optional<PublicTable> ReadPublicTable(const std::filesystem::path& file, PublicShape shape,
                                           std::vector<std::string>& problems);

// --- the games of a season, joined

struct PublicSide {
  std::string team;        // as the data names it
  std::string conference;  // empty when the data gives none
  bool fcs = false;        // the data puts the team in the lower division
  std::optional<int> points;
  bool hasStatistics = false;  // a team-statistics row gave the three figures below
  int rushingYards = 0;
  int netPassingYards = 0;
  int turnovers = 0;  // lost: the team's giveaways
};

struct PublicGame {
  std::string id;
  int line = 0;  // the game's line in the games file
  int week = 0;  // as the data numbers it
  bool postseason = false;
  std::optional<std::chrono::sys_days> startDay;  // the day of start_date as written
  std::string notes;
  PublicSide home, away;
  std::optional<long> spreadTenths;  // closing spread from the home team's side
  std::optional<long> totalTenths;   // closing totals line
  std::string spreadProvider;
  bool Played() const { return home.points.has_value() && away.points.has_value(); }
};

// Whose lines are taken: `provider` when given, otherwise for each game the first provider of
// kPreferredProviders that has a spread for it, then the one that lines the most games of the
// file (ties by name).
struct LineChoice {
  std::string provider;
};
extern const std::vector<std::string> kPreferredProviders;

struct PublicSeason {
  std::string gamesFile;  // as problems name it
  int year = 0;
  std::vector<PublicGame> games;   // regular season and postseason, in file order
  int otherSeasonTypes = 0;        // games of any other season type, passed over
  std::vector<std::string> notes;  // lines dropped, and why
};

// Joins the statistics and (when given) the lines onto the games. Refused, with one problem per
// fault: a needed column missing, a field that is not what it should be, games of two seasons,
// a team in two conferences, a statistics row or a line for a game the games file lacks or for a
// team that plays neither side, statistics whose points disagree with the score, and a
// provider asked that lines no game.
std::optional<PublicSeason> GatherPublicSeason(const PublicTable& games, const PublicTable& stats,
                                               const PublicTable* lines, const LineChoice& choice,
                                               std::vector<std::string>& problems);

// A decimal number of the data ("-3.5", "145", " 7 "); nullopt unless it is one.
std::optional<double> ParseDecimal(std::string_view text);
// The day a start_date names: "2026-08-29", "2026-08-29T23:30:00.000Z" or with a space before
// the time; nullopt unless it begins with a real date.
std::optional<std::chrono::sys_days> ParseStartDay(std::string_view text);

}  // namespace gw
