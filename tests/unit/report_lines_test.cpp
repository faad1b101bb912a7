/*
 * Checks how bet and pick records become fixed-width report text: one line per record, a week's
 * report with its heading, column titles and record lines, and the year-to-date table of won,
 * lost, vigorish and net money. Small helpers build records from plain ints, and names come from a
 * fixed table of padded team names. BuildBetsReport and BuildPicksReport keep only the heading
 * week's records, leave out deleted bets and withdrawn picks, and pair every line with a value in
 * openBet. SumYearToDate totals the bets before YearToDateLines lays them out.
 */
#include "domain/report_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw {
namespace {

// Each name is padded to 14 characters, so the expected lines show names at fixed columns; in the
// side bet and pick lines the home team appears in capitals whichever column it takes.
TeamNames Names() {
  TeamNames names;
  names.teamNames[1] = "Auburn        ";
  names.teamNames[2] = "Florida St    ";
  names.teamNames[3] = "Notre Dame    ";
  names.teamNames[4] = "Texas A&M     ";
  return names;
}

BetRecord Bet(int week, BetType type, BetResult result, BetSide side, int team, int opponent,
              int lineTenths, int amount, int vigTenths = 100) {
  BetRecord bet;
  bet.betWeek = static_cast<std::int16_t>(week);
  bet.betType = type;
  bet.betResult = result;
  bet.betSide = side;
  bet.betTeam = static_cast<std::int16_t>(team);
  bet.betOpponent = static_cast<std::int16_t>(opponent);
  bet.betLineTenths = static_cast<std::int16_t>(lineTenths);
  bet.betAmount = static_cast<std::int16_t>(amount);
  bet.betVigTenths = static_cast<std::int16_t>(vigTenths);
  return bet;
}

// With both points left at 0, the pick line carries no result letter, as the open case below
// shows.
PickRecord Pick(int week, PickSide side, int team, int opponent, int lineTenths, int teamPoints = 0,
                int opponentPoints = 0) {
  PickRecord pick;
  pick.pickWeek = static_cast<std::int16_t>(week);
  pick.pickSide = side;
  pick.pickTeam = static_cast<std::int16_t>(team);
  pick.pickOpponent = static_cast<std::int16_t>(opponent);
  pick.pickLineTenths = static_cast<std::int16_t>(lineTenths);
  pick.pickTeamPoints = static_cast<std::int16_t>(teamPoints);
  pick.pickOpponentPoints = static_cast<std::int16_t>(opponentPoints);
  return pick;
}

std::string Blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// Side bets leave the U/O and total columns as twelve blanks, and total bets print "vs." in the
// spread column, then U or O and the total. An open bet ends the line with no result, while W, L
// or T follows four blanks. The amount is right-aligned after a dollar sign, so both $100 and
// $32750 end at column 14.
TEST(ReportLinesTest, BetLines) {
  using enum BetType;
  using enum BetResult;
  struct Case {
    const char* what;
    BetRecord bet;
    std::string line;
  } cases[] = {
      {"home team, open", Bet(5, kSide, kOpen, BetSide::kHome, 1, 2, -35, 100),
       "          $100  AUBURN           -3.5  Florida St    " + Blanks(12)},
      {"visitor, won: the home team in capitals under Other Team",
       Bet(5, kSide, kWon, BetSide::kVisitor, 2, 1, 35, 2500),
       "         $2500  Florida St       +3.5  AUBURN        " + Blanks(12) + "    W"},
      {"side bet pushed", Bet(5, kSide, kPush, BetSide::kHome, 3, 4, -70, 50),
       "           $50  NOTRE DAME       -7.0  Texas A&M     " + Blanks(12) + "    T"},
      {"under, open", Bet(5, kUnder, kOpen, BetSide::kTotal, 3, 4, 455, 20),
       "           $20  NOTRE DAME        vs.  Texas A&M       U    +45.5"},
      {"under, lost", Bet(5, kUnder, kLost, BetSide::kTotal, 3, 4, 455, 32750),
       "        $32750  NOTRE DAME        vs.  Texas A&M       U    +45.5    L"},
      {"over, won", Bet(5, kOver, kWon, BetSide::kTotal, 1, 2, 510, 10),
       "           $10  AUBURN            vs.  Florida St      O    +51.0    W"},
  };
  const TeamNames names = Names();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BetReportLine(c.bet, names), c.line);
  }
}

