// The busiest screens on the demo season, with 1,000 bets on one game of week 11 (side bets on
// either team, unders and overs): settling that game as "Data Entry..." does once a team's
// statistics are keyed in, and the frame of the largest report windows, from the moment the
// report is chosen until its first screen has reached the terminal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

#include "bench_support.h"
#include "domain/settings.h"
#include "domain/settlement.h"
#include "platform/keys.h"
#include "screens/method_record.h"
#include "screens/reports.h"
#include "season/team_files.h"
#include "tui/colors.h"

namespace gw {
namespace {

constexpr int kWeekOfBets = 11;
constexpr int kBetsOnTheGame = 1000;

// The demo season with the bets on the first week-11 game between two database teams.
class BetsOnOneGame {
 public:
  BetsOnOneGame() {
    if (!dir_.Built()) return;
    const auto season = SeasonFile::Open(Season::kCurrent);
    for (int team = 1; season && team <= kDatabaseTeams && home_ == 0; ++team) {
      const auto position = season->FindGameOfWeek(team, kWeekOfBets);
      if (!position) continue;
      const GameRecord g = season->ReadGame(team, *position);
      if (g.home == team && g.visitor >= 1 && g.visitor <= kDatabaseTeams) {
        home_ = team;
        position_ = *position;
        game_ = g;
      }
    }
    if (home_ == 0) return;
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < kBetsOnTheGame; ++i) {
      BetRecord bet{static_cast<std::int16_t>(kWeekOfBets),
                    BetType::kSide,
                    BetResult::kOpen,
                    game_.home,
                    0,
                    game_.visitor,
                    0,
                    BetSide::kHome,
                    -35,
                    static_cast<std::int16_t>(50 + i % 10 * 10),
                    100};
      if (i % 4 == 1) {
        bet.betTeam = game_.visitor;
        bet.betOpponent = game_.home;
        bet.betSide = BetSide::kVisitor;
        bet.betLineTenths = 35;
      } else if (i % 4 >= 2) {
        bet.betType = i % 4 == 2 ? BetType::kUnder : BetType::kOver;
        bet.betSide = BetSide::kTotal;
        bet.betLineTenths = 455;
      }
      const auto record = EncodeBet(bet);
      bytes.insert(bytes.end(), record.begin(), record.end());
    }
    std::ofstream(kBetFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  bool Ready() const { return home_ != 0; }
  int Home() const { return home_; }
  int Position() const { return position_; }
  // The home team's copy with a final score keyed in; the other score swaps the two teams'
  // points, so that every bet changes.
  GameRecord Played(bool otherScore) const {
    GameRecord g = game_;
    g.visitorPoints = otherScore ? 24 : 17;
    g.visitorRushYards = 140;
    g.visitorPassYards = 210;
    g.visitorGiveaways = 2;
    g.homePoints = otherScore ? 17 : 24;
    g.homeRushYards = 180;
    g.homePassYards = 190;
    g.homeGiveaways = 1;
    return g;
  }

 private:
  DemoSeasonDirectory dir_;
  int home_ = 0, position_ = 0;
  GameRecord game_;
};

// The game's final score settled from the home team's copy: the game record, then every bet of
// the week on it written back (each file pushed to the disk once). Each round keys in the
// other of two scores, as a corrected entry would, so every bet is written again.
void BM_SettleAGameWith1000Bets(benchmark::State& state) {
  const BetsOnOneGame data;
  if (!data.Ready()) {
    state.SkipWithError("demo season not built");
    return;
  }
  std::int64_t bets = 0, games = 0;
  bool otherScore = false;
  for (auto _ : state) {
    auto season = SeasonFile::Open(Season::kCurrent, true);
    const SettlementResult r =
        SettleGame(*season, data.Home(), data.Position(), data.Played(otherScore));
    otherScore = !otherScore;
    if (!r.AllWritten()) {
      state.SkipWithError("the settlement was not written");
      return;
    }
    games += r.gameWritten ? 1 : 0;
    bets += r.betsSettled;
  }
  const auto rounds = static_cast<double>(state.iterations());
  state.counters["games_written"] = static_cast<double>(games) / rounds;
  state.counters["bets_written"] = static_cast<double>(bets) / rounds;
}
BENCHMARK(BM_SettleAGameWith1000Bets)->Unit(benchmark::kMillisecond);

// The terminal console as a screen sees it until its first look at the keyboard: that look shows
// the frame, as the console does whenever no key is waiting, and answers Esc, so the screen
// closes again without its window being shown gone.
class FirstLookConsole : public Console {
 public:
  explicit FirstLookConsole(TerminalConsole& terminal) : terminal_(terminal) {}

  void Present() override {
    terminal_.Cells() = Cells();
    terminal_.Cursor() = Cursor();
    terminal_.Present();
  }
  std::string PollKey() override {
    Present();
    return kEscKey;
  }
  bool ColorCapable() const override { return terminal_.ColorCapable(); }
  bool AltDown() override { return false; }
  std::uint32_t TickCount() override { return terminal_.TickCount(); }
  void WaitTicks(int ticks) override { terminal_.WaitTicks(ticks); }
  TimeOfDay Now() override { return terminal_.Now(); }
  CalendarDate Today() override { return terminal_.Today(); }
  void Tone(int, int) override {}
  bool PrinterPutChar(std::uint8_t) override { return false; }
  ShellRun RunShell() override { return {false, {}}; }
  [[noreturn]] void EndProgram(int status) override { throw ProgramEnd{status}; }

 private:
  TerminalConsole& terminal_;
};

enum class BusyReport { kBetsOfTheWeek, kMethodRecord };

// One frame per round: the report chosen over the desktop and shown; the desktop is shown again
// before each round (not timed), so that every round sends the whole report window.
void BM_LargestReportFrame(benchmark::State& state) {
  const BetsOnOneGame data;
  MeasuredTerminal t;
  if (!data.Ready() || !t.Ready()) {
    state.SkipWithError(data.Ready() ? "no terminal" : "demo season not built");
    return;
  }
  FirstLookConsole console(t.Console());
  BindConsole(console);
  ScreenColors colors;
  SetStartupAttributes(colors, true);
  ApplyColorScheme(colors, 0);
  SeasonTables tables;
  tables.names = ReadTeamNames();
  const auto dates = SeasonFile::Open(Season::kCurrent)->ReadWeekDates();
  std::copy(dates.begin(), dates.end(), tables.weekDates.begin());
  RunState run;
  run.currentWeek = kWeekOfBets;
  const Settings settings;
  const auto kind = static_cast<BusyReport>(state.range(0));

  ClearRectangle(1, 1, 25, 80, colors.desktopAttr);
  std::uint64_t frameBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    console.Present();  // the desktop again
    const std::uint64_t before = t.SettledBytes();
    state.ResumeTiming();
    if (kind == BusyReport::kBetsOfTheWeek) {
      ShowReport(ReportKind::kBets, false, run, tables, colors);
    } else {
      ShowMethodRecord(settings, run, colors);
    }
    state.PauseTiming();
    frameBytes += t.SettledBytes() - before;
    state.ResumeTiming();
  }
  BindConsole(t.Console());
  state.counters["bytes_per_frame"] =
      static_cast<double>(frameBytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LargestReportFrame)
    ->Arg(static_cast<int>(BusyReport::kBetsOfTheWeek))
    ->Arg(static_cast<int>(BusyReport::kMethodRecord))
    ->ArgName("report")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw
