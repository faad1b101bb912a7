// The reports in a real terminal on the demo season: the week's bets viewed and one deleted, the
// year-to-date results printed to a file, and a printer command that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "demo_session.h"
#include "test_support.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

BetRecord Bet(int week, BetType type, BetResult result, int amount) {
  BetRecord bet;
  bet.betWeek = static_cast<std::int16_t>(week);
  bet.betType = type;
  bet.betResult = result;
  bet.betSide = type == BetType::kSide ? BetSide::kHome : BetSide::kTotal;
  bet.betTeam = 1;
  bet.betOpponent = 2;
  bet.betLineTenths = type == BetType::kSide ? -35 : 455;
  bet.betAmount = static_cast<std::int16_t>(amount);
  bet.betVigTenths = 100;
  return bet;
}

class ReportsE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GW_SKIP_WITHOUT_TMUX();
    ASSERT_TRUE(BuildDemoSeason(dir.Path()));
    // Whatever week the program opens on, it has an open bet of $10 and a lost one of $100; the
    // season also has a won over bet of $50 a week.
    std::vector<std::uint8_t> bytes;
    for (int week = 1; week <= 16; ++week) {
      for (const BetRecord& bet : {Bet(week, BetType::kSide, BetResult::kOpen, 10),
                                   Bet(week, BetType::kSide, BetResult::kLost, 100),
                                   Bet(week, BetType::kOver, BetResult::kWon, 50)}) {
        const auto record = EncodeBet(bet);
        bytes.insert(bytes.end(), record.begin(), record.end());
      }
    }
    WriteBytes(dir.Path() / kBetFile, bytes);
  }

  // Starts the program with the printer target and ends the welcome.
  std::unique_ptr<DemoSession> Start(const std::string& printer) {
    auto t = std::make_unique<DemoSession>(
        dir.Path(), DemoSession::Environment{{"GRIDWISE_PRINTER", printer}}, true);
    EXPECT_TRUE(t->EndWelcome(" F1=Help  Data  Prediction  Reports"));
    return t;
  }

  // From the bar: Reports, "Print...", then "YTD Bets" in the report list.
  static void PrintYearToDate(DemoSession& t) {
    ASSERT_TRUE(t.OpenMenu("M-r", "Print..."));
    t.SendKeys({"Down", "Enter"});
    ASSERT_TRUE(t.WaitForText("YTD Bets")) << t.Screen();
    t.SendKeys({"End", "Up", "Up", "Enter"});
  }

  static void Quit(DemoSession& t) {
    ASSERT_TRUE(t.Quit());
    EXPECT_TRUE(t.WaitForText("[exited 0]")) << t.Screen();
  }

  TempDir dir;
};