TEST(ReportLinesTest, PickLines) {
  struct Case {
    const char* what;
    PickRecord pick;
    std::string line;
  } cases[] = {
      {"home team, open", Pick(5, PickSide::kHome, 1, 2, -35),
       Blanks(18) + "AUBURN           -3.5  vs. Florida St    "},
      {"visitor getting 3.5, lost by 3: a win", Pick(5, PickSide::kVisitor, 2, 1, 35, 24, 27),
       Blanks(18) + "Florida St       +3.5  vs. AUBURN            W"},
      {"lost against the spread", Pick(5, PickSide::kHome, 3, 4, -100, 21, 14),
       Blanks(18) + "NOTRE DAME      -10.0  vs. Texas A&M         L"},
      {"margin exactly offset", Pick(5, PickSide::kHome, 3, 4, -70, 21, 14),
       Blanks(18) + "NOTRE DAME       -7.0  vs. Texas A&M         T"},
  };
  const TeamNames names = Names();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PickReportLine(c.pick, names), c.line);
  }
}

TEST(ReportLinesTest, BetsReportListsTheWeeksBetsAndKeepsTheOpenOnesRecordNumbers) {
  const std::vector<BetRecord> bets = {
      Bet(5, BetType::kSide, BetResult::kOpen, BetSide::kHome, 1, 2, -35, 100),
      Bet(4, BetType::kSide, BetResult::kOpen, BetSide::kHome, 1, 2, -35, 100),  // other week
      Bet(5, BetType::kDeleted, BetResult::kOpen, BetSide::kHome, 3, 4, -35, 100),
      Bet(5, BetType::kOver, BetResult::kWon, BetSide::kTotal, 3, 4, 455, 30),
      Bet(5, BetType::kUnder, BetResult::kOpen, BetSide::kTotal, 3, 4, 455, 40),
  };
  // The members are the week, the date text and a flag that, when true, names the bowls in place
  // of the date, as the empty-week cases show.
  ReportHeading heading{5, "10/01/94", false};
  const WeekReport report = BuildBetsReport(bets, Names(), heading);
  EXPECT_EQ(report.lastRecordLine, 8);
  EXPECT_EQ(report.RecordLines(), 3);
  ASSERT_EQ(report.lines.size(), 10u);  // and the empty line a printout ends with
  EXPECT_EQ(report.lines[0], "Printing Bets Report...");
  EXPECT_EQ(report.lines[1], Blanks(29) + "Gridwise");
  EXPECT_EQ(report.lines[2], Blanks(26) + "Bets For Weekend Of 10/01/94");
  EXPECT_EQ(report.lines[3], "");
  EXPECT_EQ(report.lines[4],
            "        Amount  Team Bet       Spread  Other Team     U/O  Spread  W/L/T");
  EXPECT_EQ(report.lines[5],
            "        ------  ---- ---       ------  ----- ----     ---  ------  -----");
  EXPECT_EQ(report.lines[6], BetReportLine(bets[0], Names()));
  EXPECT_EQ(report.lines[7], BetReportLine(bets[3], Names()));
  EXPECT_EQ(report.lines[8], BetReportLine(bets[4], Names()));
  EXPECT_EQ(report.lines[9], "");
  EXPECT_EQ(report.openBet, (std::vector<std::int64_t>{0, 0, 0, 0, 0, 0, 1, 0, 5, 0}));
}

