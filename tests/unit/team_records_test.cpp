/*
 * Tests for one team's schedule lines, its won-lost-tied records and totals, and the percent and
 * spread texts. They also cover the per-team turnover rows and a conference's turnover table. The
 * GameRecords are hand-built, or read back from season files that SeasonBuilder writes into a
 * temporary directory, and team names are read from those files. A game with no points and no rush
 * yards counts as not played, or as having no statistics entered.
 */
#include "domain/team_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "season_builder.h"
#include "test_support.h"

namespace gw::test {
namespace {

// Rush yards are set to 100 unless both scores are zero, so a 0-0 game reads as unplayed. The
// spread is given in tenths from the home side.
GameRecord Game(int week, int visitor, int home, int visitorPoints, int homePoints,
                int spreadTenths) {
  GameRecord g;
  g.week = static_cast<std::int16_t>(week);
  g.visitor = static_cast<std::int16_t>(visitor);
  g.home = static_cast<std::int16_t>(home);
  g.visitorPoints = static_cast<std::int16_t>(visitorPoints);
  g.homePoints = static_cast<std::int16_t>(homePoints);
  g.visitorRushYards = visitorPoints + homePoints == 0 ? 0 : 100;
  g.spreadTenths = static_cast<std::int16_t>(spreadTenths);
  return g;
}

class TeamRecordsTest : public ::testing::Test {
 protected:
  // Team names are read only after every data file has been written.
  TeamRecordsTest() {
    data.WriteAll();
    names = ReadTeamNames();
  }
  // Members are built in declaration order, so dir exists before data and names are built.
  TempDir dir;
  SeasonBuilder data;
  TeamNames names;
};

// Team 5's season: a win against the spread at home, an unplayed game away, a visitor favoured
// by 3 winning by 3, a loss without a line, a tie at pick 'em.
const std::vector<GameRecord> kGames = {Game(1, 7, 5, 17, 24, -35), Game(2, 5, 91, 0, 0, 30),
                                        Game(3, 5, 9, 20, 17, 30), Game(4, 5, 10, 10, 14, 1000),
                                        Game(5, 11, 5, 21, 21, 0)};

TEST_F(TeamRecordsTest, EachGameLineShowsDateOpponentPointsSpreadAndLetter) {
  // Week 1: team 5 is at home, favoured by 3.5, and wins by 7, so W. Week 3: team 5 visits, and
  // the stored 30 flips to -3 from its side; a 3-point win is then a push, T. Names of opponents
  // visited show in capitals.
  const TeamSchedule s = BuildTeamSchedule(Season::kCurrent, 5, kGames, k1994WeekDates, names);
  ASSERT_EQ(s.games.size(), 5u);
  const char* want[] = {
      "09/03  Team 7           24   17    -3.5     W",  // at home: the name as stored
      "09/10  TEAM 91           0    0      -3     ",   // not played: no letter
      "09/17  TEAM 9           20   17      -3     T",  // favoured by 3, won by 3
      "09/24  TEAM 10          10   14      NL     ",   // no line: no letter
      "10/01  Team 11          21   21    Pick     T",
  };
  for (std::size_t i = 0; i < s.games.size(); ++i) {
    SCOPED_TRACE("week " + std::to_string(i + 1));
    EXPECT_EQ(s.games[i].text, want[i]);
  }
  // The spread is stored from the team's side, so 30 becomes -30.
  EXPECT_EQ(s.games[2].spreadTenths, -30);
  EXPECT_EQ(s.games[2].atsLetter, 'T');
  EXPECT_EQ(s.title, "1994 Schedule For Team 5");
}

TEST_F(TeamRecordsTest, RecordsCountPlayedGamesAndTheCurrentSeasonHidesItsAtsCounts) {
  const TeamSchedule current =
      BuildTeamSchedule(Season::kCurrent, 5, kGames, k1994WeekDates, names);
  // Straight up: wins in weeks 1 and 3, a loss in week 4, a tie in week 5. The unplayed week 2 is
  // left out, and 2 of 3 decided games gives 66.7%. Against the spread: W in week 1, pushes in
  // weeks 3 and 5, and week 4 is skipped for having no line.
  EXPECT_EQ(current.straightUp, (WonLostTied{2, 1, 1}));
  EXPECT_EQ(current.recordText, " 2- 1- 1  (66.7%)");
  EXPECT_EQ(current.ats, (WonLostTied{1, 0, 2}));
  // The current season computes its against-the-spread counts but shows zeros.
  EXPECT_EQ(current.atsShown, WonLostTied{});
  EXPECT_EQ(current.atsText, " 0- 0- 0  (0%)");
  // Points for are 24+20+10+21 = 75; points against are 17+17+14+21 = 69.
  EXPECT_EQ(current.pointsFor, 75);
  EXPECT_EQ(current.pointsAgainst, 69);
  EXPECT_EQ(current.pointsForText, " 75");
  EXPECT_EQ(current.pointsAgainstText, "   69");

  const TeamSchedule prior = BuildTeamSchedule(Season::kPrior, 5, kGames, k1994WeekDates, names);
  EXPECT_EQ(prior.atsShown, (WonLostTied{1, 0, 2}));
  EXPECT_EQ(prior.atsText, " 1- 0- 2  (100%)");
  EXPECT_EQ(prior.title, "1993 Schedule For Team 5");
}

TEST_F(TeamRecordsTest, ThePriorSeasonsScheduleIsReadWithItsOwnDates) {
  // The prior season's own dates put week 1 on 09/04 and week 15 on 12/11. The record is one win
  // (24-17) and one loss (3-28).
  data.prior.AddGame(Game(1, 7, 5, 17, 24, -35));
  data.prior.AddGame(Game(15, 5, 12, 3, 28, 1000));
  data.WritePrior();
  auto file = SeasonFile::Open(Season::kPrior);
  ASSERT_TRUE(file);
  // This overload reads the team's games from the opened file itself.
  const TeamSchedule s = BuildTeamSchedule(*file, 5, file->ReadWeekDates(), names);
  ASSERT_EQ(s.games.size(), 2u);
  EXPECT_EQ(s.games[0].text.substr(0, 5), "09/04");
  EXPECT_EQ(s.games[1].text.substr(0, 5), "12/11");
  EXPECT_EQ(s.recordText, " 1- 1- 0  (50%)");
}

// The percentage is won/(won+lost) rounded to a tenth, with a trailing .0 dropped (75) and no
// leading zero (.5 for 1 of 200). With no decided games it shows 0.
TEST(TeamRecords, PercentagesRoundToATenthWithoutTies) {
  struct Case {
    WonLostTied record;
    const char* want;
  } cases[] = {
      {{2, 1, 0}, " 66.7"}, {{3, 1, 0}, " 75"},   {{0, 0, 4}, " 0"},
      {{0, 0, 0}, " 0"},    {{0, 3, 2}, " 0"},    {{5, 0, 1}, " 100"},
      {{1, 2, 0}, " 33.3"}, {{1, 15, 0}, " 6.2"},  // 62.5 tenths: the half goes to the even
                                                   // neighbour
      {{1, 199, 0}, " .5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.record.won) + "-" + std::to_string(c.record.lost) + "-" +
                 std::to_string(c.record.tied));
    EXPECT_EQ(PercentText(c.record), c.want);
  }
  EXPECT_EQ(RecordText({0, 0, 3}), " 0- 0- 3  (0%)");
  EXPECT_EQ(RecordText({10, 2, 0}), " 10- 2- 0  (83.3%)");
}

// Plus or minus 1000 means no line, 0 is a pick 'em, and the rest are right-aligned in 8 columns
// with tenths only when nonzero.
TEST(TeamRecords, SpreadTexts) {
  struct Case {
    int tenths;
    const char* want;
  } cases[] = {{1000, "      NL"}, {-1000, "      NL"}, {0, "    Pick"},  {-35, "    -3.5"},
               {70, "       7"},   {5, "      .5"},     {-5, "     -.5"}, {-210, "     -21"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tenths);
    EXPECT_EQ(SpreadText(c.tenths), c.want);
  }
}

// --- turnover table

// A game of team 1 with statistics entered, at home or away, with each side's giveaways.
GameRecord TurnoverGame(int week, bool home, int lost, int taken) {
  // Team 1 scores 20 to 10 either way. For an away game the teams are swapped after building, so
  // team 1 becomes the visitor. The lost count goes to team 1's giveaways and the taken count to
  // the opponent's.
  GameRecord g = home ? Game(week, 2, 1, 10, 20, 0) : Game(week, 2, 1, 20, 10, 0);
  if (!home) std::swap(g.visitor, g.home);
  (home ? g.homeGiveaways : g.visitorGiveaways) = static_cast<std::int16_t>(lost);
  (home ? g.visitorGiveaways : g.homeGiveaways) = static_cast<std::int16_t>(taken);
  return g;
}

TEST_F(TeamRecordsTest, TurnoverRowsSumEnteredGamesFromTheTeamsSide) {
  GameRecord notEntered = TurnoverGame(1, true, 4, 5);
  // Zeroing points and rush yards marks the game as not entered, so it adds no games and no
  // turnovers.
  notEntered.homePoints = notEntered.visitorPoints = notEntered.visitorRushYards = 0;
  std::vector<GameRecord> thirteenAndSix;
  for (int w = 1; w <= 6; ++w) {
    // 3 + 5×2 = 13 lost and 6 taken over 6 games. That gives a margin of -7, 2.2 lost a game (from
    // 2.1667) and 1.0 taken a game.
    thirteenAndSix.push_back(TurnoverGame(w, w % 2 == 0, w == 1 ? 3 : 2, 1));
  }
  struct Case {
    const char* name;
    std::vector<GameRecord> games;
    int giveaways, takeaways, games_;
    const char* want;
  } cases[] = {
      {"nothing entered",
       {notEntered},
       0,
       0,
       0,
       "Team 1           0   0     0    0     0.0      0.0"},
      {"13 lost and 6 taken in 6", thirteenAndSix, 13, 6, 6,
       "Team 1          13   6    -7    6     2.2      1.0"},
      {"1 lost in 2 games",
       {TurnoverGame(1, true, 1, 2), TurnoverGame(2, false, 0, 1)},
       1,
       3,
       2,
       "Team 1           1   3    +2    2     0.5      1.5"},
      {"quarters round to even tenths",
       {TurnoverGame(1, true, 1, 0), TurnoverGame(2, false, 0, 3), TurnoverGame(3, true, 0, 0),
        TurnoverGame(4, false, 0, 0)},
       1,
       3,
       4,
       "Team 1           1   3    +2    4     0.2      0.8"},
      {"double figures",
       {TurnoverGame(1, false, 12, 0), TurnoverGame(2, true, 13, 0)},
       25,
       0,
       2,
       "Team 1          25   0   -25    2     12.5      0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TurnoverRow row = BuildTurnoverRow(1, c.games, names);
    EXPECT_EQ(row.giveaways, c.giveaways);
    EXPECT_EQ(row.takeaways, c.takeaways);
    EXPECT_EQ(row.games, c.games_);
    EXPECT_EQ(row.text, c.want);
  }
}

// Conference 1 holds teams 1 to 8. The one game gives team 1 two giveaways and one takeaway, and
// team 2 the mirror. The other teams show no games, and conference 11 gives an empty table.
TEST_F(TeamRecordsTest, TheTurnoverTableListsTheConferencesTeamsInNumberOrder) {
  data.current.AddGame(TurnoverGame(1, true, 2, 1));  // team 1 at home to team 2
  data.WriteCurrent();
  auto file = SeasonFile::Open(Season::kCurrent);
  ASSERT_TRUE(file);
  const auto conferences = ReadConferences();
  const std::vector<TurnoverRow> rows = BuildTurnoverTable(*file, 1, conferences, names);
  ASSERT_EQ(rows.size(), 8u);  // teams 1-8
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].team, static_cast<int>(i) + 1);
  EXPECT_EQ(rows[0].text, "Team 1           2   1    -1    1     2.0      1.0");
  EXPECT_EQ(rows[1].text, "Team 2           1   2    +1    1     1.0      2.0");
  EXPECT_EQ(rows[2].games, 0);
  EXPECT_TRUE(BuildTurnoverTable(*file, 11, conferences, names).empty());
}

TEST(TurnoverTable, TitleAndWindowRows) {
  EXPECT_EQ(TurnoverTitle(7), "SouthEastern East Conference");
  EXPECT_EQ(TurnoverTitle(1), "Atlantic Coast Conference");
  EXPECT_EQ(TurnoverTableRows(5, 4), 6);  // fewer teams than rows: blank rows remain
  EXPECT_EQ(TurnoverTableRows(5, 8), 8);  // more teams: the window grows to hold them
  EXPECT_EQ(TurnoverTableRows(10, 10), 10);
}

}  // namespace
}  // namespace gw::test
