// "Import Data..." in a real terminal on the demo season: week 11's results file is chosen from
// the list, summed up and imported, and the bet placed on one of its games comes out settled.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_support.h"
#include "tmux_session.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(GRIDWISE_BINARY_DIR) + "/gridwise";
const std::string kDataTool = std::string(GRIDWISE_BINARY_DIR) + "/gridwise-data";
const fs::path kDemoSources = fs::path(GRIDWISE_SOURCE_DIR) / "data" / "demo";

TEST(ImportE2eTest, WeekElevensResultsSettleTheBetPlacedOnThem) {
  GW_SKIP_WITHOUT_TMUX();
  TempDir dir;
  const std::string build =
      kDataTool + " build '" + kDemoSources.string() + "' '" + dir.Path().string() + "' >/dev/null";
  ASSERT_EQ(std::system(build.c_str()), 0) << build;
  fs::copy_file(kDemoSources / "week11-results.csv", dir.Path() / "week11-results.csv");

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

  TmuxSession::Options o;
  o.command = {kProgram};
  o.workingDirectory = dir.Path();
  TmuxSession t(o);
  ASSERT_TRUE(t.Started()) << t.Error();
  ASSERT_TRUE(t.WaitForText("Press Any Key To Continue")) << t.Screen();
  t.SendText("x");
  ASSERT_TRUE(t.WaitForText("F10=Quit")) << t.Screen();

  // Data, its last entry.
  t.SendKeys({"M-d", "End", "Enter"});
  ASSERT_TRUE(t.WaitForText("week11-results.csv")) << t.Screen();
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("Import? (Y/N)")) << t.Screen();
  EXPECT_NE(t.Screen().find("Games:                 39"), std::string::npos) << t.Screen();
  EXPECT_NE(t.Screen().find("Open bets to settle:   2"), std::string::npos) << t.Screen();
  t.SendText("y");
  ASSERT_TRUE(t.WaitForText("Press Any Key To Continue")) << t.Screen();
  EXPECT_NE(t.Screen().find("Games written:         39"), std::string::npos) << t.Screen();
  EXPECT_NE(t.Screen().find("Bets settled:          2"), std::string::npos) << t.Screen();
  t.SendText("x");
  ASSERT_TRUE(t.WaitUntil([&] { return t.Screen().find("Bets settled") == std::string::npos; }))
      << t.Screen();
  t.SendKeys({"F10"});
  ASSERT_TRUE(t.WaitForText("Exit Program? (Y/N)")) << t.Screen();
  t.SendText("y");

  const auto settled = ReadBytesOf(dir.Path() / "BETS94C.DAT");
  ASSERT_EQ(settled.size(), 44u);
  const BetRecord lost = DecodeBet(std::span(settled).subspan(0, 22));
  EXPECT_EQ(lost.betResult, BetResult::kLost);  // 21-23 with 3 given
  EXPECT_EQ(lost.betTeamPoints, 21);
  EXPECT_EQ(lost.betOpponentPoints, 23);
  EXPECT_EQ(DecodeBet(std::span(settled).subspan(22, 22)).betResult, BetResult::kWon);  // 44
  EXPECT_TRUE(fs::exists(dir.Path() / "week11-results.csv"));  // the check mark is off
}

}  // namespace
}  // namespace gw::test
