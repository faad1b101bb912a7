// The method's record over the demo season: the data tool builds the season into a directory of
// its own, the two season files are read once, and the pick rule is replayed over every game.
// The sweep replays the season at each of the eight previous-games-used settings; it must stay
// well under a second. The counters give the games judged and the game records read per replay.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "domain/backtest.h"

namespace gw {
namespace {

void Report(benchmark::State& state, const BacktestSeasons& seasons, std::int64_t judged,
            std::int64_t replays) {
  const std::int64_t reads =
      seasons.season.GamesRead() + (seasons.earlier ? seasons.earlier->GamesRead() : 0);
  state.counters["games_judged_per_replay"] =
      static_cast<double>(judged) / static_cast<double>(replays);
  state.counters["records_per_replay"] = static_cast<double>(reads) / static_cast<double>(replays);
}

// One replay of the 1994 season at 11 previous games, from memory.
void BM_SeasonReplay(benchmark::State& state) {
  const DemoSeasonDirectory dir;
  auto seasons = dir.Built() ? LoadBacktestSeasons(Season::kCurrent) : std::nullopt;
  if (!seasons) {
    state.SkipWithError("demo season not built");
    return;
  }
  seasons->season.ResetGamesRead();
  if (seasons->earlier) seasons->earlier->ResetGamesRead();
  std::int64_t judged = 0, replays = 0;
  for (auto _ : state) {
    const Backtest b = RunBacktest(seasons->season, &*seasons->earlier, {11, false, 100});
    benchmark::DoNotOptimize(b.season);
    judged += b.season.Judged();
    ++replays;
  }
  Report(state, *seasons, judged, replays);
}
BENCHMARK(BM_SeasonReplay)->Unit(benchmark::kMillisecond);

// The sweep of the eight settings as the Method Record window and `record --sweep` run it: the
// two season files read once, then eight replays from memory.
void BM_SweepFromTheFiles(benchmark::State& state) {
  const DemoSeasonDirectory dir;
  if (!dir.Built()) {
    state.SkipWithError("demo season not built");
    return;
  }
  std::int64_t judged = 0, replays = 0;
  for (auto _ : state) {
    const auto seasons = LoadBacktestSeasons(Season::kCurrent);
    const std::vector<Backtest> sweep =
        SweepBacktest(seasons->season, &*seasons->earlier, {11, false, 100});
    benchmark::DoNotOptimize(sweep.data());
    for (const Backtest& b : sweep) judged += b.season.Judged();
    replays += static_cast<std::int64_t>(sweep.size());
  }
  state.counters["games_judged_per_replay"] =
      static_cast<double>(judged) / static_cast<double>(replays);
}
BENCHMARK(BM_SweepFromTheFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw
