/*
 * Reads a directory of readable sources (CSV tables, help text, and the opening screen's text and
 * colour keys) into a SourceSet, then builds the binary data files from it and writes them
 * together. ReadSources takes the current year from the names of the games files and reads teams
 * first, because games and bowls check every team number against the set of listed teams. Weeks,
 * home field, help and the opening screen are then read whether or not teams succeeded, so one run
 * reports problems in every file. The CSV readers walk their rows through Row, keep the first line
 * of each key in a map to name duplicates, and store a row only when it had no error. Any new
 * error line makes the whole result nullopt.
 */
#include "sources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include "domain/import.h"
#include "season/team_files.h"
#include "storage/csv.h"
#include "storage/text_io.h"

namespace gw::data {

namespace fs = std::filesystem;

// The header teams.csv must carry; ReadTeams reads the fields by position, 0 to 2 in this order.
const std::vector<std::string> kTeamColumns = {"team", "name", "conference"};

const std::vector<std::string>& GameColumns() {
  // The columns of an import, and the block a differing copy belongs to.
  static const std::vector<std::string> columns = [] {
    // Building the list inside a function-local static means kImportColumns is read on the first
    // call, not during static initialisation, whose order across files is unspecified.
    std::vector<std::string> c = kImportColumns;
    c.push_back("block");
    return c;
  }();
  return columns;
}

// The game columns followed by "total". ReadGames pairs this list with GameColumns().size(), the
// count of the columns the season files keep.
const std::vector<std::string>& GameColumnsWithTotal() {
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> c = GameColumns();
    c.push_back("total");
    return c;
  }();
  return columns;
}

// 1994 gives "games1994.csv", 13 characters for any four-digit year, which GamesFileYears relies
// on.
std::string GamesCsvName(int year) {
  return "games" + std::to_string(year) + ".csv";
}

// Lists the years of the games files in `dir`, ascending. An error opening or stepping the
// directory ends the loop and returns the years found so far, empty when the directory cannot be
// read.
std::vector<int> GamesFileYears(const fs::path& dir) {
  std::vector<int> years;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // 13 is "games" (5) plus four digits plus ".csv" (4).
    if (name.size() != 13 || !name.starts_with("games") || !name.ends_with(".csv")) continue;
    const auto year = ParseInteger(std::string_view(name).substr(5, 4), 1900, 2099);
    // Rebuilding the name from the parsed year and comparing keeps only names spelled exactly
    // games<year>.csv, whatever other spellings ParseInteger might accept.
    if (year && GamesCsvName(static_cast<int>(*year)) == name) {
      years.push_back(static_cast<int>(*year));
    }
  }
  // Sorted so that ReadSources can take back() as the latest year.
  std::ranges::sort(years);
  return years;
}

const std::vector<std::string> kWeekColumns = {"season", "week", "date"};
const std::vector<std::string> kHomeFieldColumns = {"team", "points"};
// Column 4 is read by Spread, so a bowl's spread takes the same forms as a game's.
const std::vector<std::string> kBowlColumns = {"bowl", "name", "visitor", "home", "spread"};

namespace {

// The range of each game statistic, the values a std::int16_t holds.
constexpr long kInt16Min = -32768;
constexpr long kInt16Max = 32767;
// The longest bowl name Row::Name accepts for column 1.
constexpr std::size_t kBowlNameLength = 12;

// Whether the source `name` of `dir` can be read as UTF-8 text. A directory in its place, or a
// file saved as UTF-16 (whose lines would read as nothing the tool knows), is told as such.
bool SourceIsAFile(const fs::path& dir, const char* name, std::vector<std::string>& errors) {
  std::error_code ec;
  if (fs::is_directory(dir / name, ec)) {
    errors.push_back(std::string(name) + ": cannot be read from " + EscapeControls(dir.string()) +
                     " (it is a directory)");
    return false;
  }
  std::ifstream in(dir / name, std::ios::binary);
  char start[2] = {1, 1};
  if (!in.read(start, sizeof start)) return true;  // short or unreadable: told when it is read
  // FF FE and FE FF are the two byte order marks of UTF-16. Without them, a file beginning "A" in
  // UTF-16LE reads 41 00: exactly one of the two bytes is zero, so it is refused, while UTF-8 text
  // such as "te" has no zero and passes.
  const bool byteOrderMark =
      (start[0] == '\xFF' && start[1] == '\xFE') || (start[0] == '\xFE' && start[1] == '\xFF');
  // Without its mark, UTF-16 text shows as a zero byte beside each ASCII character.
  if (byteOrderMark || (start[0] == 0) != (start[1] == 0)) {
    errors.push_back(std::string(name) + ": the file is saved as UTF-16; save it as UTF-8");
    return false;
  }
  return true;
}

// A source CSV of `dir`, every column required.
std::optional<CsvTable> ReadCsv(const fs::path& dir, const char* name,
                                const std::vector<std::string>& columns,
                                std::vector<std::string>& errors) {
  // The error is already recorded by SourceIsAFile, so nothing more is added here.
  if (!SourceIsAFile(dir, name, errors)) return std::nullopt;
  return ReadCsvTable(dir / name, name, columns, errors);
}

using Row = CsvFields;

// A spread in points ("-3.5", "7", "0") or "NL" (also an empty field) for no line; the import's
// range, so that no spread reads as the no-line mark.
std::optional<std::int16_t> Spread(Row& row, std::size_t column) {
  const auto tenths =
      row.Points(column, -kWidestSpreadTenths, kWidestSpreadTenths, "a spread", "NL", kNoLine);
  if (!tenths) return std::nullopt;
  // Callers treat nullopt as a failed row, alongside row.Ok().
  return static_cast<std::int16_t>(*tenths);
}

// --- teams

struct TeamList {
  // The team numbers accepted from teams.csv; ReadGames and ReadBowls reject any team not in this
  // set.
  std::set<int> known;
  // The names and conferences that become the teams data file.
  TeamsImage image;
};

// All or nothing: one failed row makes the result nullopt, and ReadSources then skips games and
// bowls.
std::optional<TeamList> ReadTeams(const fs::path& dir, std::vector<std::string>& errors) {
  const auto table = ReadCsv(dir, kTeamsCsv, kTeamColumns, errors);
  if (!table) return std::nullopt;
  TeamList teams;
  // Team number to the line that first listed it, for the duplicate message.
  std::map<int, int> lineOf;
  bool ok = true;
  for (const CsvRow& csvRow : table->rows) {
    Row row(*table, csvRow, errors);
    // Teams 1 to kDatabaseTeams are database teams; higher numbers up to kAllTeams are opponents
    // outside the database.
    const auto team = row.Number(0, 1, kAllTeams);
    const auto name = row.Name(1, kTeamNameLength);
    // Stays 0 for an opponent outside the database, which has no conference slot.
    long conference = 0;
    if (team && *team <= kDatabaseTeams) {
      const std::string text = row.Text(2);
      bool named = false;
      // A text that matches conference c's name, ignoring case, gives c; when no name matches, the
      // text is read as a number 1-10 below.
      for (int c = 1; c <= 10; ++c) {
        if (Lower(text) == Lower(kConferenceNames[static_cast<std::size_t>(c)])) {
          conference = c;
          named = true;
        }
      }
      if (!named) {
        // Every database team is in a conference: the turnover table and the check count on it.
        const auto number = ParseInteger(text, 1, 10);
        if (text.empty()) {
          row.Error(2, "missing: team " + std::to_string(*team) +
                           " is a database team and belongs to a conference 1-10 (the number or "
                           "its name)");
        } else if (!number) {
          row.Error(2, Quoted(text) + " is neither a conference number 1-10 nor a conference name");
        } else {
          conference = *number;
        }
      }
    } else if (team && !row.Empty(2)) {
      row.Error(2, "only teams 1-80 belong to a conference; team " + std::to_string(*team) +
                       " is an opponent outside the database");
    }
    if (team) {
      // Checked even when other fields of the row failed, so both problems are reported in one
      // run.
      const auto [at, inserted] = lineOf.emplace(static_cast<int>(*team), row.Line());
      if (!inserted) {
        row.Error(0, "team " + std::to_string(*team) + " is already listed on line " +
                         std::to_string(at->second));
      }
    }
    // The row is skipped but reading goes on, so every bad row is reported before the function
    // gives up.
    if (!row.Ok()) {
      ok = false;
      continue;
    }
    // The dereferences rely on row.Ok() being false whenever Number or Name gave nullopt.
    const auto t = static_cast<std::size_t>(*team);
    teams.known.insert(static_cast<int>(*team));
    teams.image.names[t] = *name;
    if (*team <= kDatabaseTeams) teams.image.conferences[t] = static_cast<std::int16_t>(conference);
  }
  // Good rows already gathered are discarded when any row failed.
  if (!ok) return std::nullopt;
  return teams;
}

// --- games

struct SourceGame {
  GameRecord game;
  // The CSV line of the row, for messages of the second pass.
  int line = 0;
  int block = 0;  // 0: the block of each database team; otherwise that team's block only
};

// Gives "team 12 (Name)", the stored name converted from CP437 for the message, or just "team 12"
// when the name trims to nothing.
std::string TeamLabel(const TeamList& teams, int team) {
  const std::string name = TrimmedName(teams.image.names[static_cast<std::size_t>(team)]);
  return "team " + std::to_string(team) + (name.empty() ? "" : " (" + Cp437ToUtf8Text(name) + ")");
}

// Two passes: the first parses each row on its own, the second checks rules across rows (pairs of
// block copies, one game a week per team) and adds each passing game to `image`. A failure in the
// first pass returns before anything is added; in the second, games of good rows are added even
// when another row fails.
bool ReadGames(const fs::path& dir, const std::string& fileName, const TeamList& teams,
               SeasonImage& image, std::vector<std::string>& errors) {
  // The pointer stays valid while `fileName` lives, which covers the whole call.
  const char* name = fileName.c_str();
  if (!SourceIsAFile(dir, name, errors)) return false;
  // The totals line may follow the columns the season files keep.
  const auto table =
      ReadCsvTable(dir / name, name, GameColumnsWithTotal(), errors, GameColumns().size());
  if (!table) return false;
  bool ok = true;
  std::vector<SourceGame> games;
  // For each kept game, its index in table->rows, so the second pass can attach errors to the
  // right line.
  std::vector<std::size_t> rowOf;
  for (std::size_t r = 0; r < table->rows.size(); ++r) {
    Row row(*table, table->rows[r], errors);
    SourceGame g;
    g.line = row.Line();
    const auto week = row.Number(0, 1, kWeeks);
    // side[0] is the visitor (column 1), side[1] the home team (column 2).
    std::optional<long> side[2];
    for (std::size_t c : {std::size_t{1}, std::size_t{2}}) {
      side[c - 1] = row.Number(c, 1, kAllTeams);
      // Resetting an unlisted team makes the checks below skip it instead of reporting it again.
      if (side[c - 1] && !teams.known.contains(static_cast<int>(*side[c - 1]))) {
        row.Error(c, "team " + std::to_string(*side[c - 1]) + " is not listed in " + kTeamsCsv);
        side[c - 1].reset();
      }
    }
    std::int16_t stats[8] = {};
    // Columns 3-10 are the eight statistics: the visitor's four, then the home team's four, as the
    // record below orders them.
    for (std::size_t c = 3; c < 11; ++c) {
      const auto v = row.Number(c, kInt16Min, kInt16Max, 0L);
      // A field that fails leaves 0 here; row.Ok() is false then, so the value is never stored.
      if (v) stats[c - 3] = static_cast<std::int16_t>(*v);
    }
    const auto spread = Spread(row, 11);
    if (side[0] && side[1]) {
      if (*side[0] == *side[1]) {
        row.Error(2, "a team cannot play itself");
      } else if (*side[0] > kDatabaseTeams && *side[1] > kDatabaseTeams) {
        row.Error(1, "neither team is a database team (1-80); the game belongs to no team's block");
      }
    }
    // The block is optional; when given, it must be a database team and one of the game's two
    // sides.
    if (!row.Empty(12)) {
      const auto block = row.Number(12, 1, kDatabaseTeams);
      if (block && side[0] && side[1] && *block != *side[0] && *block != *side[1]) {
        row.Error(12, "team " + std::to_string(*block) + " plays neither side of this game");
      } else if (block) {
        g.block = static_cast<int>(*block);
      }
    }
    // week and spread are tested as well as row.Ok(), since both are dereferenced below.
    if (!row.Ok() || !week || !spread) {
      ok = false;
      continue;
    }
    // Record order: week, visitor, the visitor's four statistics, home, the home team's four,
    // spread.
    g.game = {static_cast<std::int16_t>(*week),
              static_cast<std::int16_t>(*side[0]),
              stats[0],
              stats[1],
              stats[2],
              stats[3],
              static_cast<std::int16_t>(*side[1]),
              stats[4],
              stats[5],
              stats[6],
              stats[7],
              *spread};
    // A block named for a game against an outside opponent is the game's only block anyway.
    if (g.block != 0 && (g.game.visitor > kDatabaseTeams || g.game.home > kDatabaseTeams))
      g.block = 0;
    // rowOf grows in step with games, so games[i] came from table->rows[rowOf[i]].
    games.push_back(g);
    rowOf.push_back(r);
  }
  // The cross-row checks would only add noise over rows that already failed.
  if (!ok) return false;

  // Copies placed one block at a time must come in pairs, so that both teams list the game.
  std::map<std::tuple<int, int, int, int>, int> copies;
  for (const SourceGame& g : games) {
    if (g.block != 0)
      copies.emplace(std::tuple{g.game.week, g.game.visitor, g.game.home, g.block}, g.line);
  }
  // One game a week for every database team, per block. An opponent outside the database may
  // stand for several teams (the teams a season from the public data does not number), so it
  // may meet several database teams in a week.
  std::map<std::pair<int, int>, int> lineOfTeamWeek;
  for (std::size_t i = 0; i < games.size(); ++i) {
    const SourceGame& g = games[i];
    // Rebuilt so that errors name the row's own line.
    Row row(*table, table->rows[rowOf[i]], errors);
    if (g.block != 0) {
      // The block is one of the two sides, so the sum minus it is the other: visitor 5, home 12,
      // block 5 gives 12.
      const int other = g.game.visitor + g.game.home - g.block;
      if (!copies.contains(std::tuple{g.game.week, g.game.visitor, g.game.home, other})) {
        row.Error(12, "the copy of this game for " + TeamLabel(teams, other) +
                          "'s block is missing: add a row with block " + std::to_string(other) +
                          " or leave block empty");
      }
    }
    for (int team : {static_cast<int>(g.game.visitor), static_cast<int>(g.game.home)}) {
      // Outside teams are not counted, nor, in a block copy, the team whose block it is not; its
      // own copy counts it. A game 5 at 12 with no block counts both teams once; copies with block
      // 5 and block 12 count 5 from the first and 12 from the second, again once each.
      if (team > kDatabaseTeams || (g.block != 0 && team != g.block)) continue;
      const auto [at, inserted] = lineOfTeamWeek.emplace(std::pair{team, g.game.week}, g.line);
      if (!inserted) {
        row.Error(0, TeamLabel(teams, team) + " already plays in week " +
                         std::to_string(g.game.week) + " (line " + std::to_string(at->second) +
                         ")");
      }
    }
    if (!row.Ok()) {
      ok = false;
      continue;
    }
    if (g.block != 0) {
      // A copy goes only into its team's block; a game with no block goes to both teams' blocks
      // through AddGame.
      image.AddGameToBlock(g.block, g.game);
    } else {
      image.AddGame(g.game);
    }
  }
  return ok;
}

// --- week dates and home-field advantages

// A week's date as the season file keeps it (YYMMDD), from "1994-09-03" or "940903"; nullopt
// unless it is a real date. Six digits read their year as the program does (50-99: 19YY).
std::optional<std::int32_t> ParseDate(const std::string& text) {
  std::optional<long> year, month, day;
  if (text.size() == 6 && text.find_first_not_of("0123456789") == std::string::npos) {
    // The digit check guarantees two digits, always within 0-99, so the dereference has a value.
    const long yy = *ParseInteger(text.substr(0, 2), 0, 99);
    // "940903" gives 1994; "050903" gives 2005.
    year = yy >= 50 ? 1900 + yy : 2000 + yy;
    month = ParseInteger(text.substr(2, 2), 1, 12);
    day = ParseInteger(text.substr(4, 2), 1, 31);
  } else if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    year = ParseInteger(text.substr(0, 4), 1900, 2099);
    month = ParseInteger(text.substr(5, 2), 1, 12);
    day = ParseInteger(text.substr(8, 2), 1, 31);
  }
  if (!year || !month || !day) return std::nullopt;
  // Index 0 is unused so that month indexes directly; February allows 29 and the leap test below
  // rejects it in other years.
  static constexpr int kDays[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The Gregorian rule: 2000 is leap, 1900 is not.
  const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
  if (*day > kDays[*month] || (*month == 2 && *day == 29 && !leap)) return std::nullopt;
  // 1994-09-03 gives 94*10000 + 9*100 + 3 = 940903; a year such as 2005 gives 50903, its leading
  // zero lost.
  return static_cast<std::int32_t>((*year % 100) * 10000 + *month * 100 + *day);
}

// Reads weeks.csv for the current season and the one before; each date goes to that season's
// image.
bool ReadWeeks(const fs::path& dir, int currentYear, SourceSet& out,
               std::vector<std::string>& errors) {
  const int priorYear = currentYear - 1;
  const auto table = ReadCsv(dir, kWeeksCsv, kWeekColumns, errors);
  if (!table) return false;
  bool ok = true;
  // (season, week) to the first line giving its date.
  std::map<std::pair<long, long>, int> lineOf;
  for (const CsvRow& csvRow : table->rows) {
    Row row(*table, csvRow, errors);
    const auto season = row.Number(0, priorYear, currentYear);
    const auto week = row.Number(1, 1, kWeeks);
    // The date is parsed even when other fields failed, so every problem of the row is reported.
    const auto date = ParseDate(row.Text(2));
    if (!date) {
      row.Error(2,
                Quoted(row.Text(2)) + " is not a date such as 1994-09-03 (or six digits YYMMDD)");
    }
    if (season && week) {
      const auto [at, inserted] = lineOf.emplace(std::pair{*season, *week}, row.Line());
      if (!inserted) {
        row.Error(1, "week " + std::to_string(*week) + " of " + std::to_string(*season) +
                         " already has a date (line " + std::to_string(at->second) + ")");
      }
    }
    if (!row.Ok()) {
      ok = false;
      continue;
    }
    // The season was checked to lie within priorYear..currentYear, so anything not current is the
    // prior season.
    SeasonImage& image = *season == currentYear ? out.current : out.prior;
    image.weekDates[static_cast<std::size_t>(*week)] = *date;
  }
  return ok;
}

// Reads homefield.csv: each database team's advantage of 0 to 9 points, kept only for the current
// season.
bool ReadHomeField(const fs::path& dir, SourceSet& out, std::vector<std::string>& errors) {
  const auto table = ReadCsv(dir, kHomeFieldCsv, kHomeFieldColumns, errors);
  if (!table) return false;
  bool ok = true;
  std::map<long, int> lineOf;
  for (const CsvRow& csvRow : table->rows) {
    Row row(*table, csvRow, errors);
    const auto team = row.Number(0, 1, kDatabaseTeams);
    const auto points = row.Number(1, 0, 9);
    if (team) {
      const auto [at, inserted] = lineOf.emplace(*team, row.Line());
      if (!inserted) {
        row.Error(0, "team " + std::to_string(*team) + " already has an advantage (line " +
                         std::to_string(at->second) + ")");
      }
    }
    if (!row.Ok()) {
      ok = false;
      continue;
    }
    out.current.homeField[static_cast<std::size_t>(*team)] = static_cast<std::int16_t>(*points);
  }
  return ok;
}

// --- bowls

bool ReadBowls(const fs::path& dir, const TeamList& teams, SourceSet& out,
               std::vector<std::string>& errors) {
  const auto table = ReadCsv(dir, kBowlsCsv, kBowlColumns, errors);
  if (!table) return false;
  bool ok = true;
  std::map<long, int> lineOfBowl;
  // A team may play in one bowl only; this keeps the line of its first bowl.
  std::map<long, int> lineOfTeam;
  for (const CsvRow& csvRow : table->rows) {
    Row row(*table, csvRow, errors);
    const auto bowl = row.Number(0, 1, kBowls);
    const auto name = row.Name(1, kBowlNameLength);
    // Sides start at 0, the value stored when both team fields are empty because the teams are not
    // known yet.
    std::optional<long> side[2] = {0L, 0L};
    // Exactly one empty team field is an error; both empty or both given are accepted.
    if (row.Empty(2) != row.Empty(3)) {
      row.Error(row.Empty(2) ? 2 : 3,
                "give both teams of the bowl, or neither while they are not known");
    } else if (!row.Empty(2)) {
      for (std::size_t c : {std::size_t{2}, std::size_t{3}}) {
        side[c - 2] = row.Number(c, 1, kAllTeams);
        if (side[c - 2] && !teams.known.contains(static_cast<int>(*side[c - 2]))) {
          row.Error(c, "team " + std::to_string(*side[c - 2]) + " is not listed in " + kTeamsCsv);
          side[c - 2].reset();
        }
      }
      if (side[0] && side[1] && *side[0] == *side[1]) row.Error(3, "a team cannot play itself");
      for (std::size_t c : {std::size_t{2}, std::size_t{3}}) {
        if (!side[c - 2] || *side[c - 2] == 0) continue;
        const auto [at, inserted] = lineOfTeam.emplace(*side[c - 2], row.Line());
        if (!inserted && at->second != row.Line()) {
          row.Error(c, TeamLabel(teams, static_cast<int>(*side[c - 2])) +
                           " already plays in a bowl (line " + std::to_string(at->second) + ")");
        }
      }
    }
    const auto spread = Spread(row, 4);
    if (bowl) {
      const auto [at, inserted] = lineOfBowl.emplace(*bowl, row.Line());
      if (!inserted) {
        row.Error(0, "bowl " + std::to_string(*bowl) + " is already listed on line " +
                         std::to_string(at->second));
      }
    }
    if (!row.Ok() || !side[0] || !side[1] || !spread) {
      ok = false;
      continue;
    }
    // Row::Number limited bowl to 1..kBowls, which this index relies on.
    const auto b = static_cast<std::size_t>(*bowl);
    out.bowls.names[b] = *name;
    out.bowls.games[b].visitor = static_cast<std::int16_t>(*side[0]);
    out.bowls.games[b].home = static_cast<std::int16_t>(*side[1]);
    out.bowls.games[b].spreadTenths = *spread;
  }
  // Checked only when every row passed: each bowl number from 1 to kBowls must appear.
  for (int b = 1; ok && b <= kBowls; ++b) {
    if (!lineOfBowl.contains(b)) {
      errors.push_back(std::string(kBowlsCsv) + ": bowl " + std::to_string(b) +
                       " is missing; the season always has 18 bowls");
      ok = false;
    }
  }
  return ok;
}

// --- help text

bool ReadHelp(const fs::path& dir, SourceSet& out, std::vector<std::string>& errors) {
  if (!SourceIsAFile(dir, kHelpSource, errors)) return false;
  // Left as kCannotRead unless ReadTextLines names a size problem, which picks between the two
  // messages below.
  TextReadFailure failure = TextReadFailure::kCannotRead;
  const auto lines = ReadTextLines(dir / kHelpSource, &failure);
  if (!lines) {
    errors.push_back(failure != TextReadFailure::kCannotRead
                         ? TooLargeProblem(kHelpSource, failure)
                         : std::string(kHelpSource) + ": cannot be read from " + dir.string());
    return false;
  }
  bool ok = true;
  std::map<int, int> lineOfTopic;
  // The topic receiving lines: nullptr before the first marker and after a bad one, so those lines
  // are dropped.
  HelpTopic* topic = nullptr;
  // Reports with a 1-based line number and makes the result false.
  auto error = [&](std::size_t i, const std::string& message) {
    errors.push_back(std::string(kHelpSource) + " line " + std::to_string(i + 1) + ": " + message);
    ok = false;
  };
  for (std::size_t i = 0; i < lines->size(); ++i) {
    const std::string& line = (*lines)[i];
    // "#topic 12" gives topic 12, spaces around the number trimmed.
    if (line.starts_with(kHelpMarker)) {
      const std::string number =
          Trim(std::string_view(line).substr(std::string_view(kHelpMarker).size()));
      const auto value = ParseInteger(number, 1, kInt16Max);
      if (!value) {
        error(i, Quoted(number) + " is not a topic number from 1 to 32767");
        topic = nullptr;
        continue;
      }
      const auto [at, inserted] =
          lineOfTopic.emplace(static_cast<int>(*value), static_cast<int>(i) + 1);
      // The duplicate is still added as a topic, but the error makes the whole result false.
      if (!inserted) {
        error(i, "topic " + number + " already begins on line " + std::to_string(at->second));
      }
      out.help.push_back({static_cast<std::int16_t>(*value), {}});
      // Taken after push_back and used only until the next push_back replaces it, so a
      // reallocation of out.help never leaves it pointing at freed storage.
      topic = &out.help.back();
      continue;
    }
    if (topic == nullptr) continue;  // notes before the first topic
    std::size_t badAt = 0;
    // On failure, badAt holds the position reported in the message.
    const auto converted = Utf8ToCp437(line, &badAt);
    if (!converted) {
      error(i, "character " + std::to_string(badAt) +
                   " has no place in the data files' character set");
      continue;
    }
    if (!converted->empty() && converted->front() == '|') {
      error(i, "a line starting with \"|\" would end the topic early");
      continue;
    }
    topic->lines.push_back(*converted);
    const std::size_t n = topic->lines.size();
    // The first two lines of a topic are not held to kHelpLineWidth.
    if (n > 2 && converted->size() > kHelpLineWidth) {
      error(i, "the line is " + std::to_string(converted->size()) +
                   " characters long; the help box shows " + std::to_string(kHelpLineWidth));
    }
    if (n == kHelpTopicLines + 1) {
      error(i, "topic " + std::to_string(topic->topic) + " runs past " +
                   std::to_string(kHelpTopicLines) + " lines, more than the help viewer reads");
    }
  }
  // Blank lines that only separate one topic from the next are not part of it.
  for (HelpTopic& t : out.help) {
    while (!t.lines.empty() && Trim(t.lines.back()).empty()) t.lines.pop_back();
  }
  // Every topic in kProgramTopics must begin somewhere; missing ones are listed in one message.
  std::vector<int> missing;
  for (int topic : kProgramTopics) {
    if (!lineOfTopic.contains(topic)) missing.push_back(topic);
  }
  if (!missing.empty()) {
    std::string list;
    for (std::size_t i = 0; i < missing.size(); ++i) {
      // Joins with commas and "and" before the last: 3, 7, 9 give "3, 7 and 9".
      list += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + std::to_string(missing[i]);
    }
    errors.push_back(std::string(kHelpSource) + ": " +
                     (missing.size() == 1
                          ? "topic " + list + " is missing; the program asks for it"
                          : "topics " + list + " are missing; the program asks for each of them"));
    ok = false;
  }
  return ok;
}

// --- opening screen

bool ReadOpening(const fs::path& dir, SourceSet& out, std::vector<std::string>& errors) {
  // Checking the text first, into a variable, keeps the || below from skipping the colours check,
  // so both files' problems are reported.
  const bool textIsAFile = SourceIsAFile(dir, kOpeningSource, errors);
  if (!SourceIsAFile(dir, kOpeningColorsSource, errors) || !textIsAFile) return false;
  TextReadFailure textFailure = TextReadFailure::kCannotRead;
  TextReadFailure colorsFailure = TextReadFailure::kCannotRead;
  const auto text = ReadTextLines(dir / kOpeningSource, &textFailure);
  const auto colors = ReadTextLines(dir / kOpeningColorsSource, &colorsFailure);
  bool ok = true;
  // Both files are checked before returning, so a failure to read each is reported.
  for (const auto& [lines, name, failure] :
       {std::tuple{&text, kOpeningSource, textFailure},
        std::tuple{&colors, kOpeningColorsSource, colorsFailure}}) {
    if (!*lines) {
      errors.push_back(failure != TextReadFailure::kCannotRead
                           ? TooLargeProblem(name, failure)
                           : std::string(name) + ": cannot be read from " + dir.string());
      ok = false;
    }
  }
  if (!ok) return false;
  auto error = [&](const char* name, std::size_t i, const std::string& message) {
    errors.push_back(std::string(name) + " line " + std::to_string(i + 1) + ": " + message);
    ok = false;
  };

  // Rows stay empty where the text is short; missing characters become spaces when the cells are
  // built.
  std::array<std::string, kScreenRows> rows;
  if (text->size() > kScreenRows) {
    // Reported at index kScreenRows, the first line past the screen.
    error(kOpeningSource, kScreenRows, "the screen has 25 rows; this line is past them");
  }
  for (std::size_t r = 0; r < text->size() && r < kScreenRows; ++r) {
    std::size_t badAt = 0;
    const auto converted = Utf8ToCp437((*text)[r], &badAt);
    if (!converted) {
      error(kOpeningSource, r,
            "character " + std::to_string(badAt) + " has no place in the screen's character set");
    } else if (converted->size() > kScreenColumns) {
      error(kOpeningSource, r,
            "the row is " + std::to_string(converted->size()) +
                " characters long; the screen has 80 columns");
    } else {
      rows[r] = *converted;
    }
  }

  // Key character to colour attribute byte.
  std::map<char, std::uint8_t> legend;
  // Lines without '=' are rows of colour keys, kept with their line index for messages.
  std::vector<std::pair<std::size_t, std::string>> grid;
  for (std::size_t i = 0; i < colors->size(); ++i) {
    const std::string& line = (*colors)[i];
    const std::string trimmed = Trim(line);
    // Blank and "#" lines are skipped, so a row of keys cannot be blank or begin with '#', and '#'
    // is refused as a key below.
    if (trimmed.empty() || trimmed.front() == '#') continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos) {
      grid.emplace_back(i, line);
      continue;
    }
    const std::string key = Trim(std::string_view(line).substr(0, equals));
    const std::string rest = Trim(std::string_view(line).substr(equals + 1));
    // Only the first word after '=' is the value, so text may follow it: "B = 1F blue" gives 0x1F,
    // 31.
    const std::string hex = rest.substr(0, rest.find_first_of(" \t"));
    const bool hexOk =
        hex.size() == 2 && hex.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    // The key is one byte and at most 126, so it is ASCII.
    if (key.size() != 1 || key[0] == '#' || static_cast<unsigned char>(key[0]) > 126 || !hexOk) {
      error(
          kOpeningColorsSource, i,
          "a legend line reads K = hh: one key character and a colour attribute in two hex digits");
      continue;
    }
    if (!legend.emplace(key[0], static_cast<std::uint8_t>(std::stoi(hex, nullptr, 16))).second) {
      error(kOpeningColorsSource, i, "the key " + Quoted(key) + " is already in the legend");
    }
  }
  // Checked only when no earlier error was reported: there must be exactly kScreenRows rows of
  // keys.
  if (ok && grid.size() != kScreenRows) {
    errors.push_back(std::string(kOpeningColorsSource) + ": " + std::to_string(grid.size()) +
                     " rows of colour keys; the screen has 25");
    return false;
  }
  // The loop stops at the first row with an error, since error clears ok.
  for (std::size_t r = 0; ok && r < grid.size(); ++r) {
    const auto& [i, keys] = grid[r];
    if (keys.size() != kScreenColumns) {
      error(
          kOpeningColorsSource, i,
          "the row has " + std::to_string(keys.size()) + " colour keys; the screen has 80 columns");
      continue;
    }
    for (std::size_t c = 0; c < keys.size(); ++c) {
      const auto found = legend.find(keys[c]);
      if (found == legend.end()) {
        error(kOpeningColorsSource, i,
              "column " + std::to_string(c + 1) + ": the key " + Quoted(std::string(1, keys[c])) +
                  " is not in the legend");
        // Only the first unknown key of a row is reported.
        break;
      }
      const std::uint8_t ch = c < rows[r].size() ? static_cast<std::uint8_t>(rows[r][c]) : ' ';
      // Each cell holds the character in its low byte and the attribute in its high byte: 'A'
      // (0x41) with 0x1F gives 0x1F41. Row 1, column 0 is cell 80, so 25 rows of 80 fill all 2000
      // cells.
      out.opening[r * kScreenColumns + c] = static_cast<std::uint16_t>(ch | (found->second << 8));
    }
  }
  return ok;
}

}  // namespace

