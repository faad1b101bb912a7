/*
 * Tests the fixed-size record files for bets, picks and bowl games, each test in its own temporary
 * directory. Encoding and decoding fix each record's byte layout of little-endian 16-bit words.
 * The file classes count only whole records, read and write by 1-based number, and append right
 * after the last whole record, over any partial tail. StorePick keeps one record per week and pair
 * of teams, whichever team is named first. Bowl games are addressed by bowl number. A write to a
 * missing bowls file does not create it. Bets and picks stay readable when the files cannot be
 * opened for writing.
 */
#include "wagers/wager_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "season_builder.h"
#include "storage/storage_faults.h"
#include "test_support.h"

namespace gw::test {
namespace {

class WagerFilesTest : public ::testing::Test {
 protected:
  TempDir dir;
};

// Builds a bet with a line of -35 tenths and a vig of 100 tenths; side bets are on the home team,
// other types on the total, and the result and points stay at their defaults.
BetRecord Bet(int week, BetType type, int amount, int team = 3, int opponent = 4) {
  BetRecord b;
  b.betWeek = static_cast<std::int16_t>(week);
  b.betType = type;
  b.betTeam = static_cast<std::int16_t>(team);
  b.betOpponent = static_cast<std::int16_t>(opponent);
  b.betSide = type == BetType::kSide ? BetSide::kHome : BetSide::kTotal;
  b.betLineTenths = -35;
  b.betAmount = static_cast<std::int16_t>(amount);
  b.betVigTenths = 100;
  return b;
}

TEST_F(WagerFilesTest, RecordsKeepTheirFieldOrderAndCodesOnDisk) {
  BetRecord bet = Bet(7, BetType::kOver, 250);
  bet.betResult = BetResult::kPush;
  bet.betTeamPoints = 24;
  bet.betOpponentPoints = -2;
  const auto b = EncodeBet(bet);
  // Each field is a 16-bit little-endian word, so -2 points become FE FF, the -35 line DD FF and
  // 250 becomes 250, 0; points follow their team: team 3 then 24, opponent 4 then -2.
  const std::array<std::uint8_t, kBetRecordBytes> wantBet = {
      7, 0, 2, 0, 2, 0, 3, 0, 24, 0, 4, 0, 0xFE, 0xFF, 1, 0, 0xDD, 0xFF, 250, 0, 100, 0};
  EXPECT_EQ(b, wantBet);
  EXPECT_EQ(DecodeBet(b), bet);

  PickRecord pick;
  pick.pickWeek = 16;
  pick.pickSide = PickSide::kHome;
  pick.pickTeam = 80;
  pick.pickOpponent = 1;
  pick.pickLineTenths = 35;
  pick.pickLastYearStats = true;
  pick.pickGamesUsed = 11;
  pick.pickTeamPoints = 27;
  pick.pickOpponentPoints = 24;
  const auto p = EncodePick(pick);
  // Twenty bytes, ten little-endian words; decoding must give back every field set above.
  const std::array<std::uint8_t, kPickRecordBytes> wantPick = {
      16, 0, 0xFF, 0xFF, 80, 0, 1, 0, 35, 0, 0, 0, 0xFF, 0xFF, 11, 0, 27, 0, 24, 0};
  EXPECT_EQ(p, wantPick);
  EXPECT_EQ(DecodePick(p), pick);
}

TEST_F(WagerFilesTest, NoBetFileCountsNothingAndTheFirstAppendMakesOneRecord) {
  EXPECT_EQ(BetFile::CountBets(), 0);
  EXPECT_EQ(BetFile::WeekBetTotal(3), 0);
  // With no file, the count is 0, any week's total is 0 and any record number reads as a default
  // record.
  EXPECT_EQ(BetFile::ReadBet(1), BetRecord{});
  const BetRecord bet = Bet(3, BetType::kSide, 110);
  ASSERT_TRUE(BetFile::AppendBet(bet));
  // One record is 22 bytes, the size of kBetRecordBytes.
  EXPECT_EQ(ReadBytesOf(kBetFile).size(), 22u);
  EXPECT_EQ(BetFile::CountBets(), 1);
  EXPECT_EQ(BetFile::ReadBet(1), bet);
}

TEST_F(WagerFilesTest, APartialRecordIsNotCountedAndTheNextAppendOverwritesIt) {
  std::vector<std::uint8_t> bytes;
  for (const BetRecord& b : {Bet(1, BetType::kSide, 10), Bet(1, BetType::kUnder, 20)}) {
    const auto r = EncodeBet(b);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  bytes.resize(50, 0x77);  // 6 stray bytes after two whole records
  WriteBytes(kBetFile, bytes);
  // Only whole records count: 50 bytes hold two 22-byte records.
  EXPECT_EQ(BetFile::CountBets(), 2);
  // The two week-1 bets add up to 10 + 20.
  EXPECT_EQ(BetFile::WeekBetTotal(1), 30);
  // Record 3 would be the partial tail, so it reads as a default record and cannot be written.
  EXPECT_EQ(BetFile::ReadBet(3), BetRecord{});
  EXPECT_FALSE(BetFile::WriteBet(3, Bet(1, BetType::kOver, 5)));

  const BetRecord third = Bet(2, BetType::kOver, 40);
  ASSERT_TRUE(BetFile::AppendBet(third));
  const auto after = ReadBytesOf(kBetFile);
  // The append starts at byte 44, over the stray bytes: 3 × 22 = 66 bytes.
  ASSERT_EQ(after.size(), 66u);
  const auto want = EncodeBet(third);
  EXPECT_TRUE(std::equal(want.begin(), want.end(), after.begin() + 44));
  EXPECT_EQ(BetFile::CountBets(), 3);
}

TEST_F(WagerFilesTest, WeekTotalsLeaveOutDeletedBetsAndOtherWeeks) {
  for (const BetRecord& b : {Bet(4, BetType::kSide, 100), Bet(4, BetType::kOver, 250),
                             Bet(5, BetType::kSide, 1000), Bet(4, BetType::kUnder, 32750)}) {
    ASSERT_TRUE(BetFile::AppendBet(b));
  }
  EXPECT_EQ(BetFile::WeekBetTotal(4), 33100);  // a 32-bit sum past the 16-bit range
  ASSERT_TRUE(BetFile::DeleteBet(2));
  // Deleting bet 2 (250) leaves 100 + 32750 = 32850 for week 4.
  EXPECT_EQ(BetFile::WeekBetTotal(4), 32850);
  EXPECT_EQ(BetFile::WeekBetTotal(5), 1000);
  // Deleting keeps the record, only its type changes.
  BetRecord deleted = Bet(4, BetType::kOver, 250);
  deleted.betType = BetType::kDeleted;
  EXPECT_EQ(BetFile::CountBets(), 4);
  EXPECT_EQ(BetFile::ReadBet(2), deleted);
  // Only 4 records exist, so deleting number 5 fails and the count stays 4.
  EXPECT_FALSE(BetFile::DeleteBet(5));
  EXPECT_EQ(BetFile::CountBets(), 4);
}

TEST_F(WagerFilesTest, WriteBetSettlesInPlace) {
  ASSERT_TRUE(BetFile::AppendBet(Bet(4, BetType::kSide, 100)));
  ASSERT_TRUE(BetFile::AppendBet(Bet(4, BetType::kSide, 200)));
  BetRecord settled = BetFile::ReadBet(2);
  settled.betResult = BetResult::kWon;
  settled.betTeamPoints = 27;
  settled.betOpponentPoints = 17;
  ASSERT_TRUE(BetFile::WriteBet(2, settled));
  EXPECT_EQ(BetFile::ReadBet(2), settled);
  EXPECT_EQ(BetFile::ReadBet(1), Bet(4, BetType::kSide, 100));
  // The rewrite touches only record 2's bytes: record 1 is unchanged and the file stays at two
  // records, 44 bytes.
  EXPECT_EQ(ReadBytesOf(kBetFile).size(), 44u);
}

// Builds a pick whose points stay at their defaults, as a freshly stored pick has them.
PickRecord Pick(int week, PickSide side, int team, int opponent, int line, bool lastYear,
                int gamesUsed) {
  PickRecord p;
  p.pickWeek = static_cast<std::int16_t>(week);
  p.pickSide = side;
  p.pickTeam = static_cast<std::int16_t>(team);
  p.pickOpponent = static_cast<std::int16_t>(opponent);
  p.pickLineTenths = static_cast<std::int16_t>(line);
  p.pickLastYearStats = lastYear;
  p.pickGamesUsed = static_cast<std::int16_t>(gamesUsed);
  return p;
}

TEST_F(WagerFilesTest, StorePickKeepsOnePickPerGameAndWeek) {
  // A withdrawal of a game never picked writes nothing (and leaves an empty file).
  ASSERT_TRUE(PickFile::StorePick(5, PickDecision::kNone, 7, 9, 0, false, 11));
  EXPECT_EQ(PickFile::CountPicks(), 0);

  // New picks append: game 9 at 7 in week 5 (visitor picked), game 1 at 2 in week 5.
  ASSERT_TRUE(PickFile::StorePick(5, PickDecision::kVisitor, 9, 7, 35, true, 6));
  ASSERT_TRUE(PickFile::StorePick(5, PickDecision::kHome, 2, 1, -70, false, 11));
  // The same teams in another week are another game.
  ASSERT_TRUE(PickFile::StorePick(6, PickDecision::kHome, 7, 9, -30, false, 11));
  // Three records: week 5 with 9 against 7, week 5 with 2 against 1, and week 6 with 7 against 9.
  ASSERT_EQ(PickFile::CountPicks(), 3);
  EXPECT_EQ(PickFile::ReadPick(1), Pick(5, PickSide::kVisitor, 9, 7, 35, true, 6));

  // A settled pick made again is replaced in place, its points cleared, from either team.
  PickRecord settled = PickFile::ReadPick(1);
  settled.pickTeamPoints = 24;
  settled.pickOpponentPoints = 27;
  ASSERT_TRUE(PickFile::WritePick(1, settled));
  ASSERT_TRUE(PickFile::StorePick(5, PickDecision::kHome, 7, 9, -35, false, 8));
  EXPECT_EQ(PickFile::CountPicks(), 3);
  // Record 1 now holds the new call's order, 7 against 9, with its line and games used.
  EXPECT_EQ(PickFile::ReadPick(1), Pick(5, PickSide::kHome, 7, 9, -35, false, 8));

  // Losing the play withdraws the record, found by the home team.
  ASSERT_TRUE(PickFile::StorePick(5, PickDecision::kNone, 2, 1, 0, true, 11));
  EXPECT_EQ(PickFile::CountPicks(), 3);
  // A withdrawal keeps the record in place as kWithdrawn with the call's values, so the count
  // stays 3.
  EXPECT_EQ(PickFile::ReadPick(2), Pick(5, PickSide::kWithdrawn, 2, 1, 0, true, 11));
  EXPECT_EQ(PickFile::ReadPick(3), Pick(6, PickSide::kHome, 7, 9, -30, false, 11));
  // Three records of 20 bytes each.
  EXPECT_EQ(ReadBytesOf(kPickFile).size(), 60u);
}

TEST_F(WagerFilesTest, StorePickTakesTheFirstMatchAndAppendsOverAPartialRecord) {
  std::vector<std::uint8_t> bytes;
  for (const PickRecord& p : {Pick(3, PickSide::kHome, 4, 5, -10, false, 11),
                              Pick(3, PickSide::kHome, 5, 4, -20, false, 11)}) {
    const auto r = EncodePick(p);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  // One stray byte after 40 bytes of whole records.
  bytes.push_back(0x55);
  WriteBytes(kPickFile, bytes);
  ASSERT_TRUE(PickFile::StorePick(3, PickDecision::kVisitor, 4, 5, 10, false, 9));
  // Both records match week 3 with teams 4 and 5, but only the first is replaced.
  EXPECT_EQ(PickFile::ReadPick(1), Pick(3, PickSide::kVisitor, 4, 5, 10, false, 9));
  EXPECT_EQ(PickFile::ReadPick(2), Pick(3, PickSide::kHome, 5, 4, -20, false, 11));
  ASSERT_TRUE(PickFile::StorePick(4, PickDecision::kHome, 4, 5, -10, false, 9));
  // Week 4 is a new game, so it is appended at byte 40 over the stray byte, giving 60 bytes.
  EXPECT_EQ(ReadBytesOf(kPickFile).size(), 60u);
  EXPECT_EQ(PickFile::ReadPick(3), Pick(4, PickSide::kHome, 4, 5, -10, false, 9));
}

TEST_F(WagerFilesTest, BowlGamesAreReadAndWrittenByBowlNumber) {
  SeasonBuilder data;
  data.bowls.names[1] = "Rose";
  data.bowls.names[18] = "Independence";
  data.bowls.games[18].visitor = 12;
  data.bowls.games[18].home = 40;
  data.bowls.games[18].visitorRushYards = 99;  // unused by the program, kept as supplied
  data.WriteBowls();
  const auto names = BowlFile::ReadBowlNames();
  // Names are 12 characters, padded with spaces.
  EXPECT_EQ(names[1], "Rose        ");
  EXPECT_EQ(names[18], "Independence");
  EXPECT_EQ(BowlFile::ReadBowlGame(18), data.bowls.games[18]);

  GameRecord game = BowlFile::ReadBowlGame(1);
  game.visitor = 3;
  game.home = 4;
  game.spreadTenths = -65;
  ASSERT_TRUE(BowlFile::WriteBowlGame(1, game));
  data.bowls.games[1] = game;
  // The whole file equals the builder's bytes with bowl 1 edited, so the write changed that game
  // and nothing else.
  EXPECT_EQ(ReadBytesOf(kBowlsFile), BuildBowlsBytes(data.bowls));
  // Bowls 1 and 18 work above; writing bowl 19 fails and reading bowl 0 gives a default game.
  EXPECT_FALSE(BowlFile::WriteBowlGame(19, game));
  EXPECT_EQ(BowlFile::ReadBowlGame(0), GameRecord{});
}

TEST_F(WagerFilesTest, ABowlFileCutShortReadsItsMissingNamesAsBlanks) {
  SeasonBuilder data;
  data.bowls.names[2] = "Sugar";
  data.WriteBowls();
  auto bytes = ReadBytesOf(kBowlsFile);
  bytes.resize(12 + 3);  // the first name whole, the second cut after "Sug"
  WriteBytes(kBowlsFile, bytes);
  const auto names = BowlFile::ReadBowlNames();
  // A name cut short is padded with spaces to 12, and a name past the end of the file is all
  // blanks.
  EXPECT_EQ(names[2], "Sug         ");
  EXPECT_EQ(names[3], "            ");
}

TEST_F(WagerFilesTest, NoBowlFileReadsBlankAndIsNotCreated) {
  EXPECT_EQ(BowlFile::ReadBowlNames()[5], "            ");
  EXPECT_EQ(BowlFile::ReadBowlGame(5), GameRecord{});
  EXPECT_FALSE(BowlFile::WriteBowlGame(5, GameRecord{}));
  // Neither the reads nor the failed write creates the file.
  EXPECT_FALSE(std::filesystem::exists(kBowlsFile));
}

// A bet or pick file the user may not write is still read: its bets and picks show.
TEST_F(WagerFilesTest, FilesThatCannotBeWrittenAreStillRead) {
  ASSERT_TRUE(BetFile::AppendBet(Bet(5, BetType::kSide, 40)));
  ASSERT_TRUE(BetFile::AppendBet(Bet(5, BetType::kUnder, 15)));
  ASSERT_TRUE(PickFile::StorePick(5, PickDecision::kHome, 3, 4, -35, false, 11));
  StorageFaultPlan plan;
  plan.operation = StorageOperation::kOpenForWriting;
  // While readOnly is alive, every open for writing fails.
  const ScopedStorageFault readOnly(plan);
  EXPECT_EQ(BetFile::CountBets(), 2);
  EXPECT_EQ(BetFile::ReadBet(2).betAmount, 15);
  EXPECT_EQ(BetFile::WeekBetTotal(5), 55);
  EXPECT_EQ(PickFile::CountPicks(), 1);
  EXPECT_EQ(PickFile::ReadPick(1).pickTeam, 3);
  // The append cannot open the file, so it fails and the count stays at 2.
  EXPECT_FALSE(BetFile::AppendBet(Bet(5, BetType::kOver, 10)));
  EXPECT_EQ(BetFile::CountBets(), 2);
}

}  // namespace
}  // namespace gw::test
