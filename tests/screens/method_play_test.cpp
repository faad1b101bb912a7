// The method's record grades the play the Picks screen would have shown: a few games of the demo
// season, judged by the replay, are visited on the Picks screen with the same settings in their
// own week, and the screen's figures and "Play:" row must be the replay's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/global_keys.h"
#include "app/program.h"
#include "domain/backtest.h"
#include "screens/picks_screen.h"
#include "test_support.h"

namespace gw::test {
namespace {

std::string PadTo(std::string text, std::size_t length) {
  text.resize(std::max(text.size(), length), ' ');
  return text;
}

// The spread as typed in the spread field, where a point stands for a half: -35 is "-3.".
std::string TypedSpread(int tenths) {
  const int magnitude = tenths < 0 ? -tenths : tenths;
  std::string text = (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10);
  if (magnitude % 10 == 5) text += '.';
  return text;
}

class MethodPlayTest : public ConsoleTest {
 protected:
  MethodPlayTest() {
    const std::string build = std::string(GRIDWISE_BINARY_DIR) + "/gridwise-data build " +
                              GRIDWISE_SOURCE_DIR + "/data/demo demo > build.log 2>&1";
    built = std::system(build.c_str()) == 0;
    if (!built) return;
    std::filesystem::current_path("demo");
    program.tables.names = ReadTeamNames();
    const auto dates = SeasonFile::Open(Season::kCurrent)->ReadWeekDates();
    for (int w = 1; w <= kWeeks; ++w)
      program.tables.weekDates[static_cast<std::size_t>(w)] = dates[static_cast<std::size_t>(w)];
    program.colors = SchemeColors();
    program.settings.autoVig = true;
    program.settings.vigTenths = 100;
    InstallGlobalKeys(program);
  }

  Backtest Replay(const BacktestSettings& settings) {
    const auto seasons = LoadBacktestSeasons(Season::kCurrent);
    EXPECT_TRUE(seasons);
    if (!seasons) return {};
    return RunBacktest(seasons->season, seasons->earlier ? &*seasons->earlier : nullptr, settings);
  }

  // Visits the game on the Picks screen in its week with the settings, keying in its spread,
  // and leaves the screen at the bet question.
  void VisitOnPicksScreen(const Backtest& replay, const JudgedGame& game) {
    program.settings.previousGamesUsed = replay.settings.previousGamesUsed;
    program.run.lastYearStats = replay.settings.lastYearStats;
    program.run.currentWeek = game.week;
    SettleWeekChange(program.run, 0);  // as Date Of Games sets the week

    // The week's list is by visiting team, as the replay's games are.
    std::vector<std::string> keys;
    for (const JudgedGame& other : replay.games) {
      if (other.week == game.week && other.visitor < game.visitor) keys.push_back(kDown);
    }
    keys.push_back(kEnter);
    for (char c : TypedSpread(game.spreadTenths)) keys.emplace_back(1, c);
    keys.insert(keys.end(), {kEnter, kEnter, "y"});  // no totals line; confirmed
    console.Keys(keys);
    Run([&] { RunPicks(program.run, program.settings, program.tables, program.colors); });
  }

  bool built = false;
  Program program;
};

TEST_F(MethodPlayTest, TheReplaysPlayIsThePlayThePicksScreenShows) {
  ASSERT_TRUE(built) << "the demo season did not build";
  struct Case {
    const char* name;
    BacktestSettings settings;
    std::function<bool(const JudgedGame&)> wanted;
  } cases[] = {
      {"home play, 11 games",
       {11, false, 100},
       [](const JudgedGame& g) {
         return g.week >= 5 && g.judged == GameJudged::kPlayed &&
                g.side.side == PickDecision::kHome;
       }},
      {"visitor play, 6 games, last year's stats on",
       {6, true, 100},
       [](const JudgedGame& g) {
         return g.week >= 6 && g.judged == GameJudged::kPlayed &&
                g.side.side == PickDecision::kVisitor;
       }},
      {"the methods disagree, 8 games",
       {8, false, 100},
       [](const JudgedGame& g) { return g.week >= 4 && g.judged == GameJudged::kNoPlay; }},
      {"week 2, topped up from last season",
       {4, false, 100},
       [](const JudgedGame& g) { return g.week == 2 && g.judged == GameJudged::kPlayed; }},
      {"week 9, a half-point spread",
       {11, false, 100},
       [](const JudgedGame& g) {
         return g.week == 9 && g.judged == GameJudged::kPlayed && g.spreadTenths % 10 != 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Backtest replay = Replay(c.settings);
    const auto game = std::find_if(replay.games.begin(), replay.games.end(), c.wanted);
    ASSERT_NE(game, replay.games.end()) << "no such game in the demo season";
    SCOPED_TRACE("week " + std::to_string(game->week) + ", " + std::to_string(game->visitor) +
                 " at " + std::to_string(game->home));
    VisitOnPicksScreen(replay, *game);
    ASSERT_EQ(console.Text(23, 8, 19), "Place A Bet?  (Y/N)");

    const TeamNames& names = program.tables.names;
    GameLines lines;
    lines.spread = static_cast<float>(game->spreadTenths) / 10.0f;
    lines.spreadEntered = true;
    const SideLabels labels =
        MakeSideLabels(names.Name(game->home), names.Name(game->visitor), lines);
    // The figures the screen judged by are the replay's.
    const PickRows rows = MakePickRows(game->figures, game->side, TotalsPlay::kNone, labels,
                                       names.Name(game->home), names.Name(game->visitor));
    EXPECT_EQ(console.Text(15, 11, 59), PadTo(rows[2], 59));
    EXPECT_EQ(console.Text(16, 11, 59), PadTo(rows[3], 59));

    std::string play = "Play:  None                            PSR:  0";
    if (game->side.side == PickDecision::kHome) {
      play = PadTo("Play:  " + labels.homeSideLabel, 39) + "PSR: ???";
    } else if (game->side.side == PickDecision::kVisitor) {
      play = PadTo("Play:  " + labels.visitorSideLabel, 39) + "PSR: ???";
    }
    EXPECT_EQ(console.Text(18, 11, 59), PadTo(play, 59));

    if (game->judged == GameJudged::kPlayed) {
      const PickRecord stored = PickFile::ReadPick(PickFile::CountPicks());
      EXPECT_EQ(stored.pickWeek, game->week);
      EXPECT_EQ(stored.pickTeam, game->side.pickedTeam);
      EXPECT_EQ(stored.pickOpponent, game->side.otherTeam);
      EXPECT_EQ(stored.pickLineTenths, game->side.pickLineTenths);
      EXPECT_EQ(stored.pickGamesUsed, c.settings.previousGamesUsed);
    }
  }
}

}  // namespace
}  // namespace gw::test
