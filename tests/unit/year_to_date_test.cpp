/*
 * Tests SumYearToDate, which sums won, lost and vigorish amounts into side, under, over and total
 * rows, from a list of BetRecords or from the bet file on disk. Bet builds records with defaults,
 * and ExpectRow compares one row under a trace label. The cases cover these rules: only lost bets
 * pay vigorish, open, pushed and deleted bets add nothing, and only bets in weeks 1 to 16 count.
 */
#include "domain/year_to_date.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace gw::test {
namespace {

// Defaults: vigorish 100 tenths (10 %), week 3, team 3 against 4. A side bet takes the home side
// and any other type takes the total side.
BetRecord Bet(BetType type, BetResult result, int amount, int vigTenths = 100, int week = 3) {
  BetRecord b;
  b.betWeek = static_cast<std::int16_t>(week);
  b.betType = type;
  b.betResult = result;
  b.betTeam = 3;
  b.betOpponent = 4;
  b.betSide = type == BetType::kSide ? BetSide::kHome : BetSide::kTotal;
  b.betAmount = static_cast<std::int16_t>(amount);
  b.betVigTenths = static_cast<std::int16_t>(vigTenths);
  return b;
}

// The net is read through the row's own Net(), which these cases expect to be won minus lost minus
// vig.
void ExpectRow(const YearToDateRow& row, float won, float lost, float vig, float net,
               const char* which) {
  SCOPED_TRACE(which);
  EXPECT_FLOAT_EQ(row.won, won);
  EXPECT_FLOAT_EQ(row.lost, lost);
  EXPECT_FLOAT_EQ(row.vig, vig);
  EXPECT_FLOAT_EQ(row.Net(), net);
}

struct SideCase {
  const char* name;
  std::vector<BetRecord> bets;
  float won, lost, vig, net;
};

TEST(YearToDate, SideBetsSumIntoTheirRowAndTheTotal) {
  const SideCase cases[] = {
      {"lost 100 at 10 %", {Bet(BetType::kSide, BetResult::kLost, 100)}, 0, 100, 10, -110},
      {"won 100", {Bet(BetType::kSide, BetResult::kWon, 100)}, 100, 0, 0, 100},
      {"won 100 and lost 100 at 10 %",
       {Bet(BetType::kSide, BetResult::kWon, 100), Bet(BetType::kSide, BetResult::kLost, 100)},
       100,
       100,
       10,
       -10},
      {"push", {Bet(BetType::kSide, BetResult::kPush, 100)}, 0, 0, 0, 0},
      {"open", {Bet(BetType::kSide, BetResult::kOpen, 100)}, 0, 0, 0, 0},
      {"deleted in an earlier week, even carrying a result",
       {Bet(BetType::kDeleted, BetResult::kOpen, 100, 100, 1),
        Bet(BetType::kDeleted, BetResult::kLost, 100, 100, 1)},
       0,
       0,
       0,
       0},
      // The vigorish stays unrounded: 5.775, not 5.78.
      {"lost 55 at 10.5 %",
       {Bet(BetType::kSide, BetResult::kLost, 55, 105)},
       0,
       55,
       5.775f,
       -60.775f},
      {"won or lost in weeks the season does not have",
       {Bet(BetType::kSide, BetResult::kWon, 100, 100, 999),
        Bet(BetType::kSide, BetResult::kLost, 100, 100, 0),
        Bet(BetType::kSide, BetResult::kLost, 100, 100, 17)},
       0,
       0,
       0,
       0},
      {"the bowls' week counts",
       {Bet(BetType::kSide, BetResult::kWon, 100, 100, 16)},
       100,
       0,
       0,
       100},
      {"nothing", {}, 0, 0, 0, 0},
  };
  // With only side bets, the total row must match the side row, and the under and over rows stay
  // zero.
  for (const SideCase& c : cases) {
    SCOPED_TRACE(c.name);
    const YearToDate ytd = SumYearToDate(c.bets);
    ExpectRow(ytd.Side(), c.won, c.lost, c.vig, c.net, "side bets");
    ExpectRow(ytd.Total(), c.won, c.lost, c.vig, c.net, "total");
    ExpectRow(ytd.Under(), 0, 0, 0, 0, "under");
    ExpectRow(ytd.Over(), 0, 0, 0, 0, "over");
  }
}

TEST(YearToDate, UnderAndOverBetsHaveTheirOwnRowsAndAllAddUpInTheTotal) {
  // Worked: the under lost 40 at 11 %, so it pays 4.4 vig and under nets 50 - 40 - 4.4 = 5.6. The
  // over push of 500 adds nothing, and the total row sums all three rows.
  const YearToDate ytd = SumYearToDate(std::vector<BetRecord>{
      Bet(BetType::kUnder, BetResult::kWon, 50), Bet(BetType::kUnder, BetResult::kLost, 40, 110),
      Bet(BetType::kOver, BetResult::kLost, 20, 100), Bet(BetType::kSide, BetResult::kWon, 30),
      Bet(BetType::kOver, BetResult::kPush, 500)});
  ExpectRow(ytd.Side(), 30, 0, 0, 30, "side bets");
  ExpectRow(ytd.Under(), 50, 40, 4.4f, 5.6f, "under");
  ExpectRow(ytd.Over(), 0, 20, 2, -22, "over");
  ExpectRow(ytd.Total(), 80, 60, 6.4f, 13.6f, "total");
}

class YearToDateFileTest : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(YearToDateFileTest, AMissingOrEmptyBetFileSumsToZeros) {
  // The first pass finds no bet file and the sum creates it empty, so the second pass reads that
  // empty file.
  for (const char* when : {"missing", "empty"}) {
    SCOPED_TRACE(when);
    const YearToDate ytd = SumYearToDate();
    for (const YearToDateRow& row : ytd.cells) ExpectRow(row, 0, 0, 0, 0, "every cell");
    ASSERT_TRUE(std::filesystem::exists(kBetFile));  // opening the bet file creates it empty
  }
}

TEST_F(YearToDateFileTest, EveryRecordOfTheBetFileIsSummed) {
  // The open bet of 75 adds nothing, so the total nets 250 - 100 - 10 = 140.
  const std::vector<BetRecord> bets = {Bet(BetType::kSide, BetResult::kLost, 100, 100, 1),
                                       Bet(BetType::kOver, BetResult::kWon, 250, 100, 9),
                                       Bet(BetType::kSide, BetResult::kOpen, 75, 100, 9)};
  for (const BetRecord& b : bets) ASSERT_TRUE(BetFile::AppendBet(b));
  const YearToDate ytd = SumYearToDate();
  ExpectRow(ytd.Side(), 0, 100, 10, -110, "side bets");
  ExpectRow(ytd.Over(), 250, 0, 0, 250, "over");
  ExpectRow(ytd.Total(), 250, 100, 10, 140, "total");
}

}  // namespace
}  // namespace gw::test
