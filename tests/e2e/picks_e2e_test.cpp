// A pick and a bet on the demo season in a real terminal: week 11 chosen with "Date Of Games",
// "Picks...", the first game, its lines, the pick read off the screen, one bet, and both found in
// their files afterwards.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "demo_session.h"
#include "test_support.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

// The demo's first game of week 11: Air Force (team 1) at Hawaii (team 22).
constexpr int kAirForce = 1;
constexpr int kHawaii = 22;

template <typename Record, std::size_t Size>
std::vector<Record> Records(const std::vector<std::uint8_t>& bytes,
                            Record (*decode)(std::span<const std::uint8_t>)) {
  std::vector<Record> records;
  for (std::size_t at = 0; at + Size <= bytes.size(); at += Size) {
    records.push_back(decode(std::span<const std::uint8_t>(bytes).subspan(at, Size)));
  }
  return records;
}

TEST(PicksE2eTest, APickAndABetOnTheDemoSeason) {
  GW_SKIP_WITHOUT_TMUX();
  TempDir dir;
  ASSERT_TRUE(BuildDemoSeason(dir.Path()));

  DemoSession t(dir.Path());
  ASSERT_TRUE(t.EndWelcome());

  // Settings, "Date Of Games...", the eleventh week.
  ASSERT_TRUE(t.ChooseWeek(11));

  // Prediction, "Picks...", the first game.
  ASSERT_TRUE(OpenHawaiiGame(t));
  EXPECT_NE(t.Row(7).find("Gm Date:  11/12/94                    Week #:  11"), std::string::npos)
      << t.Screen();
  ASSERT_TRUE(EnterHawaiiLines(t));

  // The pick rows.
  EXPECT_NE(t.Row(13).find("  Team           Pts/Yd     Sum/Avg       #GMS       Net TO"),
            std::string::npos)
      << t.Screen();
  EXPECT_NE(t.Row(15).find("║    Air Force "), std::string::npos) << t.Screen();
  EXPECT_NE(t.Row(16).find("║    HAWAII    "), std::string::npos) << t.Screen();
  EXPECT_NE(t.Row(18).find("Play:  HAWAII + 21" + std::string(21, ' ') + "PSR: ???"),
            std::string::npos)
      << t.Screen();
  EXPECT_NE(t.Row(20).find(" U/O: "), std::string::npos) << t.Screen();
  EXPECT_NE(t.Row(8).find("Spread:  HAWAII + 21"), std::string::npos) << t.Screen();
  EXPECT_NE(t.Row(8).find("Vig:  10%  (Manual Vig)"), std::string::npos) << t.Screen();
  EXPECT_NE(t.Row(9).find("U/O Line:  45.5"), std::string::npos) << t.Screen();

  // One bet on Hawaii, then no more.
  ASSERT_TRUE(BetFiftyOnHawaii(t));
  EXPECT_NE(t.Row(9).find("BTW:  $ 50"), std::string::npos) << t.Screen();
  EXPECT_NE(t.Row(10).find("Bet(s):  $ 50   HAWAII + 21"), std::string::npos) << t.Screen();
  // No more: back at the list, whose line now shows the spread; Esc leaves the command.
  ASSERT_TRUE(LeaveHawaiiGame(t));

  const auto bets =
      Records<BetRecord, kBetRecordBytes>(ReadBytesOf(dir.Path() / kBetFile), DecodeBet);
  ASSERT_EQ(bets.size(), 1u);
  BetRecord bet;
  bet.betWeek = 11;
  bet.betType = BetType::kSide;
  bet.betTeam = kHawaii;
  bet.betOpponent = kAirForce;
  bet.betSide = BetSide::kHome;
  bet.betLineTenths = 210;
  bet.betAmount = 50;
  bet.betVigTenths = 100;
  EXPECT_EQ(bets[0], bet);

  const auto picks =
      Records<PickRecord, kPickRecordBytes>(ReadBytesOf(dir.Path() / kPickFile), DecodePick);
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].pickWeek, 11);
  EXPECT_EQ(picks[0].pickSide, PickSide::kHome);
  EXPECT_EQ(picks[0].pickTeam, kHawaii);
  EXPECT_EQ(picks[0].pickOpponent, kAirForce);
  EXPECT_EQ(picks[0].pickLineTenths, 210);
  EXPECT_EQ(picks[0].pickTeamPoints + picks[0].pickOpponentPoints, 0);

  ASSERT_TRUE(t.Quit());
  EXPECT_TRUE(t.WaitForExit()) << t.Screen();
}

}  // namespace
}  // namespace gw::test
