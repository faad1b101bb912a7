/*
 * Turns a CSV file of results into season writes in two passes. PlanImport reads the rows,
 * resolves each team by number or name through TeamFinder, and checks the game against the
 * schedule as found in a database team's block. For every database team in the game it builds a
 * copy of the stored record with the file's figures and counts the bets and picks the game
 * touches; a single problem anywhere empties the plan. ApplyImport then settles each copy through
 * SettleGame in file order and stops at the first failed write. ImportSummaryLines and
 * ImportOutcomeLines turn the plan and the outcome into text.
 */
#include "domain/import.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "domain/settlement.h"
#include "storage/csv.h"
#include "storage/record_file.h"
#include "storage/text_io.h"
#include "wagers/wager_files.h"

namespace gw {

// The column constants below index into this list by position, so reordering it means moving them
// too.
const std::vector<std::string> kImportColumns = {"week",
                                                 "visitor",
                                                 "home",
                                                 "visitor_points",
                                                 "visitor_rush",
                                                 "visitor_pass",
                                                 "visitor_giveaways",
                                                 "home_points",
                                                 "home_rush",
                                                 "home_pass",
                                                 "home_giveaways",
                                                 "spread"};

namespace {

constexpr std::size_t kWeekColumn = 0;
constexpr std::size_t kVisitorColumn = 1;
constexpr std::size_t kHomeColumn = 2;
constexpr std::size_t kFirstFigureColumn = 3;
constexpr std::size_t kFigureColumns = 8;
constexpr std::size_t kSpreadColumn = 11;
// The spread is the only optional column: a row needs the first eleven, week through
// home_giveaways.
constexpr std::size_t kResultColumns = 11;  // every column but the spread

bool IsDatabaseTeam(int team) {
  return team >= 1 && team <= kDatabaseTeams;
}

// One team's four figures: points, rushing and passing yards, giveaways.
struct Figures {
  std::int16_t points = 0, rush = 0, pass = 0, giveaways = 0;
};

// Maps each team's trimmed, lower-cased name to its number, and answers a field that gives either
// a number or a name.
class TeamFinder {
 public:
  explicit TeamFinder(const TeamNames& names) : names_(names) {
    for (int t = 1; t <= kAllTeams; ++t) {
      const std::string key = Lower(TrimmedName(names.Name(t)));
      if (key.empty()) continue;
      const auto [at, inserted] = byName_.emplace(key, t);
      // A name seen a second time is set to 0, and later repeats fail to insert and leave it at 0,
      // so Find can report the ambiguity instead of picking one team.
      if (!inserted) at->second = 0;  // two teams share the name: only numbers tell them apart
    }
  }

  // "team 12 (Iowa)", as the problems name a team.
  std::string Label(int team) const {
    const std::string name = TrimmedName(names_.Name(team));
    return "team " + std::to_string(team) +
           (name.empty() ? "" : " (" + Cp437ToUtf8Text(name) + ")");
  }

  // The team a field names: its number or its name.
  std::optional<int> Find(CsvFields& row, std::size_t column) const {
    const std::string text = row.Text(column);
    if (text.empty()) {
      row.Error(column, "missing");
      return std::nullopt;
    }
    if (text.find_first_not_of("0123456789") == std::string::npos) {
      const auto number = row.Number(column, 1, kAllTeams);
      if (!number) return std::nullopt;
      return static_cast<int>(*number);
    }
    const auto converted = Utf8ToCp437(text);
    const auto found = converted ? byName_.find(Lower(*converted)) : byName_.end();
    if (found == byName_.end()) {
      row.Error(column, Quoted(text) + " is neither a team number from 1 to 137 nor a team's name");
      return std::nullopt;
    }
    if (found->second == 0) {
      row.Error(column, Quoted(text) + " is the name of more than one team; give its number");
      return std::nullopt;
    }
    return found->second;
  }

 private:
  const TeamNames& names_;
  std::map<std::string, int> byName_;
};

// The bet and pick files as they stand, read once without creating them.
template <typename Record, typename Decode>
std::vector<Record> ReadAllRecords(const char* fileName, int recordBytes, Decode decode) {
  std::vector<Record> records;
  const auto file = RecordFile::Open(fileName, FileAccess::kReadOnly);
  if (!file) return records;
  const std::int64_t count = file->RecordCount(recordBytes);
  for (std::int64_t n = 1; n <= count; ++n)
    records.push_back(decode(file->ReadRecord(n, recordBytes)));
  return records;
}

// Counts the bets and picks SettleGame will settle for the game's copies: a bet names a team of
// a game between two database teams in its week; a pick names a team with a copy.
void CountWagers(ImportGame& g, const std::vector<BetRecord>& bets,
                 const std::vector<PickRecord>& picks) {
  const int week = g.scheduled.week;
  auto namesCopyTeam = [&](int a, int b) {
    return std::any_of(g.copies.begin(), g.copies.end(),
                       [&](const ImportCopy& c) { return c.team == a || c.team == b; });
  };
  if (IsDatabaseTeam(g.scheduled.visitor) && IsDatabaseTeam(g.scheduled.home)) {
    for (const BetRecord& b : bets) {
      if (b.betType == BetType::kDeleted || b.betWeek != week ||
          !namesCopyTeam(b.betTeam, b.betOpponent)) {
        continue;
      }
      ++g.bets;
      if (b.betResult == BetResult::kOpen) ++g.openBets;
    }
  }
  for (const PickRecord& p : picks) {
    if (p.pickSide == PickSide::kWithdrawn || p.pickWeek != week ||
        !namesCopyTeam(p.pickTeam, p.pickOpponent)) {
      continue;
    }
    ++g.picks;
    if (p.pickTeamPoints == 0 && p.pickOpponentPoints == 0) ++g.openPicks;
  }
}

// "3-5, 9": the lines of a list of games, runs of consecutive lines joined.
std::string LineList(const std::vector<int>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i;
    while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
    if (!text.empty()) text += ", ";
    text += std::to_string(lines[i]);
    if (j > i) text += "-" + std::to_string(lines[j]);
    i = j + 1;
  }
  return text;
}

// Count(1, "game", "games") gives "1 game"; any other n takes the plural.
std::string Count(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// Every row is checked even after earlier rows fail, so one run lists all of the file's problems.
ImportPlan PlanImport(const std::filesystem::path& file, const TeamNames& names,
                      const SeasonFile& season) {
  ImportPlan plan;
  plan.fileName = file.filename().string();
  const auto table =
      ReadCsvTable(file, plan.fileName, kImportColumns, plan.problems, kResultColumns);
  if (!table) return plan;

  const TeamFinder teams(names);
  const auto bets = ReadAllRecords<BetRecord>(kBetFile, kBetRecordBytes, DecodeBet);
  const auto picks = ReadAllRecords<PickRecord>(kPickFile, kPickRecordBytes, DecodePick);
  std::map<std::pair<int, int>, int> lineOfTeamWeek;
  std::set<int> weeks;

  for (const CsvRow& csvRow : table->rows) {
    CsvFields row(*table, csvRow, plan.problems);
    // A short row is rejected whole, before any field is read.
    if (csvRow.fieldCount < kResultColumns) {
      row.RowError(std::to_string(csvRow.fieldCount) + " fields; a result has " +
                   std::to_string(kResultColumns) + ", from week to home_giveaways");
      continue;
    }
    // Week, both teams and all eight figures are read before any early exit, so each field's own
    // check runs and reports on the same row.
    const auto week = row.Number(kWeekColumn, 1, kWeeks);
    const auto visitor = teams.Find(row, kVisitorColumn);
    const auto home = teams.Find(row, kHomeColumn);
    std::array<std::int16_t, kFigureColumns> figure{};
    bool figuresRead = true;
    for (std::size_t c = 0; c < kFigureColumns; ++c) {
      if (const auto v = row.Number(kFirstFigureColumn + c, kLowestFigure, kHighestFigure)) {
        figure[c] = static_cast<std::int16_t>(*v);
      } else {
        figuresRead = false;
      }
    }
    // A game postponed or not played yet comes as a row of zeros: entered, it would settle its
    // bets as a 0-0 game. A game that was played has its yards, even without a point.
    if (figuresRead && std::all_of(figure.begin(), figure.end(), [](int f) { return f == 0; })) {
      row.Error(kFirstFigureColumn,
                "every figure is 0, as in a game not played yet; leave it out until it is played");
    }
    // The spread defaults to no line when the file has no spread column. An unreadable spread
    // leaves it empty, and the game is then dropped at the check after the copies are built.
    std::optional<long> spread = kNoLine;
    if (table->columns.size() > kSpreadColumn) {
      spread = row.Points(kSpreadColumn, -kWidestSpreadTenths, kWidestSpreadTenths, "a spread",
                          "NL", kNoLine);
    }
    if (!week || !visitor || !home) continue;
    if (*visitor == *home) {
      row.Error(kHomeColumn, "a team cannot play itself");
      continue;
    }

    // The game as the schedule has it, found through a database team's block.
    const int w = static_cast<int>(*week);
    const bool visitorInDatabase = IsDatabaseTeam(*visitor);
    if (!visitorInDatabase && !IsDatabaseTeam(*home)) {
      row.Error(kVisitorColumn, "neither team is a database team (1-80)");
      continue;
    }
    // When both teams are database teams, the visitor's block is used to find the game.
    const int finder = visitorInDatabase ? *visitor : *home;
    const int other = visitorInDatabase ? *home : *visitor;
    const std::size_t otherColumn = visitorInDatabase ? kHomeColumn : kVisitorColumn;
    const auto position = season.FindGameOfWeek(finder, w);
    if (!position) {
      row.Error(visitorInDatabase ? kVisitorColumn : kHomeColumn,
                teams.Label(finder) + " has no game in week " + std::to_string(w));
      continue;
    }
    ImportGame g;
    g.line = row.Line();
    g.scheduled = season.ReadGame(finder, *position);
    // The scheduled opponent is the pair's sum less the finder. With visitor 12, home 40 and
    // finder 40, it is 52 - 40 = 12.
    const int opponent = g.scheduled.visitor + g.scheduled.home - finder;
    if (opponent != other) {
      row.Error(otherColumn, teams.Label(finder) + " plays " + teams.Label(opponent) + " in week " +
                                 std::to_string(w) + ", not " + teams.Label(other));
      continue;
    }
    // This is true when the file names the schedule's home team as its visitor.
    g.reversed = g.scheduled.visitor != *visitor;
    // Keying by team and week catches a team that appears in two rows of the same week. The loop
    // stops at the first clash so the row reports it once.
    for (const int t : {*visitor, *home}) {
      const auto [at, inserted] = lineOfTeamWeek.emplace(std::pair{t, w}, row.Line());
      if (!inserted) {
        row.Error(kWeekColumn, "this game is already on line " + std::to_string(at->second));
        break;
      }
    }
    if (!row.Ok()) continue;

    // Each team's figures as the file gives them, for writing into either orientation.
    std::map<int, Figures> figuresOf;
    figuresOf[*visitor] = {figure[0], figure[1], figure[2], figure[3]};
    figuresOf[*home] = {figure[4], figure[5], figure[6], figure[7]};
    // Each database team's copy is checked on its own: it must hold the same two teams, and the
    // finder's copy reuses the position already found.
    for (const int t : {g.scheduled.visitor, g.scheduled.home}) {
      if (!IsDatabaseTeam(t)) continue;
      const auto n = t == finder ? position : season.FindGameOfWeek(t, w);
      GameRecord copy = n ? season.ReadGame(t, *n) : GameRecord{};
      if (!n || copy.visitor + copy.home != *visitor + *home ||
          (copy.visitor != *visitor && copy.visitor != *home)) {
        row.Error(otherColumn, "the season file holds this game in the block of " +
                                   teams.Label(finder) + " but not in that of " + teams.Label(t) +
                                   " (gridwise-data check tells more)");
        break;
      }
      g.alreadyEntered = g.alreadyEntered || DataPresent(copy);
      // The figures are looked up by team rather than by column, so a reversed row still puts each
      // team's figures on its own side of the stored record.
      const Figures& v = figuresOf[copy.visitor];
      const Figures& h = figuresOf[copy.home];
      copy.visitorPoints = v.points, copy.visitorRushYards = v.rush;
      copy.visitorPassYards = v.pass, copy.visitorGiveaways = v.giveaways;
      copy.homePoints = h.points, copy.homeRushYards = h.rush;
      copy.homePassYards = h.pass, copy.homeGiveaways = h.giveaways;
      // The file's spread is from its home team's side; a line already set is kept.
      if (spread && !IsNoLine(*spread) && IsNoLine(copy.spreadTenths)) {
        copy.spreadTenths = static_cast<std::int16_t>(copy.home == *home ? *spread : -*spread);
      }
      g.copies.push_back({t, *n, copy});
    }
    // A game with a bad spread or a mismatched copy is not added to the plan.
    if (!row.Ok() || !spread) continue;
    CountWagers(g, bets, picks);
    weeks.insert(w);
    plan.games.push_back(std::move(g));
  }
  // The plan is all or nothing: any problem clears the games, and ApplyImport then writes nothing.
  if (!plan.Ok()) {
    plan.games.clear();
    return plan;
  }
  // The set has already ordered the weeks and removed repeats.
  plan.weeks.assign(weeks.begin(), weeks.end());
  for (const ImportGame& g : plan.games) {
    plan.copies += static_cast<int>(g.copies.size());
    plan.bets += g.bets;
    plan.openBets += g.openBets;
    plan.picks += g.picks;
    plan.openPicks += g.openPicks;
    plan.alreadyEntered += g.alreadyEntered ? 1 : 0;
  }
  return plan;
}

// One SettlementFiles object serves every SettleGame call, so later games see the records earlier
// games settled.
ImportOutcome ApplyImport(const ImportPlan& plan, SeasonFile& season,
                          const std::function<void(int)>& afterGame) {
  ImportOutcome outcome;
  if (!plan.Ok()) return outcome;
  SettlementFiles files;  // read once for the whole import
  for (std::size_t i = 0; i < plan.games.size(); ++i) {
    const ImportGame& g = plan.games[i];
    int written = 0;
    // The records the game's copies settled, each counted once although both copies settle it;
    // those of a game that failed half-way were written all the same.
    std::set<std::int64_t> bets, picks;
    // Copies are written in order, and the first copy that is not fully written ends the game and
    // the import.
    for (const ImportCopy& copy : g.copies) {
      const SettlementResult result =
          SettleGame(season, copy.team, copy.position, copy.record, files);
      bets.insert(result.settledBets.begin(), result.settledBets.end());
      picks.insert(result.filledPicks.begin(), result.filledPicks.end());
      if (result.gameWritten) {
        ++written;
        ++outcome.copiesWritten;
      }
      if (!result.AllWritten()) {
        outcome.failedGame = i;
        outcome.failedGameCopiesWritten = written;
        // This records whether the game record itself was written, so the failure lay in settling
        // its bets or picks.
        outcome.failedInSettlement = result.gameWritten;
        break;
      }
    }
    // Settled records are counted even for the failed game, since they reached the disk.
    outcome.betsSettled += static_cast<int>(bets.size());
    outcome.picksFilled += static_cast<int>(picks.size());
    if (outcome.failedGame) return outcome;
    ++outcome.gamesWritten;
    // The callback receives the 1-based count of games finished so far.
    if (afterGame) afterGame(static_cast<int>(i) + 1);
  }
  return outcome;
}

// "Week:" takes 18 spaces and "Weeks:" takes 17, so every value starts at column 23, as in the
// other labels.
std::vector<std::string> ImportSummaryLines(const ImportPlan& plan) {
  std::string weeks;
  for (const int w : plan.weeks) weeks += (weeks.empty() ? "" : ", ") + std::to_string(w);
  return {
      "Games:                 " + std::to_string(plan.games.size()),
      std::string(plan.weeks.size() == 1 ? "Week:" : "Weeks:") +
          std::string(plan.weeks.size() == 1 ? 18 : 17, ' ') + weeks,
      "Team copies to write:  " + std::to_string(plan.copies),
      "Bets to settle:        " + std::to_string(plan.bets) + " (" + std::to_string(plan.openBets) +
          " open)",
      "Picks to score:        " + std::to_string(plan.picks) + " (" +
          std::to_string(plan.openPicks) + " open)",
      "Already entered:       " + std::to_string(plan.alreadyEntered) +
          (plan.alreadyEntered > 0 ? " (overwritten)" : ""),
  };
}

// For a complete import the result is the four counts alone. Otherwise the failed game's own line
// joins one of three messages.
std::vector<std::string> ImportOutcomeLines(const ImportPlan& plan, const ImportOutcome& outcome) {
  std::vector<std::string> lines = {
      "Games written:         " + std::to_string(outcome.gamesWritten),
      "Team copies written:   " + std::to_string(outcome.copiesWritten),
      "Bets settled:          " + std::to_string(outcome.betsSettled),
      "Picks scored:          " + std::to_string(outcome.picksFilled),
  };
  if (outcome.Complete()) return lines;

  const std::size_t failed = *outcome.failedGame;
  const ImportGame& g = plan.games[failed];
  std::vector<int> written, notWritten;
  for (std::size_t i = 0; i < plan.games.size(); ++i) {
    if (i < failed) written.push_back(plan.games[i].line);
    if (i > failed) notWritten.push_back(plan.games[i].line);
  }
  lines.push_back("A write failed; the import stopped at line " + std::to_string(g.line) + ".");
  if (!written.empty()) {
    lines.push_back("Written: " + Count(static_cast<int>(written.size()), "game", "games") +
                    ", line" + (written.size() == 1 ? " " : "s ") + LineList(written));
  }
  if (outcome.failedInSettlement) {
    lines.push_back("Line " + std::to_string(g.line) + ": written; not every bet and pick settled");
  } else if (outcome.failedGameCopiesWritten > 0) {
    lines.push_back("Line " + std::to_string(g.line) + ": written for team " +
                    std::to_string(g.copies.front().team) + " only");
  } else {
    notWritten.insert(notWritten.begin(), g.line);
  }
  if (!notWritten.empty()) {
    lines.push_back("Not written: " + Count(static_cast<int>(notWritten.size()), "game", "games") +
                    ", line" + (notWritten.size() == 1 ? " " : "s ") + LineList(notWritten));
  }
  return lines;
}

}  // namespace gw
