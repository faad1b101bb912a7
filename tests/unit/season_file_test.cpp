/*
 * Exercises SeasonFile's reading and writing of game records, week dates and home-field values,
 * along with the readers for team names, conferences and the help index. Each test fills a
 * SeasonBuilder's current or prior season, calls WriteAll to produce the data files in the test's
 * directory, and then opens them with SeasonFile::Open, read-only or with true for writing. A game
 * is stored once per side, in each team's own block, so it can be found under both teams, and the
 * two copies can differ after a write. Damaged or empty files are expected to read as blanks and
 * to refuse writes without changing the file's size.
 */
#include "season/season_file.h"

#include <gtest/gtest.h>

#include "season/team_files.h"
#include "season_builder.h"
#include "test_support.h"

namespace gw::test {
namespace {

class SeasonFileTest : public ConsoleTest {
 protected:
  // Holds the teams and the current and prior seasons that WriteAll turns into the data files each
  // test then opens.
  SeasonBuilder data;
};

// Shortens ScheduledGame. The spread is in tenths of a point and defaults to 0, so -35 means -3.5.
GameRecord Game(int week, int visitor, int home, int spread = 0) {
  return ScheduledGame(week, visitor, home, spread);
}

// The week-2 game is team 5's second game even though it was added first, so a team's block is in
// week order. Team 5's games give it a count of 2, team 7 gets 1, and the unused team 6 gets 0.
TEST_F(SeasonFileTest, GamesAreFoundInEachTeamsBlockAndReadFromEitherSide) {
  GameRecord g = Game(2, 5, 7, -35);
  g.visitorPoints = 24;
  g.homePoints = 27;
  g.visitorGiveaways = 3;
  data.current.AddGame(g);
  data.current.AddGame(Game(1, 5, 90));
  data.WriteAll();
  auto season = SeasonFile::Open(Season::kCurrent);
  ASSERT_TRUE(season);
  EXPECT_EQ(season->GameCount(5), 2);
  EXPECT_EQ(season->GameCount(7), 1);
  EXPECT_EQ(season->GameCount(6), 0);
  EXPECT_EQ(season->FindGameOfWeek(5, 2), 2);
  EXPECT_FALSE(season->FindGameOfWeek(5, 3));
  EXPECT_EQ(season->ReadGame(7, 1), g);
  const GameFromSide visitor = SeenFrom(season->ReadGame(5, 2), 5);
  EXPECT_FALSE(visitor.home);
  EXPECT_EQ(visitor.opponent, 7);
  EXPECT_EQ(visitor.points, 24);
  EXPECT_EQ(visitor.opponentPoints, 27);
  EXPECT_EQ(visitor.spreadTenths, 35);  // -3.5 for the home team is +3.5 for the visitor
  EXPECT_EQ(visitor.giveaways, 3);
  EXPECT_EQ(SeenFrom(g, 7).spreadTenths, -35);
  // Past the block, or a team out of range: blank records, never another team's game.
  EXPECT_EQ(season->ReadGame(5, 3), GameRecord{});
  EXPECT_EQ(season->ReadGame(0, 1), GameRecord{});
  EXPECT_EQ(season->GameCount(81), 0);
}

// Rewrites team 3's second game and compares the file byte by byte. The first changed byte must
// lie at 456 or later, and the changed span must end within 481. Team 4's copy of the same game
// keeps its old statistics, because only team 3's block is written. The prior season, even when
// opened for writing, still refuses a write.
TEST_F(SeasonFileTest, AWriteChangesOnlyItsOwn24Bytes) {
  data.current.AddGame(Game(1, 3, 4));
  data.current.AddGame(Game(2, 4, 3));
  data.WriteAll();
  const auto before = ReadBytesOf("SCHED94C.DAT");
  {
    auto season = SeasonFile::Open(Season::kCurrent, true);
    GameRecord g = season->ReadGame(3, 2);
    g.homePoints = 31;
    g.visitorRushYards = 120;
    ASSERT_TRUE(season->WriteGame(3, 2, g));
  }
  const auto after = ReadBytesOf("SCHED94C.DAT");
  ASSERT_EQ(after.size(), before.size());
  int changed = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] != before[i]) {
      if (changed++ == 0) first = i;
    }
  }
  EXPECT_GT(changed, 0);
  EXPECT_GE(first, 432u + 24u);  // team 3's second game is game number 2, record 20
  EXPECT_LT(first + static_cast<std::size_t>(changed), 432u + 48u + 1u);
  auto season = SeasonFile::Open(Season::kCurrent);
  EXPECT_EQ(season->ReadGame(4, 2).homePoints, 0);  // team 4's copy keeps its old statistics
  EXPECT_FALSE(SeasonFile::Open(Season::kPrior, true)->WriteGame(3, 1, GameRecord{}));
}

