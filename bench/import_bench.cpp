// The import of a whole week's results as "Import Data..." runs it: 40 games between database
// teams, each with a bet and a pick on it, among 20 bets and 10 picks of each earlier week. Each
// round puts the files back as they were before importing again. Every bet written back is
// pushed to the disk, so the time is mostly the disk's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "domain/import.h"
#include "season/season_writer.h"
#include "wagers/wager_files.h"

namespace gw {
namespace {

constexpr int kImportWeek = 11;
constexpr int kPairs = kDatabaseTeams / 2;

// Reads the whole file into bytes; a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadAll(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so a file that grew during an import shrinks back to exactly the saved bytes.
void WriteAll(const char* name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

template <typename Record, typename Encode>
void Append(std::vector<std::uint8_t>& bytes, const Record& record, Encode encode) {
  const auto encoded = encode(record);
  bytes.insert(bytes.end(), encoded.begin(), encoded.end());
}

// Builds a synthetic season in a fresh temporary directory that becomes the current directory:
// every week scheduled, bets and picks on weeks up to the import week, and a results CSV for the
// import week, then keeps copies of the three files for Restore.
class ImportDirectory {
 public:
  ImportDirectory() {
    char pattern[] = "/tmp/gridwise-bench-XXXXXX";
    path_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
    SeasonImage season;
    std::vector<std::uint8_t> bets, picks;
    std::string results =
        "week,visitor,home,visitor_points,visitor_rush,visitor_pass,visitor_giveaways,"
        "home_points,home_rush,home_pass,home_giveaways\n";
    for (int w = 1; w <= kWeeks; ++w) {
      for (int k = 0; k < kPairs; ++k) {
        GameRecord g;
        g.week = static_cast<std::int16_t>(w);
        g.visitor = static_cast<std::int16_t>(1 + k);
        // Visitors are teams 1..kPairs and each week rotates their home opponents, e.g. week 1, k
        // = 0 gives home 2 + kPairs.
        g.home = static_cast<std::int16_t>(1 + kPairs + (k + w) % kPairs);
        g.spreadTenths = -35;
        season.AddGame(g);
        // Later weeks get no bets or picks, and earlier weeks only the games with k >= 10, so each
        // earlier week carries 20 bets and 10 picks.
        if (w > kImportWeek || (w < kImportWeek && k >= 10)) continue;
        BetRecord side{g.week,
                       BetType::kSide,
                       BetResult::kOpen,
                       g.home,
                       0,
                       g.visitor,
                       0,
                       BetSide::kHome,
                       -35,
                       100,
                       100};
        BetRecord under = side;
        under.betType = BetType::kUnder;
        under.betSide = BetSide::kTotal;
        under.betLineTenths = 455;
        Append(bets, side, EncodeBet);
        // The under bet is added only before the import week, so each import-week game carries
        // exactly one side bet and one pick.
        if (w < kImportWeek) Append(bets, under, EncodeBet);
        PickRecord pick{g.week, PickSide::kHome, g.home, g.visitor, -35, 0, false, 11, 0, 0};
        Append(picks, pick, EncodePick);
        if (w == kImportWeek) {
          // One row per import-week game; for k = 3 the visitor scores 3 and the home team 21.
          results += std::to_string(w) + "," + std::to_string(g.visitor) + "," +
                     std::to_string(g.home) + "," + std::to_string(k % 40) + ",150,200,1," +
                     std::to_string((k * 7) % 45) + ",180,210,2\n";
        }
      }
    }
    WriteAll(kCurrentSeasonFile, BuildSeasonBytes(season));
    WriteAll(kBetFile, bets);
    WriteAll(kPickFile, picks);
    std::ofstream(resultsFile) << results;
    // The copies are read back from disk after writing, and their order (season, bets, picks) must
    // match the indexes Restore uses.
    for (const char* name : {kCurrentSeasonFile, kBetFile, kPickFile})
      saved_.push_back(ReadAll(name));
    for (int t = 1; t <= kAllTeams; ++t) {
      // Teams beyond kDatabaseTeams go into otherTeamNames at index t - 80; every name is padded
      // with spaces to 14 characters.
      std::string& name = t <= kDatabaseTeams
                              ? names.teamNames[static_cast<std::size_t>(t)]
                              : names.otherTeamNames[static_cast<std::size_t>(t - 80)];
      name = "Team " + std::to_string(t);
      name.resize(14, ' ');
    }
  }
  ~ImportDirectory() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  // The files as they were before any import.
  void Restore() const {
    WriteAll(kCurrentSeasonFile, saved_[0]);
    WriteAll(kBetFile, saved_[1]);
    WriteAll(kPickFile, saved_[2]);
  }

  const char* resultsFile = "week11-results.csv";
  TeamNames names;

 private:
  std::filesystem::path path_, previous_;
  std::vector<std::vector<std::uint8_t>> saved_;
};

void BM_ImportAWeek(benchmark::State& state) {
  ImportDirectory dir;
  std::int64_t games = 0, bets = 0;
  for (auto _ : state) {
    // Restoring is untimed, so each round imports into the same starting files and settles the
    // same bets again.
    state.PauseTiming();
    dir.Restore();
    state.ResumeTiming();
    // Opened after Restore inside the loop, so each round reads the restored season file.
    auto season = SeasonFile::Open(Season::kCurrent, true);
    const ImportPlan plan = PlanImport(dir.resultsFile, dir.names, *season);
    const ImportOutcome outcome = ApplyImport(plan, *season);
    // A failed plan or an incomplete outcome ends the benchmark with an error instead of reporting
    // counts.
    if (!plan.Ok() || !outcome.Complete()) {
      state.SkipWithError("the import failed");
      return;
    }
    games += outcome.gamesWritten;
    bets += outcome.betsSettled;
  }
  // The counters are averages per round: games written and bets settled by one import.
  state.counters["games"] = static_cast<double>(games) / static_cast<double>(state.iterations());
  state.counters["bets"] = static_cast<double>(bets) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ImportAWeek)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw
