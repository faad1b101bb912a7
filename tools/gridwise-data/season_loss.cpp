/*
 * Works out what rebuilding the data files of a directory over its season in use would discard.
 * ReadHeldSeason reads that directory's season blocks, bowls, bets, picks and team names, while
 * InDirectory keeps the working directory there so the files are found by bare name. Comparison
 * then sets these against the SourceSet to be built. Results tallies games whose entered results
 * differ, and ChangedGame names the game under a bet or pick when its new copies differ; Count
 * records each into a SeasonLoss kind. SeasonLossLines renders each non-empty kind as one line
 * naming at most kGamesNamed games.
 */
#include "season_loss.h"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

#include "season/season_file.h"
#include "season/team_files.h"
#include "storage/data_files.h"
#include "storage/record_file.h"
#include "storage/text_io.h"
#include "wagers/wager_files.h"

namespace gw::data {

namespace fs = std::filesystem;

namespace {

// How many games one loss line names before summing up the rest; with 5 games, three are named,
// followed by "and 2 other games".
constexpr std::size_t kGamesNamed = 3;

using Blocks = std::array<std::vector<GameRecord>, kDatabaseTeams + 1>;

// A game as its results stand: the line is left out, since bets and picks carry their own.
GameRecord Played(GameRecord game) {
  // Zeroing the spread makes two copies that differ only in their line compare equal.
  game.spreadTenths = 0;
  return game;
}

bool Entered(const GameRecord& g) {
  // Any nonzero figure counts as entered; a game whose eight figures are all 0 counts as not
  // entered.
  return g.visitorPoints != 0 || g.visitorRushYards != 0 || g.visitorPassYards != 0 ||
         g.visitorGiveaways != 0 || g.homePoints != 0 || g.homeRushYards != 0 ||
         g.homePassYards != 0 || g.homeGiveaways != 0;
}

const GameRecord* CopyOfWeek(const std::vector<GameRecord>& block, int week) {
  // Returns the first game of that week in the block, or nullptr when the team has none. The
  // pointer stays valid only while the block is unchanged.
  const auto found =
      std::find_if(block.begin(), block.end(), [&](const GameRecord& g) { return g.week == week; });
  return found == block.end() ? nullptr : &*found;
}

bool Between(const GameRecord& g, int a, int b) {
  return (g.visitor == a && g.home == b) || (g.visitor == b && g.home == a);
}

// Each database team's copy of the game of `week` between `a` and `b`, as its results stand.
std::vector<std::pair<int, GameRecord>> CopiesOf(const Blocks& blocks, int week, int a, int b) {
  std::vector<std::pair<int, GameRecord>> copies;
  // Visiting the smaller team first gives the same order whatever the argument order, so two
  // results can be compared with ==. A team outside 1..kDatabaseTeams has no block, a == b yields
  // nothing, and a week's game against some other opponent is left out.
  for (int team : {std::min(a, b), std::max(a, b)}) {
    if (team < 1 || team > kDatabaseTeams || a == b) continue;
    const GameRecord* copy = CopyOfWeek(blocks[static_cast<std::size_t>(team)], week);
    if (copy != nullptr && Between(*copy, a, b)) copies.emplace_back(team, Played(*copy));
  }
  return copies;
}

// What the directory holds: its season's blocks, bowls, bets, picks and team names.
struct HeldSeason {
  // Indexed by team number from 1, as the bowls are by bowl number; slot 0 stays empty.
  Blocks blocks;
  std::array<GameRecord, kBowls + 1> bowls{};
  std::array<std::string, kBowls + 1> bowlNames;
  std::vector<BetRecord> bets;
  std::vector<PickRecord> picks;
  TeamNames names;
};

template <typename Record>
std::vector<Record> ReadRecords(const char* name, int length,
                                Record (*decode)(std::span<const std::uint8_t>)) {
  std::vector<Record> records;
  const auto file = RecordFile::Open(name, FileAccess::kReadOnly);
  // A missing file gives a count of 0 and so no records; records are numbered from 1.
  const std::int64_t count = file ? file->RecordCount(length) : 0;
  for (std::int64_t n = 1; n <= count; ++n) records.push_back(decode(file->ReadRecord(n, length)));
  return records;
}

// Reads the data files of the current directory; false when a season file is there but cannot
// be read.
bool ReadHeldSeason(HeldSeason& held) {
  // With no season file, the blocks stay empty and the rest is still read, so the answer is true.
  if (FindDataFile(kCurrentSeasonFile)) {
    const auto season = SeasonFile::Open(Season::kCurrent);
    if (!season) return false;
    for (int t = 1; t <= kDatabaseTeams; ++t) {
      for (int n = 1; n <= season->GameCount(t); ++n) {
        held.blocks[static_cast<std::size_t>(t)].push_back(season->ReadGame(t, n));
      }
    }
  }
  held.bowlNames = BowlFile::ReadBowlNames();
  for (int b = 1; b <= kBowls; ++b)
    held.bowls[static_cast<std::size_t>(b)] = BowlFile::ReadBowlGame(b);
  held.bets = ReadRecords<BetRecord>(kBetFile, kBetRecordBytes, &DecodeBet);
  held.picks = ReadRecords<PickRecord>(kPickFile, kPickRecordBytes, &DecodePick);
  held.names = ReadTeamNames();
  return true;
}

class Comparison {
 public:
  // Holds references only, so it must not outlive the HeldSeason and SourceSet it was given.
  Comparison(const HeldSeason& held, const SourceSet& sources) : held_(held), sources_(sources) {}

  std::string TeamName(int team) const {
    // The directory's own name comes first, then the sources' name for teams within kAllTeams,
    // then "team N". Names are converted from CP437 for display.
    std::string name = TrimmedName(held_.names.Name(team));
    if (name.empty() && team >= 1 && team <= kAllTeams) {
      name = TrimmedName(sources_.teams.names[static_cast<std::size_t>(team)]);
    }
    return name.empty() ? "team " + std::to_string(team) : Cp437ToUtf8Text(name);
  }

  std::string GameText(const GameRecord& g) const {
    return "week " + std::to_string(g.week) + ": " + TeamName(g.visitor) + " at " +
           TeamName(g.home);
  }

  // The games whose entered results the new season file lacks or changes, in week order.
  void Results(SeasonLoss::Kind& kind) const {
    // Ordering by week, then visitor and home, gives week order. The set also merges the one game
    // found in both teams' blocks into a single entry; a week-3 game between 5 and 12 entered in
    // both blocks is named once.
    std::set<std::tuple<int, int, int>> games;
    for (int t = 1; t <= kDatabaseTeams; ++t) {
      for (const GameRecord& g : held_.blocks[static_cast<std::size_t>(t)]) {
        if (!Entered(g)) continue;
        const GameRecord* copy =
            CopyOfWeek(sources_.current.games[static_cast<std::size_t>(t)], g.week);
        // A game counts when the new block of the same team has no game that week or holds
        // different results.
        if (copy == nullptr || Played(*copy) != Played(g)) games.emplace(g.week, g.visitor, g.home);
      }
    }
    for (const auto& [week, visitor, home] : games) {
      GameRecord g;
      g.week = static_cast<std::int16_t>(week);
      g.visitor = static_cast<std::int16_t>(visitor);
      g.home = static_cast<std::int16_t>(home);
      Count(kind, GameText(g));
    }
  }

  // The game a bet or pick was placed on, named, when the new files drop it or change its
  // results; nullopt when they keep it, or when the directory itself holds no such game.
  std::optional<std::string> ChangedGame(int week, int team, int opponent) const {
    // A bowl is found by its two teams in any slot, and the first such slot decides; it is
    // compared with the same slot number in the sources.
    if (week == kBowlWeek) {
      for (int b = 1; b <= kBowls; ++b) {
        const GameRecord& old = held_.bowls[static_cast<std::size_t>(b)];
        if (!Between(old, team, opponent) || team == opponent) continue;
        if (Played(sources_.bowls.games[static_cast<std::size_t>(b)]) == Played(old)) {
          return std::nullopt;
        }
        return Cp437ToUtf8Text(TrimmedName(held_.bowlNames[static_cast<std::size_t>(b)])) +
               " Bowl: " + TeamName(old.visitor) + " vs. " + TeamName(old.home);
      }
      return std::nullopt;
    }
    const auto old = CopiesOf(held_.blocks, week, team, opponent);
    // When the directory holds no copy of the game, the bet or pick is left alone; otherwise the
    // copies of both teams must match in the new files.
    if (old.empty() || CopiesOf(sources_.current.games, week, team, opponent) == old) {
      return std::nullopt;
    }
    return GameText(old.front().second);
  }

  static void Count(SeasonLoss::Kind& kind, const std::string& game) {
    // The count rises on every call, while each game name is stored once; two bets on one game
    // give a count of 2 and one name.
    ++kind.count;
    if (std::find(kind.games.begin(), kind.games.end(), game) == kind.games.end()) {
      kind.games.push_back(game);
    }
  }

 private:
  const HeldSeason& held_;
  const SourceSet& sources_;
};

// Enters a directory for as long as the object lives, so that the data files are found by their
// bare names as the program finds them, and comes back to where the tool was.
class InDirectory {
 public:
  explicit InDirectory(const fs::path& dir) {
    // The error from either step is kept. If reading the current path or entering dir fails, the
    // destructor has nowhere to return to and does nothing.
    back_ = fs::current_path(error_);
    if (!error_) fs::current_path(dir, error_);
  }
  ~InDirectory() {
    std::error_code ignored;
    if (!error_) fs::current_path(back_, ignored);
  }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;
  const std::error_code& Error() const { return error_; }

 private:
  fs::path back_;
  std::error_code error_;
};

std::string Plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::optional<SeasonLoss> WhatABuildWouldLose(const fs::path& dataDir, const SourceSet& sources,
                                              std::string& error) {
  std::error_code ec;
  // A directory that does not exist holds nothing to lose. Any other status goes on, and a failure
  // to enter the directory is reported below.
  if (fs::status(dataDir, ec).type() == fs::file_type::not_found) return SeasonLoss{};
  HeldSeason held;
  {
    // Scoped so the working directory is restored as soon as the reading ends, before any
    // comparison or early return goes further.
    const InDirectory in(dataDir);
    if (in.Error()) {
      error = EscapeControls(dataDir.string()) + ": " + in.Error().message();
      return std::nullopt;
    }
    if (!ReadHeldSeason(held)) {
      error = EscapeControls((dataDir / kCurrentSeasonFile).string()) +
              ": cannot be read, so what building over it would lose cannot be told";
      return std::nullopt;
    }
  }

  const Comparison comparison(held, sources);
  SeasonLoss loss;
  comparison.Results(loss.results);
  for (const BetRecord& bet : held.bets) {
    // Deleted bets are skipped. An open bet counts as open, and every other result counts as
    // settled.
    if (bet.betType == BetType::kDeleted) continue;
    if (const auto game = comparison.ChangedGame(bet.betWeek, bet.betTeam, bet.betOpponent)) {
      Comparison::Count(bet.betResult == BetResult::kOpen ? loss.openBets : loss.settledBets,
                        *game);
    }
  }
  for (const PickRecord& pick : held.picks) {
    // Withdrawn picks are skipped.
    if (pick.pickSide == PickSide::kWithdrawn) continue;
    if (const auto game = comparison.ChangedGame(pick.pickWeek, pick.pickTeam, pick.pickOpponent)) {
      Comparison::Count(loss.picks, *game);
    }
  }
  return loss;
}

std::vector<std::string> SeasonLossLines(const SeasonLoss& loss) {
  std::vector<std::string> lines;
  auto add = [&](const SeasonLoss::Kind& kind, const std::string& what) {
    // A kind with nothing to lose gives no line at all.
    if (kind.count == 0) return;
    std::string games;
    for (std::size_t i = 0; i < kind.games.size() && i < kGamesNamed; ++i) {
      games += (i == 0 ? "" : "; ") + kind.games[i];
    }
    if (kind.games.size() > kGamesNamed) {
      games += "; and " + Plural(static_cast<int>(kind.games.size() - kGamesNamed), "other game",
                                 "other games");
    }
    lines.push_back("  " + what + " (" + games + ")");
  };
  const std::string onThem = " on games the sources drop or whose results they change";
  add(loss.results,
      Plural(loss.results.count, "game", "games") + " with results the sources lack or change");
  add(loss.openBets, Plural(loss.openBets.count, "open bet", "open bets") + onThem);
  add(loss.settledBets, Plural(loss.settledBets.count, "settled bet", "settled bets") + onThem);
  add(loss.picks, Plural(loss.picks.count, "pick", "picks") + onThem);
  return lines;
}

}  // namespace gw::data
