// The weekly data entry in a real terminal on the demo season: a game that holds open bets and a
// pick is entered through "Data Entry...", and the bets and the pick come out settled on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "demo_session.h"
#include "season/season_file.h"
#include "season_builder.h"
#include "test_support.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

// The demo's week-11 game of Alabama (team 2) at Arkansas (team 5) has no statistics yet.
constexpr int kAlabama = 2, kArkansas = 5, kWeek = 11;

TEST(DataEntryE2eTest, EnteringAGameSettlesItsBetsAndPickOnDisk) {
  GW_SKIP_WITHOUT_TMUX();
  TempDir dir;
  ASSERT_TRUE(BuildDemoSeason(dir.Path()));

  BetRecord side;  // Alabama giving 3.5
  side.betWeek = kWeek;
  side.betType = BetType::kSide;
  side.betTeam = kAlabama;
  side.betOpponent = kArkansas;
  side.betSide = BetSide::kVisitor;
  side.betLineTenths = -35;
  side.betAmount = 100;
  side.betVigTenths = 100;
  BetRecord under = side;  // under 45.5
  under.betType = BetType::kUnder;
  under.betTeam = kArkansas;
  under.betOpponent = kAlabama;
  under.betSide = BetSide::kTotal;
  under.betLineTenths = 455;
  WriteBetFile({side, under});
  PickRecord pick;
  pick.pickWeek = kWeek;
  pick.pickSide = PickSide::kVisitor;
  pick.pickTeam = kAlabama;
  pick.pickOpponent = kArkansas;
  pick.pickLineTenths = -35;
  pick.pickGamesUsed = 11;
  WritePickFile({pick});

  DemoSession t(dir.Path());
  ASSERT_TRUE(t.EndWelcome());

  // Data, "Data Entry...", Alabama, then its first week without statistics: week 11.
  t.SendKeys({"Right"});
  ASSERT_TRUE(t.WaitUntil([&] { return t.Row(3).find("Data Entry...") != std::string::npos; }))
      << t.Screen();
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("Air Force")) << t.Screen();
  t.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(t.WaitForText("15  -")) << t.Screen();
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("Week # 11  Data For:  Alabama         vs.  Arkansas")) << t.Screen();
  const std::regex clock("[01][0-9]:[0-5][0-9]:[0-5][0-9] [ap]m");
  EXPECT_TRUE(std::regex_search(t.Row(24).substr(69), clock)) << t.Screen();

  for (const char* value : {"180", "220", "140", "250", "28", "21", "1", "2"}) {
    t.SendText(value);
    t.SendKeys({"Enter"});
  }
  ASSERT_TRUE(t.WaitForText("Data Correct? (Y/N)")) << t.Screen();
  EXPECT_NE(t.Screen().find("Points Scored For     [0] ?     28"), std::string::npos) << t.Screen();
  t.SendText("y");
  ASSERT_TRUE(t.WaitUntil([&] { return t.Screen().find("Data For:") == std::string::npos; }))
      << t.Screen();
  EXPECT_FALSE(std::regex_search(t.Row(24), clock)) << t.Screen();

  auto season = SeasonFile::Open(Season::kCurrent);
  ASSERT_TRUE(season);
  const GameRecord game = season->ReadGame(kAlabama, *season->FindGameOfWeek(kAlabama, kWeek));
  EXPECT_EQ(game.visitor, kAlabama);
  EXPECT_EQ(game.visitorPoints, 28);
  EXPECT_EQ(game.visitorRushYards, 180);
  EXPECT_EQ(game.visitorPassYards, 220);
  EXPECT_EQ(game.visitorGiveaways, 1);
  EXPECT_EQ(game.homePoints, 21);
  EXPECT_EQ(game.homeRushYards, 140);
  EXPECT_EQ(game.homePassYards, 250);
  EXPECT_EQ(game.homeGiveaways, 2);
  // Arkansas's copy waits for its own entry.
  const GameRecord other = season->ReadGame(kArkansas, *season->FindGameOfWeek(kArkansas, kWeek));
  EXPECT_FALSE(DataPresent(other));

  const BetRecord settledSide = BetFile::ReadBet(1);
  EXPECT_EQ(settledSide.betResult, BetResult::kWon);  // 28 - 21 - 3.5
  EXPECT_EQ(settledSide.betTeamPoints, 28);
  EXPECT_EQ(settledSide.betOpponentPoints, 21);
  const BetRecord settledUnder = BetFile::ReadBet(2);
  EXPECT_EQ(settledUnder.betResult, BetResult::kLost);  // 49 over 45.5
  EXPECT_EQ(settledUnder.betTeamPoints, 21);
  EXPECT_EQ(settledUnder.betOpponentPoints, 28);
  const PickRecord settledPick = PickFile::ReadPick(1);
  EXPECT_EQ(settledPick.pickTeamPoints, 28);
  EXPECT_EQ(settledPick.pickOpponentPoints, 21);

  ASSERT_TRUE(t.Quit());
  EXPECT_TRUE(t.WaitForExit()) << t.Screen();
}

}  // namespace
}  // namespace gw::test
