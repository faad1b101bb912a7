// "Import Data..." in a real terminal on the demo season: week 11's results file is chosen from
// the list, summed up and imported, and the bet placed on one of its games comes out settled.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "demo_session.h"
#include "test_support.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

TEST(ImportE2eTest, WeekElevensResultsSettleTheBetPlacedOnThem) {
  GW_SKIP_WITHOUT_TMUX();
  TempDir dir;
  ASSERT_TRUE(BuildDemoSeason(dir.Path()));
  fs::copy_file(DemoSources() / "week11-results.csv", dir.Path() / "week11-results.csv");

  // Week 11 of the demo opens with team 1 at team 22 (23-21 in the results): a bet on team 22
  // giving 3 points and an under 45.5.
  BetRecord side;
  side.betWeek = 11;
  side.betType = BetType::kSide;
  side.betTeam = 22;
  side.betOpponent = 1;
  side.betSide = BetSide::kHome;
  side.betLineTenths = -30;
  side.betAmount = 100;
  side.betVigTenths = 100;
  BetRecord under = side;
  under.betType = BetType::kUnder;
  under.betSide = BetSide::kTotal;
  under.betLineTenths = 455;
  std::vector<std::uint8_t> bets;
  for (const BetRecord& b : {side, under}) {
    const auto bytes = EncodeBet(b);
    bets.insert(bets.end(), bytes.begin(), bytes.end());
  }
  WriteBytes(dir.Path() / "BETS94C.DAT", bets);

  DemoSession t(dir.Path());
  ASSERT_TRUE(t.EndWelcome());

  // Data, its last entry.
  t.SendKeys({"M-d", "End", "Enter"});
  ASSERT_TRUE(t.WaitForText("week11-results.csv")) << t.Screen();
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("Import? (Y/N)")) << t.Screen();
  EXPECT_NE(t.Screen().find("Games:                 39"), std::string::npos) << t.Screen();
  EXPECT_NE(t.Screen().find("Bets to settle:        2 (2 open)"), std::string::npos) << t.Screen();
  t.SendText("y");
  ASSERT_TRUE(t.WaitForText("Press Any Key To Continue")) << t.Screen();
  EXPECT_NE(t.Screen().find("Games written:         39"), std::string::npos) << t.Screen();
  EXPECT_NE(t.Screen().find("Bets settled:          2"), std::string::npos) << t.Screen();
  t.SendText("x");
  ASSERT_TRUE(t.WaitUntil([&] { return t.Screen().find("Bets settled") == std::string::npos; }))
      << t.Screen();
  ASSERT_TRUE(t.Quit());

  const auto settled = ReadBytesOf(dir.Path() / "BETS94C.DAT");
  ASSERT_EQ(settled.size(), 44u);
  const BetRecord lost = DecodeBet(std::span(settled).subspan(0, 22));
  EXPECT_EQ(lost.betResult, BetResult::kLost);  // 21-23 with 3 given
  EXPECT_EQ(lost.betTeamPoints, 21);
  EXPECT_EQ(lost.betOpponentPoints, 23);
  EXPECT_EQ(DecodeBet(std::span(settled).subspan(22, 22)).betResult, BetResult::kWon);  // 44
  EXPECT_TRUE(fs::exists(dir.Path() / "week11-results.csv"));  // the check mark is off
}

// The newcomer's walk through the demo: week 11 set with "Date Of Games", a pick and a bet made
// on its first game with "Picks...", the week's results imported, and the bet read back settled
// in the week's bets report.
TEST(ImportE2eTest, ABetMadeOnWeekElevenReadsSettledInTheReportAfterTheImport) {
  GW_SKIP_WITHOUT_TMUX();
  TempDir dir;
  ASSERT_TRUE(BuildDemoSeason(dir.Path()));
  fs::copy_file(DemoSources() / "week11-results.csv", dir.Path() / "week11-results.csv");

  DemoSession t(dir.Path());
  ASSERT_TRUE(t.EndWelcome());

  // Settings, "Date Of Games...", the eleventh week.
  ASSERT_TRUE(t.ChooseWeek(11));

  // Prediction, "Picks...", the first game (Air Force at Hawaii): Hawaii given 21, a totals line
  // of 45.5, 10% vigorish, and $50 on Hawaii.
  ASSERT_TRUE(OpenHawaiiGame(t));
  ASSERT_TRUE(EnterHawaiiLines(t));
  ASSERT_TRUE(BetFiftyOnHawaii(t));
  ASSERT_TRUE(LeaveHawaiiGame(t));

  // Data, "Import Data...", the week-11 file, Y.
  t.SendKeys({"M-d", "End", "Enter"});
  ASSERT_TRUE(t.WaitForText("week11-results.csv")) << t.Screen();
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("Import? (Y/N)")) << t.Screen();
  EXPECT_NE(t.Screen().find("Bets to settle:        1 (1 open)"), std::string::npos) << t.Screen();
  EXPECT_NE(t.Screen().find("Picks to score:        1 (1 open)"), std::string::npos) << t.Screen();
  t.SendText("y");
  ASSERT_TRUE(t.WaitForText("Press Any Key To Continue")) << t.Screen();
  EXPECT_NE(t.Screen().find("Bets settled:          1"), std::string::npos) << t.Screen();
  t.SendText("x");
  ASSERT_TRUE(t.WaitUntil([&] { return t.Screen().find("Bets settled") == std::string::npos; }))
      << t.Screen();

  // Reports, "View...", "Bets": Hawaii, given 21, lost 21-23 and so won the bet.
  ASSERT_TRUE(t.OpenMenu("M-r", "View..."));
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("YTD Bets")) << t.Screen();
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("Bets For Weekend Of")) << t.Screen();
  const std::string line = t.Row(15);
  EXPECT_NE(line.find("$50  HAWAII"), std::string::npos) << t.Screen();
  EXPECT_NE(line.find("Air Force"), std::string::npos) << t.Screen();
  EXPECT_NE(line.find("    W"), std::string::npos) << t.Screen();
  t.SendKeys({"Escape"});
  ASSERT_TRUE(t.WaitUntil([&] { return t.Screen().find("Weekend Of") == std::string::npos; }))
      << t.Screen();
  ASSERT_TRUE(t.Quit());
  EXPECT_TRUE(t.WaitForExit()) << t.Screen();

  const auto bytes = ReadBytesOf(dir.Path() / kBetFile);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kBetRecordBytes));
  const BetRecord bet = DecodeBet(bytes);
  EXPECT_EQ(bet.betResult, BetResult::kWon);
  EXPECT_EQ(bet.betTeamPoints, 21);
  EXPECT_EQ(bet.betOpponentPoints, 23);
}

}  // namespace
}  // namespace gw::test