TEST(ReportLinesTest, AnEmptyWeekSaysSoOnLineSix) {
  struct Case {
    const char* what;
    ReportKind kind;
    ReportHeading heading;
    std::string line1, line2, line6;
  } cases[] = {
      {"bets viewed",
       ReportKind::kBets,
       {3, "09/17/94", false},
       Blanks(29) + "Gridwise",
       Blanks(26) + "Bets For Weekend Of 09/17/94",
       Blanks(12) + "No Bets For This Week..."},
      {"picks printed in the bowl season",
       ReportKind::kPicks,
       {16, "", true},
       Blanks(28) + "Gridwise",
       Blanks(26) + "Picks For Weekend Of The Bowls",
       Blanks(12) + "No Picks For This Week..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const WeekReport report = c.kind == ReportKind::kBets
                                  ? BuildBetsReport({}, Names(), c.heading)
                                  : BuildPicksReport({}, Names(), c.heading);
    EXPECT_EQ(report.lastRecordLine, 5);
    EXPECT_EQ(report.RecordLines(), 0);
    ASSERT_EQ(report.lines.size(), 7u);
    EXPECT_EQ(report.lines[1], c.line1);
    EXPECT_EQ(report.lines[2], c.line2);
    EXPECT_EQ(report.lines[6], c.line6);
  }
}

TEST(ReportLinesTest, PicksReportLeavesOutWithdrawnPicksAndOtherWeeks) {
  const std::vector<PickRecord> picks = {
      Pick(7, PickSide::kWithdrawn, 1, 2, 0),
      Pick(7, PickSide::kVisitor, 2, 1, 35, 24, 27),
      Pick(6, PickSide::kHome, 3, 4, -70),
      Pick(7, PickSide::kHome, 3, 4, -70),
  };
  const WeekReport report = BuildPicksReport(picks, Names(), {7, "10/15/94", false});
  EXPECT_EQ(report.lines[4], Blanks(18) + "Pick           Spread      Other Team      W/L/T");
  EXPECT_EQ(report.lines[5], Blanks(18) + "----           ------      ----- ----      -----");
  ASSERT_EQ(report.lastRecordLine, 7);
  EXPECT_EQ(report.lines[6], PickReportLine(picks[1], Names()));
  EXPECT_EQ(report.lines[7], PickReportLine(picks[3], Names()));
  for (std::int64_t n : report.openBet) EXPECT_EQ(n, 0);  // nothing to delete in the picks
}

TEST(ReportLinesTest, AWeekWithMoreRecordsThanEightyLinesKeepsThemAll) {
  std::vector<BetRecord> bets;
  for (int k = 1; k <= 100; ++k) {
    bets.push_back(Bet(5, BetType::kSide, BetResult::kOpen, BetSide::kHome, 1, 2, -35, k));
  }
  const WeekReport report = BuildBetsReport(bets, Names(), {5, "10/01/94", false});
  EXPECT_EQ(report.RecordLines(), 100);
  ASSERT_EQ(report.lines.size(), 107u);
  EXPECT_EQ(report.lines[105], BetReportLine(bets[99], Names()));
  EXPECT_EQ(report.openBet[105], 100);
}

// A row of the year-to-date table from its trimmed figures, each right-aligned in its column.
std::string Right(const std::string& text, std::size_t width) {
  return std::string(width - text.size(), ' ') + text;
}
// With a five-character label, a row is 5 + 2 + 10 + 2 + 10 + 2 + 10 + 13 = 54 characters, the
// width every table line is checked against.
std::string YtdRow(const char* label, const char* won, const char* lost, const char* vig,
                   const char* net) {
  return std::string(label) + "  " + Right(won, 10) + "  " + Right(lost, 10) + "  " +
         Right(vig, 10) + Right(net, 13);
}
// The total row is 5 + 12 + 12 + 12 + 13 = 54 characters, as wide as the other rows.
std::string YtdTotal(const char* won, const char* lost, const char* vig, const char* net) {
  return "Total" + Right(won, 12) + Right(lost, 12) + Right(vig, 12) + Right(net, 13);
}

TEST(ReportLinesTest, YearToDateRows) {
  const std::string zeroSide = YtdRow("Team ", "0.00", "0.00", "0.00", "+$0.00");
  const std::string zeroUnder = YtdRow("Under", "0.00", "0.00", "0.00", "+$0.00");
  const std::string zeroOver = YtdRow("Over ", "0.00", "0.00", "0.00", "+$0.00");
  const std::string zeroTotal = YtdTotal("$0.00", "$0.00", "$0.00", "+$0.00");
  using enum BetResult;
  struct Case {
    const char* what;
    std::vector<BetRecord> bets;
    std::string side, under, over, total;
  } cases[] = {
      {"no bets", {}, zeroSide, zeroUnder, zeroOver, zeroTotal},
      {"a lost 100 at 10 %",
       {Bet(1, BetType::kSide, kLost, BetSide::kHome, 1, 2, -35, 100, 100)},
       YtdRow("Team ", "0.00", "100.00", "10.00", "-$110.00"),
       zeroUnder,
       zeroOver,
       YtdTotal("$0.00", "$100.00", "$10.00", "-$110.00")},
      {"a lost 100 at 10 % and a won 100 on an under bet",
       {Bet(1, BetType::kSide, kLost, BetSide::kHome, 1, 2, -35, 100, 100),
        Bet(2, BetType::kUnder, kWon, BetSide::kTotal, 1, 2, 455, 100, 100)},
       YtdRow("Team ", "0.00", "100.00", "10.00", "-$110.00"),
       YtdRow("Under", "100.00", "0.00", "0.00", "+$100.00"),
       zeroOver,
       YtdTotal("$100.00", "$100.00", "$10.00", "-$10.00")},
      {"open, pushed and deleted bets count nowhere",
       {Bet(1, BetType::kOver, kPush, BetSide::kTotal, 1, 2, 455, 100),
        Bet(1, BetType::kOver, kOpen, BetSide::kTotal, 1, 2, 455, 100),
        Bet(1, BetType::kDeleted, kLost, BetSide::kTotal, 1, 2, 455, 100)},
       zeroSide,
       zeroUnder,
       zeroOver,
       zeroTotal},
      {"one lost 55 at 10.5 %",
       {Bet(1, BetType::kOver, kLost, BetSide::kTotal, 1, 2, 455, 55, 105)},
       zeroSide,
       zeroUnder,
       YtdRow("Over ", "0.00", "55.00", "5.78", "-$60.78"),
       YtdTotal("$0.00", "$55.00", "$5.78", "-$60.78")},
      // Rounded bet by bet, the two would come to 11.56.
      {"the vigorish of two lost 55 at 10.5 % is summed unrounded",
       {Bet(1, BetType::kOver, kLost, BetSide::kTotal, 1, 2, 455, 55, 105),
        Bet(2, BetType::kOver, kLost, BetSide::kTotal, 1, 2, 455, 55, 105)},
       zeroSide,
       zeroUnder,
       YtdRow("Over ", "0.00", "110.00", "11.55", "-$121.55"),
       YtdTotal("$0.00", "$110.00", "$11.55", "-$121.55")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // SumYearToDate totals the bets, and YearToDateLines lays out the ten lines, with the title
    // first.
    const auto lines = YearToDateLines(SumYearToDate(c.bets));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Printing YTD Bets Report...");
    EXPECT_EQ(lines[1], Blanks(29) + "Gridwise");
    EXPECT_EQ(lines[2], Blanks(26) + "Year To Date Betting Results");
    EXPECT_EQ(lines[3], "            Won        Lost         Vig        Total");
    EXPECT_EQ(lines[4], "            ---        ----         ---        -----");
    EXPECT_EQ(lines[5], c.side);
    EXPECT_EQ(lines[6], c.under);
    EXPECT_EQ(lines[7], c.over);
    EXPECT_EQ(lines[8], "       ----------  ----------  ----------   ----------");
    EXPECT_EQ(lines[9], c.total);
    // Rows 5 to 9 must each be exactly 54 characters, so a figure can neither overflow its column
    // nor shift the next one.
    for (int k = 5; k <= 9; ++k) EXPECT_EQ(lines[static_cast<std::size_t>(k)].size(), 54u) << k;
  }
}

}  // namespace
}  // namespace gw