std::optional<SourceSet> ReadSources(const fs::path& dir, std::vector<std::string>& errors) {
  // `errors` may already hold lines; only those added here make the result nullopt.
  const std::size_t before = errors.size();
  SourceSet out;
  out.current.season = Season::kCurrent;
  out.prior.season = Season::kPrior;
  // The season is the latest year of the games files; the demo's when there are none, so that
  // their absence is told by name.
  const std::vector<int> years = GamesFileYears(dir);
  // With games1993.csv and games1994.csv, 1994 is current and 1993 prior; a games1992.csv would
  // also be reported below.
  const int currentYear = years.empty() ? kCurrentYear : years.back();
  for (int year : years) {
    if (year < currentYear - 1) {
      errors.push_back(GamesCsvName(year) + ": the sources hold the games of " +
                       std::to_string(currentYear) + " and of the season before, " +
                       std::to_string(currentYear - 1) + "; this file is of neither");
    }
  }
  // Games and bowls need the set of listed teams, so they are read only when teams succeeded.
  const auto teams = ReadTeams(dir, errors);
  if (teams) {
    out.teams = teams->image;
    ReadGames(dir, GamesCsvName(currentYear), *teams, out.current, errors);
    ReadGames(dir, GamesCsvName(currentYear - 1), *teams, out.prior, errors);
    ReadBowls(dir, *teams, out, errors);
  }
  // Read whatever happened above, so one run lists the problems of every file.
  ReadWeeks(dir, currentYear, out, errors);
  ReadHomeField(dir, out, errors);
  ReadHelp(dir, out, errors);
  ReadOpening(dir, out, errors);
  if (errors.size() != before) return std::nullopt;
  return out;
}

// Builds the seven data files by name; BuildHelpFiles makes the help text and its index together,
// and both are moved into the list.
std::vector<DataFile> BuildDataFiles(const SourceSet& sources) {
  HelpFiles help = BuildHelpFiles(sources.help);
  return {
      {kCurrentSeasonFile, BuildSeasonBytes(sources.current)},
      {kPriorSeasonFile, BuildSeasonBytes(sources.prior)},
      {kTeamsFile, BuildTeamsBytes(sources.teams)},
      {kBowlsFile, BuildBowlsBytes(sources.bowls)},
      {kHelpTextFile, std::move(help.text)},
      {kHelpIndexFile, std::move(help.index)},
      {kOpeningScreenFile, BuildScreenImage(sources.opening)},
  };
}

// The views point into the bytes of `files` without copying, so `files` must stay alive until
// ReplaceFiles returns.
ReplaceOutcome WriteDataFiles(const fs::path& dir, const std::vector<DataFile>& files) {
  std::vector<FileToWrite> contents;
  for (const DataFile& file : files) {
    contents.push_back(
        {file.name,
         std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size())});
  }
  return ReplaceFiles(dir, contents);
}

}  // namespace gw::data