TEST_F(SeasonFileTest, DatesHomeFieldAndThePriorSeasonLayout) {
  data.current.homeField[12] = 3;
  data.prior.AddGame(Game(4, 12, 13, 70));
  data.WriteAll();
  auto current = SeasonFile::Open(Season::kCurrent, true);
  EXPECT_EQ(current->ReadWeekDates()[1], 940903);
  EXPECT_EQ(current->ReadWeekDates()[15], 941210);
  EXPECT_EQ(current->ReadHomeFieldAdvantage(12), 3);
  ASSERT_TRUE(current->WriteHomeFieldAdvantage(12, 7));
  EXPECT_EQ(current->ReadHomeFieldAdvantage(12), 7);
  auto prior = SeasonFile::Open(Season::kPrior);
  EXPECT_EQ(prior->ReadWeekDates()[1], 930904);
  EXPECT_EQ(prior->GameCount(13), 1);
  EXPECT_EQ(prior->ReadGame(12, 1).spreadTenths, 70);
  EXPECT_EQ(prior->GameRecordNumber(12, 1), 12);
}

TEST(GameRecordTest, DataPresentAndNoLine) {
  GameRecord g;
  EXPECT_FALSE(DataPresent(g));  // 0-0 with no visitor rushing yards counts as not entered
  g.homePassYards = 200;
  EXPECT_FALSE(DataPresent(g));
  g.visitorRushYards = 1;
  EXPECT_TRUE(DataPresent(g));
  EXPECT_TRUE(IsNoLine(1000));
  EXPECT_TRUE(IsNoLine(-1000));
  EXPECT_FALSE(IsNoLine(0));
  const std::uint8_t blank[6] = {' ', ' ', ' ', ' ', ' ', ' '};
  EXPECT_EQ(ParseWeekDate(blank), 0);
}

// Team 2's block offset now points far past the end and the file is cut to 440 bytes. Reads past
// the end come back as zeros or blank records, and writes there fail. The file is never extended,
// not even when it is empty.
TEST_F(SeasonFileTest, DamagedFilesReadAsBlanks) {
  data.current.AddGame(Game(1, 1, 2));
  data.WriteAll();
  auto bytes = ReadBytesOf("SCHED94C.DAT");
  PutI16(bytes, 2, 30000);  // team 2's block points far past the end
  bytes.resize(440);        // and the file is cut short
  WriteBytes("SCHED94C.DAT", bytes);
  auto season = SeasonFile::Open(Season::kCurrent, true);
  EXPECT_EQ(season->ReadGame(1, 1).home, 0);  // the bytes cut off read as zeros
  EXPECT_EQ(season->ReadGame(2, 5), GameRecord{});
  EXPECT_FALSE(season->WriteGame(2, 5, Game(1, 1, 2)));
  EXPECT_EQ(ReadBytesOf("SCHED94C.DAT").size(), 440u);  // never grows
  WriteBytes("SCHED94C.DAT", {});
  auto empty = SeasonFile::Open(Season::kCurrent, true);
  EXPECT_EQ(empty->GameCount(1), 0);
  EXPECT_EQ(empty->ReadWeekDates()[3], 0);
  EXPECT_FALSE(empty->WriteHomeFieldAdvantage(1, 5));
  EXPECT_EQ(ReadBytesOf("SCHED94C.DAT").size(), 0u);
}

// Names are padded to 14 characters, and a number with no name reads as 14 spaces. A 605-byte
// index gives 100 entries, while a 5-byte one gives none.
TEST_F(SeasonFileTest, TeamNamesConferencesAndHelpIndex) {
  data.teams.names[81] = "Other One";
  data.teams.names[137] = "Last Opponent";
  data.WriteAll();
  const TeamNames names = ReadTeamNames();
  EXPECT_EQ(names.Name(1), "Team 1        ");
  EXPECT_EQ(names.Name(81), "Other One     ");
  EXPECT_EQ(names.Name(137), "Last Opponent ");
  EXPECT_EQ(names.Name(138), std::string(14, ' '));
  EXPECT_EQ(ReadConferences()[80], 10);
  std::vector<std::uint8_t> index(605, 0);
  WriteBytes("GRD.IDX", index);
  EXPECT_EQ(ReadHelpIndex().size(), 100u);
  WriteBytes("GRD.IDX", std::vector<std::uint8_t>(5, 1));
  EXPECT_TRUE(ReadHelpIndex().empty());
}

}  // namespace
}  // namespace gw::test
