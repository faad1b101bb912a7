// The matchup figures of every game of one week of a demo-like season (80 teams, a 15-week
// schedule played up to week 10, a prior season of 11 games a team), read from the season files as
// the pick screen reads them and from an in-memory copy as a replay of the season would. The
// counters give the game records read per pick and the games in the two samples: the reads should
// be the samples plus the games of the week and later that the walk passes over, never a whole
// block or file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "domain/matchup.h"
#include "season/season_writer.h"

namespace gw {
namespace {

constexpr int kWeekOfPicks = 11;

// Deterministic, plausible statistics.
class Statistics {
 public:
  int Next(int low, int high) {
    state_ = state_ * 1103515245u + 12345u;
    return low + static_cast<int>((state_ >> 16) % static_cast<unsigned>(high - low + 1));
  }
  void Fill(GameRecord& g) {
    g.visitorPoints = static_cast<std::int16_t>(Next(0, 45));
    g.visitorRushYards = static_cast<std::int16_t>(Next(40, 300));
    g.visitorPassYards = static_cast<std::int16_t>(Next(60, 350));
    g.visitorGiveaways = static_cast<std::int16_t>(Next(0, 5));
    g.homePoints = static_cast<std::int16_t>(Next(0, 49));
    g.homeRushYards = static_cast<std::int16_t>(Next(40, 320));
    g.homePassYards = static_cast<std::int16_t>(Next(60, 360));
    g.homeGiveaways = static_cast<std::int16_t>(Next(0, 5));
  }

 private:
  unsigned state_ = 1994;
};

// Each week the 80 teams meet in 40 pairs (a rotation of the pairings); the games of the week
// of the picks and later have no statistics yet.
SeasonImage DemoSeason(Season season, int weeks, int firstWeekNotPlayed,
                       std::vector<std::pair<int, int>>* gamesOfPickWeek) {
  SeasonImage image;
  image.season = season;
  Statistics stats;
  for (int w = 1; w <= weeks; ++w) {
    for (int k = 0; k < kDatabaseTeams / 2; ++k) {
      const int a = 1 + k;
      const int b = 1 + (kDatabaseTeams / 2 + (k + w) % (kDatabaseTeams / 2));
      GameRecord g;
      g.week = static_cast<std::int16_t>(w);
      g.visitor = static_cast<std::int16_t>(w % 2 ? a : b);
      g.home = static_cast<std::int16_t>(w % 2 ? b : a);
      g.spreadTenths = kNoLine;
      if (w < firstWeekNotPlayed) stats.Fill(g);
      image.AddGame(g);
      if (w == kWeekOfPicks && gamesOfPickWeek) gamesOfPickWeek->emplace_back(g.home, g.visitor);
    }
  }
  if (season == Season::kCurrent) {
    for (int t = 1; t <= kDatabaseTeams; ++t) image.homeField[static_cast<std::size_t>(t)] = t % 5;
  }
  return image;
}

// The two season files in a directory of their own, made the current directory.
class DemoDirectory {
 public:
  DemoDirectory() {
    char pattern[] = "/tmp/gridwise-bench-XXXXXX";
    path_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
    Write(kCurrentSeasonFile,
          BuildSeasonBytes(DemoSeason(Season::kCurrent, kWeeks, kWeekOfPicks, &games_)));
    Write(kPriorSeasonFile, BuildSeasonBytes(DemoSeason(Season::kPrior, 11, kBowlWeek, nullptr)));
  }
  ~DemoDirectory() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  const std::vector<std::pair<int, int>>& Games() const { return games_; }

 private:
  static void Write(const char* name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::path path_, previous_;
  std::vector<std::pair<int, int>> games_;  // home, visitor
};

void Report(benchmark::State& state, std::int64_t reads, std::int64_t sampleGames,
            std::int64_t picks) {
  state.counters["records_per_pick"] = static_cast<double>(reads) / static_cast<double>(picks);
  state.counters["sample_games_per_pick"] =
      static_cast<double>(sampleGames) / static_cast<double>(picks);
  state.counters["picks"] =
      benchmark::Counter(static_cast<double>(picks), benchmark::Counter::kIsRate);
}

// As the pick screen works: both files opened for the pick, every game read from the file.
void BM_WeekFiguresFromFiles(benchmark::State& state) {
  const DemoDirectory dir;
  const MatchupSettings settings{kWeekOfPicks, 11, state.range(0) != 0};
  std::int64_t reads = 0, sampleGames = 0, picks = 0;
  for (auto _ : state) {
    for (const auto& [home, visitor] : dir.Games()) {
      auto current = SeasonFile::Open(Season::kCurrent);
      auto prior = SeasonFile::Open(Season::kPrior);
      if (!current || !prior) {
        state.SkipWithError("season files missing");
        return;
      }
      const SeasonFileGames currentGames(*current), priorGames(*prior);
      const MatchupFigures f =
          GatherMatchupFigures(home, visitor, settings, currentGames, &priorGames);
      benchmark::DoNotOptimize(f);
      reads += currentGames.GamesRead() + priorGames.GamesRead();
      sampleGames += f.homeGamesUsed + f.visitorGamesUsed;
      ++picks;
    }
  }
  Report(state, reads, sampleGames, picks);
}
BENCHMARK(BM_WeekFiguresFromFiles)->Arg(0)->Arg(1)->ArgName("lastYearStats");

// As a replay of the season works: the files read once, every pick from memory.
void BM_WeekFiguresInMemory(benchmark::State& state) {
  const DemoDirectory dir;
  auto currentFile = SeasonFile::Open(Season::kCurrent);
  auto priorFile = SeasonFile::Open(Season::kPrior);
  if (!currentFile || !priorFile) {
    state.SkipWithError("season files missing");
    return;
  }
  const SeasonInMemory current = SeasonInMemory::Load(*currentFile);
  const SeasonInMemory prior = SeasonInMemory::Load(*priorFile);
  const MatchupSettings settings{kWeekOfPicks, 11, state.range(0) != 0};
  current.ResetGamesRead();
  prior.ResetGamesRead();
  std::int64_t sampleGames = 0, picks = 0;
  for (auto _ : state) {
    for (const auto& [home, visitor] : dir.Games()) {
      const MatchupFigures f = GatherMatchupFigures(home, visitor, settings, current, &prior);
      benchmark::DoNotOptimize(f);
      sampleGames += f.homeGamesUsed + f.visitorGamesUsed;
      ++picks;
    }
  }
  Report(state, current.GamesRead() + prior.GamesRead(), sampleGames, picks);
}
BENCHMARK(BM_WeekFiguresInMemory)->Arg(0)->Arg(1)->ArgName("lastYearStats");

}  // namespace
}  // namespace gw