TEST_F(ReportsE2eTest, ViewTheBetsDeleteOneAndPrintTheYearToDateResults) {
  const auto printed = dir.Path() / "printed.txt";
  auto t = Start(printed.string());

  // Reports, "View...", "Bets": the open bet on the bar's row, the lost one under it (the demo's
  // team 1, at home, in capitals).
  ASSERT_TRUE(t->OpenMenu("M-r", "View..."));
  t->SendKeys({"Enter"});
  ASSERT_TRUE(t->WaitForText("YTD Bets")) << t->Screen();
  t->SendKeys({"Enter"});
  ASSERT_TRUE(t->WaitForText("Bets For Weekend Of")) << t->Screen();
  EXPECT_NE(t->Row(13).find("Amount  Team Bet"), std::string::npos) << t->Screen();
  EXPECT_NE(t->Row(15).find("$10"), std::string::npos) << t->Screen();
  EXPECT_NE(t->Row(16).find("$100"), std::string::npos) << t->Screen();
  EXPECT_NE(t->Row(16).find("$100  AIR FORCE        -3.5  Alabama        "), std::string::npos)
      << t->Screen();
  EXPECT_NE(t->Row(16).find("    L"), std::string::npos) << t->Screen();

  t->SendKeys({"Enter"});
  ASSERT_TRUE(t->WaitForText("Delete Bet? (Y/N)")) << t->Screen();
  t->SendText("y");
  ASSERT_TRUE(t->WaitUntil([&] {
    return t->Screen().find("Delete Bet?") == std::string::npos &&
           t->Row(15).find("$10") == std::string::npos;
  })) << t->Screen();
  t->SendKeys({"Escape"});
  ASSERT_TRUE(t->WaitUntil([&] { return t->Screen().find("Weekend Of") == std::string::npos; }))
      << t->Screen();
  int deleted = 0;
  for (std::int64_t n = 1; n <= BetFile::CountBets(); ++n) {
    if (BetFile::ReadBet(n).betType == BetType::kDeleted) {
      ++deleted;
      EXPECT_EQ(BetFile::ReadBet(n).betAmount, 10);
    }
  }
  EXPECT_EQ(deleted, 1);

  // The Reports menu is still pulled down: "Print...", then "YTD Bets".
  t->SendKeys({"Down", "Enter"});
  ASSERT_TRUE(t->WaitForText("YTD Bets")) << t->Screen();
  t->SendKeys({"End", "Up", "Up", "Enter"});
  ASSERT_TRUE(t->WaitForText("Report Printed ...  Press Any Key To Continue")) << t->Screen();
  const std::string pad(12, ' ');
  const std::string want = std::string(29, ' ') + "Gridwise\r\n" + std::string(26, ' ') +
                           "Year To Date Betting Results\r\n\r\n" + pad +
                           "            Won        Lost         Vig        Total\r\n" + pad +
                           "            ---        ----         ---        -----\r\n" + pad +
                           "Team         0.00    1,600.00      160.00   -$1,760.00\r\n" + pad +
                           "Under        0.00        0.00        0.00       +$0.00\r\n" + pad +
                           "Over       800.00        0.00        0.00     +$800.00\r\n" + pad +
                           "       ----------  ----------  ----------   ----------\r\n" + pad +
                           "Total     $800.00   $1,600.00     $160.00     -$960.00\r\n\f";
  const auto bytes = ReadBytesOf(printed);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), want);
  t->SendText("x");
  ASSERT_TRUE(t->WaitUntil([&] { return t->Screen().find("Report Printed") == std::string::npos; }))
      << t->Screen();
  Quit(*t);
}

TEST_F(ReportsE2eTest, APrinterCommandThatFailsCanBeGivenUpWithEsc) {
  auto t = Start("|false");
  PrintYearToDate(*t);
  ASSERT_TRUE(t->WaitForText("Printer Is Not Ready...")) << t->Screen();
  EXPECT_TRUE(t->Cell(14, 18).blink) << t->Screen();
  t->SendKeys({"Escape"});
  ASSERT_TRUE(t->WaitUntil([&] {
    const std::string screen = t->Screen();
    return screen.find("Printer Is Not Ready") == std::string::npos &&
           screen.find("YTD Bets") == std::string::npos;
  })) << t->Screen();
  EXPECT_EQ(t->Screen().find("Report Printed"), std::string::npos);
  EXPECT_NE(t->Row(3).find("View..."), std::string::npos) << t->Screen();
  Quit(*t);
}

// A "|" with no command names no printer: the report is not passed off as printed, and the help
// of the message tells where reports go and how to see what GRIDWISE_PRINTER is set to.
TEST_F(ReportsE2eTest, APipeWithoutACommandIsNotReadyAndItsHelpTellsHowToSeeTheSetting) {
  auto t = Start("| ");
  PrintYearToDate(*t);
  ASSERT_TRUE(t->WaitForText("Printer Is Not Ready...")) << t->Screen();
  t->SendKeys({"F1"});
  ASSERT_TRUE(t->WaitForText("PRINTER IS NOT READY")) << t->Screen();
  EXPECT_TRUE(t->WaitForText("GRIDWISE_PRINTER names")) << t->Screen();
  t->SendKeys({"PageDown"});
  ASSERT_TRUE(t->WaitForText("WHERE REPORTS GO")) << t->Screen();
  EXPECT_TRUE(t->WaitForText("printenv GRIDWISE_PRINTER")) << t->Screen();
  t->SendKeys({"Escape"});
  ASSERT_TRUE(t->WaitUntil([&] {
    return t->Screen().find("WHERE REPORTS GO") == std::string::npos;
  })) << t->Screen();
  t->SendKeys({"Escape"});
  ASSERT_TRUE(t->WaitUntil([&] {
    return t->Screen().find("Printer Is Not Ready") == std::string::npos;
  })) << t->Screen();
  EXPECT_EQ(t->Screen().find("Report Printed"), std::string::npos);
  Quit(*t);
}

}  // namespace
}  // namespace gw::test
