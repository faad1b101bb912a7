/*
 * Checks SettleGame, which takes a final score entered on one team's copy of a game in the current
 * season file, writes that copy back, then settles the week's bets in the bet file and fills the
 * week's picks in the pick file. The fixture builds a small season around home team 3 and visitor
 * 4 in week 5. Enter reads a team's stored copy, puts the score in and settles it, and Stored
 * reads a copy back. The tests cover the win, loss and push rules, which records are touched, the
 * counts in SettlementResult, and missing, partial, unwritable and unreadable files. A season
 * write that fails leaves bets and picks as they were.
 */
#include "domain/settlement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "season_builder.h"
#include "storage/storage_faults.h"
#include "test_support.h"

namespace gw::test {
namespace {

// Week 5 holds the game under test, with team 4 visiting team 3.
constexpr int kWeek = 5;
constexpr int kHome = 3;
constexpr int kVisitor = 4;
constexpr int kOutsider = 90;  // an opponent outside the database

// Gives each side distinct fixed yards and giveaways, plus a spread, so a swap of home and visitor
// figures shows in every field. Points default to 0 for a game not yet scored.
GameRecord Game(int week, int visitor, int home, int visitorPoints = 0, int homePoints = 0) {
  GameRecord g;
  g.week = static_cast<std::int16_t>(week);
  g.visitor = static_cast<std::int16_t>(visitor);
  g.home = static_cast<std::int16_t>(home);
  g.visitorPoints = static_cast<std::int16_t>(visitorPoints);
  g.homePoints = static_cast<std::int16_t>(homePoints);
  g.visitorRushYards = 120;
  g.homeRushYards = 210;
  g.visitorPassYards = 180;
  g.homePassYards = 95;
  g.visitorGiveaways = 2;
  g.homeGiveaways = 1;
  g.spreadTenths = -70;
  return g;
}

// A side bet of 100 at vigorish 100 tenths on the week-5 game. betTeam is the side backed and
// betOpponent the other, so a visitor bet names team 4 against team 3. Lines are in tenths: -70 is
// seven points given.
BetRecord SideBet(bool home, int lineTenths, int week = kWeek) {
  BetRecord b;
  b.betWeek = static_cast<std::int16_t>(week);
  b.betType = BetType::kSide;
  b.betTeam = static_cast<std::int16_t>(home ? kHome : kVisitor);
  b.betOpponent = static_cast<std::int16_t>(home ? kVisitor : kHome);
  b.betSide = home ? BetSide::kHome : BetSide::kVisitor;
  b.betLineTenths = static_cast<std::int16_t>(lineTenths);
  b.betAmount = 100;
  b.betVigTenths = 100;
  return b;
}

// Built on a home side bet, so betTeam stays the home team and the points recorded are the home
// team's first, as the total cases expect.
BetRecord TotalBet(BetType type, int lineTenths) {
  BetRecord b = SideBet(true, lineTenths);
  b.betType = type;
  b.betSide = BetSide::kTotal;
  return b;
}

// Team, opponent and line are taken as given, and the picked side is not checked against them.
PickRecord Pick(PickSide side, int team, int opponent, int lineTenths, int week = kWeek) {
  PickRecord p;
  p.pickWeek = static_cast<std::int16_t>(week);
  p.pickSide = side;
  p.pickTeam = static_cast<std::int16_t>(team);
  p.pickOpponent = static_cast<std::int16_t>(opponent);
  p.pickLineTenths = static_cast<std::int16_t>(lineTenths);
  p.pickGamesUsed = 11;
  return p;
}

// A season where team 3 is at home to team 4 in week 5 (both copies) and at home to an opponent
// outside the database in week 6.
class SettlementTest : public ::testing::Test {
 protected:
  // The week-4 game against team 9 and the week-6 game against the outsider keep the week-5 game
  // the only match for week-5 bets and picks, and give a game with no database opponent to test.
  SettlementTest() {
    data.current.AddGame(Game(kWeek - 1, kHome, 9));
    data.current.AddGame(Game(kWeek, kVisitor, kHome));
    data.current.AddGame(Game(kWeek + 1, kOutsider, kHome));
    data.WriteAll();
  }

  // Enters the final score from `team`'s copy of the week-5 game.
  SettlementResult Enter(int team, int visitorPoints, int homePoints, int week = kWeek) {
    // The points are in the game's own visitor and home order whichever copy is used, so
    // Enter(kVisitor, 17, 24) still gives the home team 24.
    auto season = SeasonFile::Open(Season::kCurrent, /*writable=*/true);
    EXPECT_TRUE(season);
    const int position = *season->FindGameOfWeek(team, week);
    GameRecord game = season->ReadGame(team, position);
    game.visitorPoints = static_cast<std::int16_t>(visitorPoints);
    game.homePoints = static_cast<std::int16_t>(homePoints);
    // SettleGame gets the writable season so it can write the team's own copy back at that
    // position.
    return SettleGame(*season, team, position, game);
  }

  // Uses its own read-only open of the season, so it sees what actually reached the file.
  GameRecord Stored(int team, int week = kWeek) {
    auto season = SeasonFile::Open(Season::kCurrent);
    return season->ReadGame(team, *season->FindGameOfWeek(team, week));
  }

  TempDir dir;
  SeasonBuilder data;
};

// A bet, the score entered for it, the result wanted and the points the bet should then hold for
// its own team and for the opponent.
struct BetCase {
  const char* name;
  BetRecord bet;
  int visitorPoints, homePoints;
  BetResult want;
  int wantTeamPoints, wantOpponentPoints;
};

TEST_F(SettlementTest, BetsAreSettledFromTheFinalScoreFromEitherTeamsCopy) {
  // A side bet wins when the backed team's margin plus the line is above zero and pushes at zero.
  // Home -7 winning 24-17 gives 7 - 7 = 0, a push; visitor +3.5 losing 21-24 gives -3 + 3.5 = 0.5,
  // a win. Totals compare the 45 points scored with the line.
  const BetCase cases[] = {
      {"home -7, wins by 7: push", SideBet(true, -70), 17, 24, BetResult::kPush, 24, 17},
      {"home -7, wins by 10: won", SideBet(true, -70), 17, 27, BetResult::kWon, 27, 17},
      {"home -7, wins by 3: lost", SideBet(true, -70), 17, 20, BetResult::kLost, 20, 17},
      {"visitor +7, loses by 7: push", SideBet(false, 70), 17, 24, BetResult::kPush, 17, 24},
      {"visitor +3.5, loses by 3: won", SideBet(false, 35), 21, 24, BetResult::kWon, 21, 24},
      {"visitor +7, loses by 10: lost", SideBet(false, 70), 17, 27, BetResult::kLost, 17, 27},
      {"visitor -2.5, wins by 3: won", SideBet(false, -25), 24, 21, BetResult::kWon, 24, 21},
      {"under 45.5 on 45: won", TotalBet(BetType::kUnder, 455), 21, 24, BetResult::kWon, 24, 21},
      {"over 45.5 on 45: lost", TotalBet(BetType::kOver, 455), 21, 24, BetResult::kLost, 24, 21},
      {"under 45 on 45: push", TotalBet(BetType::kUnder, 450), 21, 24, BetResult::kPush, 24, 21},
      {"over 45 on 45: push", TotalBet(BetType::kOver, 450), 21, 24, BetResult::kPush, 24, 21},
      {"over 44.5 on 45: won", TotalBet(BetType::kOver, 445), 21, 24, BetResult::kWon, 24, 21},
      {"under 44.5 on 45: lost", TotalBet(BetType::kUnder, 445), 21, 24, BetResult::kLost, 24, 21},
  };
  for (const BetCase& c : cases) {
    // Each case is entered from both copies to show the result does not depend on which copy
    // carries the score.
    for (int team : {kHome, kVisitor}) {
      SCOPED_TRACE(std::string(c.name) +
                   (team == kHome ? ", entered for the home team" : ", entered for the visitor"));
      // The season and the bet file are rewritten each pass, since the last Enter changed both.
      data.WriteCurrent();
      WriteBetFile({c.bet});
      const SettlementResult result = Enter(team, c.visitorPoints, c.homePoints);
      EXPECT_TRUE(result.AllWritten());
      EXPECT_TRUE(result.betFileUsed);
      EXPECT_EQ(result.betsSettled, 1);
      BetRecord want = c.bet;
      want.betResult = c.want;
      want.betTeamPoints = static_cast<std::int16_t>(c.wantTeamPoints);
      want.betOpponentPoints = static_cast<std::int16_t>(c.wantOpponentPoints);
      // Only the result and the two point fields may differ from the bet as written.
      EXPECT_EQ(BetFile::ReadBet(1), want);
    }
  }
}

// Of the four bets only the live week-5 bet on teams 3 and 4 may change; the deleted bet, the
// week-4 bet and the bet on teams 7 and 8 must stay as written.
TEST_F(SettlementTest, OnlyTheWeeksLiveBetsNamingTheTeamAreWritten) {
  BetRecord deleted = SideBet(true, -70);
  deleted.betType = BetType::kDeleted;
  BetRecord otherGame = SideBet(true, -70);
  otherGame.betTeam = 7;
  otherGame.betOpponent = 8;
  const std::vector<BetRecord> untouched = {deleted, SideBet(true, -70, kWeek - 1), otherGame};
  std::vector<BetRecord> bets = untouched;
  bets.push_back(SideBet(false, 70));
  WriteBetFile(bets);

  const SettlementResult result = Enter(kHome, 17, 27);
  EXPECT_TRUE(result.AllWritten());
  EXPECT_EQ(result.betsSettled, 1);
  for (std::size_t i = 0; i < untouched.size(); ++i) {
    SCOPED_TRACE("bet " + std::to_string(i + 1));
    EXPECT_EQ(BetFile::ReadBet(static_cast<std::int64_t>(i) + 1), untouched[i]);
  }
  // The visitor +7 bet loses on 17-27, a ten-point loss.
  EXPECT_EQ(BetFile::ReadBet(4).betResult, BetResult::kLost);
}

TEST_F(SettlementTest, OnlyTheTeamsCopyChangesAndTheOpponentsEntryLaterSettlesTheBetsAgain) {
  WriteBetFile({SideBet(true, -70)});
  // Taken before any entry, to show that entering the home team's score leaves the visitor's copy
  // alone.
  const GameRecord visitorsCopyBefore = Stored(kVisitor);

  Enter(kHome, 17, 27);
  EXPECT_EQ(Stored(kHome).homePoints, 27);
  EXPECT_EQ(Stored(kVisitor), visitorsCopyBefore);
  EXPECT_EQ(BetFile::ReadBet(1).betResult, BetResult::kWon);

  // The visitor's figures differ: the bet follows whatever was entered last.
  Enter(kVisitor, 17, 24);
  EXPECT_EQ(Stored(kHome).homePoints, 27);
  EXPECT_EQ(Stored(kVisitor).homePoints, 24);
  const BetRecord bet = BetFile::ReadBet(1);
  // On the visitor's 17-24 the home team wins by seven, a push, and betTeamPoints becomes 24 even
  // though the home copy still holds 27.
  EXPECT_EQ(bet.betResult, BetResult::kPush);
  EXPECT_EQ(bet.betTeamPoints, 24);
}

TEST_F(SettlementTest, PicksReceiveThePickedTeamsPointsAndWithdrawnPicksNone) {
  const PickRecord withdrawn = Pick(PickSide::kWithdrawn, kHome, kVisitor, 0);
  const PickRecord lastWeek = Pick(PickSide::kHome, kVisitor, 9, -30, kWeek - 1);
  const PickRecord otherGame = Pick(PickSide::kHome, 7, 8, -30);
  WritePickFile({Pick(PickSide::kVisitor, kVisitor, kHome, 35), withdrawn, lastWeek, otherGame,
                 Pick(PickSide::kHome, kHome, kVisitor, -35)});

  // The score goes in from the visitor's copy. Each pick on the game still receives its picked
  // team's points first: 24 and 27 for the visitor pick, 27 and 24 for the home pick.
  const SettlementResult result = Enter(kVisitor, 24, 27);
  EXPECT_TRUE(result.AllWritten());
  EXPECT_EQ(result.picksFilled, 2);
  const PickRecord visitorPick = PickFile::ReadPick(1);
  EXPECT_EQ(visitorPick.pickTeamPoints, 24);
  EXPECT_EQ(visitorPick.pickOpponentPoints, 27);
  EXPECT_EQ(PickFile::ReadPick(2), withdrawn);
  EXPECT_EQ(PickFile::ReadPick(3), lastWeek);
  EXPECT_EQ(PickFile::ReadPick(4), otherGame);
  const PickRecord homePick = PickFile::ReadPick(5);
  EXPECT_EQ(homePick.pickTeamPoints, 27);
  EXPECT_EQ(homePick.pickOpponentPoints, 24);
}

// The week-6 game is against team 90, outside the database. Its pick is filled, but the bet file
// is not opened, so none is created where there was none.
TEST_F(SettlementTest, AGameAgainstAnOutsiderFillsPicksButNeverOpensTheBetFile) {
  WritePickFile({Pick(PickSide::kHome, kHome, kOutsider, -100, kWeek + 1)});
  SettlementResult result = Enter(kHome, 10, 31, kWeek + 1);
  EXPECT_TRUE(result.AllWritten());
  EXPECT_FALSE(result.betFileUsed);
  EXPECT_EQ(result.picksFilled, 1);
  EXPECT_EQ(Stored(kHome, kWeek + 1).homePoints, 31);
  EXPECT_EQ(PickFile::ReadPick(1).pickTeamPoints, 31);
  EXPECT_FALSE(std::filesystem::exists(kBetFile));

  // Even a bet that names the team in that week is left alone.
  WriteBetFile({SideBet(true, -100, kWeek + 1)});
  // The bytes are kept to show the second entry leaves the file exactly as it was.
  const auto before = ReadBytesOf(kBetFile);
  result = Enter(kHome, 10, 31, kWeek + 1);
  EXPECT_EQ(result.betsSettled, 0);
  EXPECT_EQ(ReadBytesOf(kBetFile), before);
}

// The ten stray bytes are a partial record, so CountBets counts three records and settlement
// leaves the tail in place after them.
TEST_F(SettlementTest, ABetFileEndingInAPartialRecordKeepsEveryWholeRecord) {
  const std::vector<BetRecord> bets = {SideBet(true, -70), SideBet(true, -70, kWeek - 1),
                                       TotalBet(BetType::kOver, 455)};
  WriteBetFile(bets);
  auto bytes = ReadBytesOf(kBetFile);
  const std::vector<std::uint8_t> stray = {5, 0, 0xFF, 0xFF, 0, 0, 3, 0, 0x55, 0x66};
  bytes.insert(bytes.end(), stray.begin(), stray.end());
  WriteBytes(kBetFile, bytes);

  // 17-31 is a 14-point home win, so the home -7 bet wins, and 48 points beat the over 45.5; the
  // week-4 bet is left alone.
  const SettlementResult result = Enter(kHome, 17, 31);
  EXPECT_TRUE(result.AllWritten());
  EXPECT_EQ(result.betsSettled, 2);
  const auto after = ReadBytesOf(kBetFile);
  ASSERT_EQ(after.size(), bytes.size());
  // The tail is compared at the very end of the file to show the rewritten records neither shift
  // it nor cut it.
  EXPECT_TRUE(std::equal(stray.begin(), stray.end(), after.end() - 10));
  EXPECT_EQ(BetFile::CountBets(), 3);
  EXPECT_EQ(BetFile::ReadBet(1).betResult, BetResult::kWon);
  EXPECT_EQ(BetFile::ReadBet(2), bets[1]);
  EXPECT_EQ(BetFile::ReadBet(3).betResult, BetResult::kWon);
  EXPECT_EQ(BetFile::ReadBet(3).betAmount, bets[2].betAmount);
}

// The season write fails three ways: a position past the home team's games, a refused write and a
// refused sync. In each, bets and picks are left alone and the season file keeps its bytes.
TEST_F(SettlementTest, AGameThatCannotBeWrittenSettlesNothing) {
  WriteBetFile({SideBet(true, -70)});
  WritePickFile({Pick(PickSide::kHome, kHome, kVisitor, -70)});
  const auto betsBefore = ReadBytesOf(kBetFile);
  const auto picksBefore = ReadBytesOf(kPickFile);
  const auto seasonBefore = ReadBytesOf(kCurrentSeasonFile);
  struct Case {
    const char* what;
    int position;  // 0: the week's game
    std::optional<StorageOperation> failing;
  } cases[] = {
      {"a position outside the team's block", 9, std::nullopt},
      {"a disk that will not take the record", 0, StorageOperation::kWrite},
      {"a record written but not pushed to the disk", 0, StorageOperation::kSync},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto season = SeasonFile::Open(Season::kCurrent, /*writable=*/true);
    // A zero position means the home team's week-5 game; any other position is used as given.
    const int position = c.position > 0 ? c.position : *season->FindGameOfWeek(kHome, kWeek);
    // The plan is built for every case but armed only when the case names a failing operation.
    StorageFaultPlan plan{c.failing.value_or(StorageOperation::kWrite), kCurrentSeasonFile, 1, 1};
    std::optional<ScopedStorageFault> fault;
    if (c.failing) fault.emplace(plan);
    const SettlementResult result =
        SettleGame(*season, kHome, position, Game(kWeek, kVisitor, kHome, 17, 27));
    // The fault ends before the checks, which read the same files back.
    fault.reset();
    EXPECT_FALSE(result.gameWritten);
    EXPECT_FALSE(result.AllWritten());
    EXPECT_EQ(ReadBytesOf(kBetFile), betsBefore);
    EXPECT_EQ(ReadBytesOf(kPickFile), picksBefore);
    EXPECT_EQ(ReadBytesOf(kCurrentSeasonFile), seasonBefore) << "the old record is put back";
  }
}

// SettleBet settles the home -7 bet on 27-17 in advance, the same result the entered 17-27 gives
// it, so that record needs no write.
TEST_F(SettlementTest, ABetOrPickFileThatMayNotBeWrittenIsAFailureAndCountsNothingUnwritten) {
  BetRecord alreadySettled = SideBet(true, -70);
  SettleBet(alreadySettled, 27, 17);
  const PickRecord pick = Pick(PickSide::kHome, kHome, kVisitor, -70);
  struct Case {
    const char* what;
    const char* readOnly;  // the file that opens only for reading
    BetRecord bet;
    bool allWritten;
    int betsSettled, picksFilled;
  } cases[] = {
      {"an open bet in a bet file that may not be written", kBetFile, SideBet(true, -70), false, 0,
       1},
      {"a pick in a pick file that may not be written", kPickFile, SideBet(true, -70), false, 1, 0},
      // Nothing needs writing: the record already holds what the game gives it.
      {"a bet file whose bet already holds the result", kBetFile, alreadySettled, true, 1, 1},
      {"a bet file without a bet on the game", kBetFile, SideBet(true, -70, kWeek - 1), true, 0, 1},
  };
  // Only the named file is held to reading. A record whose write is refused is not counted, and
  // AllWritten fails, while a bet that already holds its result counts as settled.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data.WriteCurrent();
    WriteBetFile({c.bet});
    WritePickFile({pick});
    const auto before = ReadBytesOf(c.readOnly);
    StorageFaultPlan plan{StorageOperation::kOpenForWriting, c.readOnly};
    SettlementResult result;
    {
      const ScopedStorageFault fault(plan);
      result = Enter(kHome, 17, 27);
    }
    // The plan must have matched in every case, including those where no record needs writing.
    EXPECT_GT(plan.matched, 0);
    // The game is written first, and a failure in the bet or pick file does not undo it.
    EXPECT_TRUE(result.gameWritten);
    EXPECT_EQ(result.AllWritten(), c.allWritten);
    EXPECT_EQ(result.betsSettled, c.betsSettled);
    EXPECT_EQ(result.picksFilled, c.picksFilled);
    EXPECT_EQ(ReadBytesOf(c.readOnly), before);
  }
}

// With no bet or pick file the game is still written and counts as fully written, and neither file
// is created.
TEST_F(SettlementTest, MissingBetAndPickFilesHaveNothingToSettleAndAreNotMade) {
  const SettlementResult result = Enter(kHome, 17, 27);
  EXPECT_TRUE(result.AllWritten());
  EXPECT_EQ(result.betsSettled, 0);
  EXPECT_EQ(result.picksFilled, 0);
  EXPECT_EQ(Stored(kHome).homePoints, 27);
  EXPECT_FALSE(std::filesystem::exists(kBetFile));
  EXPECT_FALSE(std::filesystem::exists(kPickFile));
}

TEST_F(SettlementTest, ABetFileThatCannotBeReadIsAFailure) {
  WriteBetFile({SideBet(true, -70)});
  // Every file may be written by the unprivileged child but the bet file, which it cannot read.
  using std::filesystem::perms;
  // The child runs as another user and must write the season file, so every file here is opened to
  // all for reading and writing; then the bet file is closed to everyone.
  for (const auto& entry : std::filesystem::directory_iterator("."))
    std::filesystem::permissions(entry.path(), perms::owner_read | perms::owner_write |
                                                   perms::group_read | perms::group_write |
                                                   perms::others_read | perms::others_write);
  std::filesystem::permissions(kBetFile, perms::none);
  const std::string answer = InUnprivilegedChild([this] {
    const SettlementResult result = Enter(kHome, 17, 27);
    return std::string(result.gameWritten ? "game written, " : "game not written, ") +
           (result.AllWritten() ? "all written" : "not all written");
  });
  // The parent restores its own access so it can check that the bet is unchanged.
  std::filesystem::permissions(kBetFile, perms::owner_read | perms::owner_write);
  // An unreadable bet file counts as not all written, though the game itself is written.
  EXPECT_EQ(answer, "game written, not all written");
  EXPECT_EQ(BetFile::ReadBet(1), SideBet(true, -70));
}

// For the home team OrientToTeam returns the stored game as it is. For the visitor it swaps
// points, yards and giveaways between the sides but keeps the team numbers and the spread, and
// doing it twice gives back the stored game.
TEST(OrientToTeam, TheVisitorsFiguresMoveToTheHomeSideAndBack) {
  const GameRecord stored = Game(kWeek, kVisitor, kHome, 17, 24);
  EXPECT_EQ(OrientToTeam(stored, kHome), stored);
  const GameRecord seen = OrientToTeam(stored, kVisitor);
  EXPECT_EQ(seen.homePoints, 17);
  EXPECT_EQ(seen.homeRushYards, 120);
  EXPECT_EQ(seen.homePassYards, 180);
  EXPECT_EQ(seen.homeGiveaways, 2);
  EXPECT_EQ(seen.visitorPoints, 24);
  EXPECT_EQ(seen.visitorRushYards, 210);
  EXPECT_EQ(seen.visitorPassYards, 95);
  EXPECT_EQ(seen.visitorGiveaways, 1);
  EXPECT_EQ(seen.visitor, kVisitor);
  EXPECT_EQ(seen.home, kHome);
  EXPECT_EQ(seen.spreadTenths, stored.spreadTenths);
  EXPECT_EQ(OrientToTeam(seen, kVisitor), stored);
}

}  // namespace
}  // namespace gw::test
