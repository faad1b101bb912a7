#include "domain/matchup.h"

#include <gtest/gtest.h>

#include "season_builder.h"
#include "test_support.h"

namespace gw::test {
namespace {

// One side's statistics of a game: points, rushing yards, passing yards, turnovers lost.
using Line = SideFigures;

GameRecord Game(int week, int visitor, Line v, int home, Line h) {
  return PlayedGame(week, visitor, v, home, h);
}

// A team's week-w game at home against an opponent outside the database, with distinct
// statistics per week so that a sum tells which weeks went into it.
GameRecord WeekGame(int team, int week, int pointsPerWeek = 10) {
  return Game(week, 80 + week, {week, 0, 0, 0}, team, {pointsPerWeek * week, 0, 0, 0});
}

constexpr int kHome = 1;
constexpr int kVisitor = 2;

TEST(GatherSeasonSumsTest, WalksBackFromTheLatestGamePassingOverTheWeekAndLater) {
  TempDir dir;
  SeasonBuilder data;
  for (int w = 1; w <= 6; ++w) data.current.AddGame(WeekGame(kHome, w));
  // Week 2 was never entered: it still counts, with zeros.
  data.current.games[kHome][1] = Game(2, 82, {}, kHome, {});
  data.WriteCurrent();
  auto file = SeasonFile::Open(Season::kCurrent);
  ASSERT_TRUE(file);
  const SeasonFileGames season(*file);

  struct Case {
    const char* name;
    int currentWeek, previousGamesUsed;
    int gamesUsed, points, gamesRead;
  };
  const Case cases[] = {
      {"stops once the sample is full", 5, 2, 2, 40 + 30, 4},
      {"an unentered past game counts", 5, 3, 3, 40 + 30 + 0, 5},
      {"block exhausted before the sample is full", 5, 11, 4, 40 + 30 + 0 + 10, 6},
      {"nothing before week 1", 1, 11, 0, 0, 6},
      {"bowl season takes every game", kBowlWeek, 4, 4, 60 + 50 + 40 + 30, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    season.ResetGamesRead();
    const TeamSums sums = GatherSeasonSums(kHome, c.currentWeek, c.previousGamesUsed, season);
    EXPECT_EQ(sums.gamesUsed, c.gamesUsed);
    EXPECT_EQ(sums.points, c.points);
    EXPECT_EQ(season.GamesRead(), c.gamesRead);
  }
}

TEST(GatherSeasonSumsTest, EachTeamSumsItsOwnSideOfTheGame) {
  TeamSums sums;
  sums.Add(Game(3, kVisitor, {7, 100, 200, 1}, kHome, {28, 150, 90, 3}), kVisitor);
  sums.Add(Game(4, kHome, {14, 60, 70, 2}, kVisitor, {21, 80, 120, 0}), kVisitor);
  TeamSums want;
  want.gamesUsed = 2;
  want.points = 7 + 21;
  want.rushYards = 100 + 80;
  want.passYards = 200 + 120;
  want.giveaways = 1 + 0;
  want.pointsAllowed = 28 + 14;
  want.rushYardsAllowed = 150 + 60;
  want.passYardsAllowed = 90 + 70;
  want.takeaways = 3 + 2;
  EXPECT_EQ(sums, want);
}

// Figures of the season's two teams, read from both season files in a temporary directory; the
// counts of records read from each file are kept too.
struct Gathered {
  MatchupFigures figures;
  std::int64_t currentRead = 0;
  std::int64_t priorRead = 0;
};
Gathered GatherFromFiles(const SeasonBuilder& data, const MatchupSettings& settings) {
  data.WriteCurrent();
  data.WritePrior();
  auto current = SeasonFile::Open(Season::kCurrent);
  auto prior = SeasonFile::Open(Season::kPrior);
  if (!current || !prior) ADD_FAILURE() << "season files not written";
  const SeasonFileGames currentGames(*current);
  const SeasonFileGames priorGames(*prior);
  Gathered g;
  g.figures = GatherMatchupFigures(kHome, kVisitor, settings, currentGames, &priorGames);
  g.currentRead = currentGames.GamesRead();
  g.priorRead = priorGames.GamesRead();
  return g;
}

TEST(GatherMatchupFiguresTest, WeekOneTakesEverySampleGameFromThePriorSeason) {
  TempDir dir;
  SeasonBuilder data;
  data.current.homeField[kHome] = 2;
  for (int w = 1; w <= 3; ++w) {
    data.current.AddGame(WeekGame(kHome, w));
    data.current.AddGame(WeekGame(kVisitor, w));
  }
  for (int w = 1; w <= 6; ++w) data.prior.AddGame(WeekGame(kHome, w, 3));
  for (int w = 1; w <= 5; ++w) data.prior.AddGame(WeekGame(kVisitor, w, 5));
  const Gathered got = GatherFromFiles(data, {1, 4, true});

  // The last four games of each prior block, and nothing from the current season.
  TeamSums home, visitor;
  for (int w = 6; w >= 3; --w) home.Add(WeekGame(kHome, w, 3), kHome);
  for (int w = 5; w >= 2; --w) visitor.Add(WeekGame(kVisitor, w, 5), kVisitor);
  EXPECT_EQ(got.figures, FiguresFromSums(home, visitor, 2, 4));
  EXPECT_EQ(got.figures.homeGamesUsed, 4);
  EXPECT_EQ(got.figures.visitorGamesUsed, 4);
  // Only the two samples are read: each team's three current games are looked at and passed
  // over, and four prior games apiece.
  EXPECT_EQ(got.currentRead, 6);
  EXPECT_EQ(got.priorRead, 8);
}

TEST(GatherMatchupFiguresTest, OnlyAShortSampleIsToppedUpAndAShortPriorBlockGivesWhatItHas) {
  TempDir dir;
  SeasonBuilder data;
  for (int w = 1; w <= 4; ++w) data.current.AddGame(WeekGame(kHome, w));
  data.current.AddGame(WeekGame(kVisitor, 1));
  for (int w = 1; w <= 6; ++w) data.prior.AddGame(WeekGame(kHome, w, 3));
  for (int w = 1; w <= 2; ++w) data.prior.AddGame(WeekGame(kVisitor, w, 5));

  const Gathered got = GatherFromFiles(data, {5, 4, true});
  EXPECT_EQ(got.figures.homeGamesUsed, 4);
  EXPECT_EQ(got.figures.visitorGamesUsed, 1 + 2);
  EXPECT_EQ(got.priorRead, 2);

  // Without last year's statistics the prior season is never opened for reading.
  const Gathered without = GatherFromFiles(data, {5, 4, false});
  EXPECT_EQ(without.figures.visitorGamesUsed, 1);
  EXPECT_EQ(without.priorRead, 0);
}

TEST(GatherMatchupFiguresTest, BowlSeasonExcludesNoGameAndHasNoHomeFieldAdvantage) {
  SeasonBuilder data;
  data.current.homeField[kHome] = 5;
  for (int w = 12; w <= 15; ++w) {
    data.current.AddGame(WeekGame(kHome, w));
    data.current.AddGame(WeekGame(kVisitor, w));
  }
  const SeasonInMemory season = SeasonInMemory::FromImage(data.current);
  const MatchupFigures bowl =
      GatherMatchupFigures(kHome, kVisitor, {kBowlWeek, 4, false}, season, nullptr);
  EXPECT_EQ(bowl.homeGamesUsed, 4);
  EXPECT_EQ(bowl.visitorGamesUsed, 4);
  EXPECT_EQ(bowl.homeFieldAdvantage, 0);

  const MatchupFigures week15 =
      GatherMatchupFigures(kHome, kVisitor, {15, 4, false}, season, nullptr);
  EXPECT_EQ(week15.homeGamesUsed, 3);
  EXPECT_EQ(week15.homeFieldAdvantage, 5);
}

// The home team's one game (at home against an outsider, in `homeGameWeek`) and the visitor's
// one game (away at an outsider, in week 1); figures for week 2, four games wanted, advantage 3.
MatchupFigures OneGameEach(Line homeOwn, Line homeOpponent, Line visitorOwn, Line visitorOpponent,
                           int homeGameWeek = 1) {
  SeasonBuilder data;
  data.current.homeField[kHome] = 3;
  data.current.AddGame(Game(homeGameWeek, 81, homeOpponent, kHome, homeOwn));
  data.current.AddGame(Game(1, kVisitor, visitorOwn, 82, visitorOpponent));
  const SeasonInMemory season = SeasonInMemory::FromImage(data.current);
  return GatherMatchupFigures(kHome, kVisitor, {2, 4, false}, season, nullptr);
}

MatchupFigures Figures(int homeRatio, int visitorRatio, int homeYard, int visitorYard, int total,
                       int homeGames, int visitorGames, int homeNet, int visitorNet, int hfa) {
  auto s = [](int v) { return static_cast<std::int16_t>(v); };
  return {s(homeRatio), s(visitorRatio), s(homeYard), s(visitorYard), s(total),
          s(homeGames), s(visitorGames), s(homeNet),  s(visitorNet),  s(hfa)};
}

TEST(GatherMatchupFiguresTest, FiguresCheckedByHand) {
  struct Case {
    const char* name;
    Line homeOwn, homeOpponent, visitorOwn, visitorOpponent;
    int homeGameWeek;
    MatchupFigures want;
  };
  const Line visitorOwn{21, 150, 250, 2};
  const Line visitorOpponent{24, 120, 180, 2};
  const Case cases[] = {
      // Edge 4 * ((3 - 1) - (2 - 2)) = 8, weight (8 / 9 + 1) * 4 = 4. Points per yard: visitor
      // 350 yards * 21 / 400 + 0.5 = 18.875 -> 19; home 325 * 28 / 350 + 0.5 = 26.5 -> 26, + 3
      // + 8. Ratio: visitor (1.5 + 1.25 + 1.5) / 3 * 17.5 = 24.79 -> 25; home (1.667 + 0.833 +
      // 1.167) / 3 * 26 + 3 = 34.78 -> 35, + 8. Total (32 + 3 + 21 + 24 + 28 + 14) / 2 = 61.
      {"both teams with a game",
       {28, 200, 150, 1},
       {14, 100, 200, 3},
       visitorOwn,
       visitorOpponent,
       1,
       Figures(43, 25, 37, 19, 61, 1, 1, 2, 0, 3)},
      // No home yards and no home points: the points-per-yard figure is the advantage and the
      // edge alone (3 + 4 * 2), and so is the ratio figure.
      {"home yards 0 and points 0",
       {0, 0, 0, 0},
       {14, 100, 200, 2},
       {21, 150, 250, 0},
       {24, 120, 180, 0},
       1,
       Figures(11, 25, 11, 19, 47, 1, 1, 2, 0, 3)},
      // The home team's only game is in the week asked for: n = 0 gives 0 for its averages; the
      // undivided fallbacks make the visitor's ratio factor (421 / 3) * 21.
      {"home team without a game",
       {28, 200, 150, 1},
       {14, 100, 200, 3},
       visitorOwn,
       visitorOpponent,
       2,
       Figures(3, 2947, 3, 22, 48, 0, 1, 0, 0, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MatchupFigures got =
        OneGameEach(c.homeOwn, c.homeOpponent, c.visitorOwn, c.visitorOpponent, c.homeGameWeek);
    EXPECT_EQ(got, c.want);
  }
}

TEST(GatherMatchupFiguresTest, NoGamesAtAllLeaveOnlyTheAdvantage) {
  SeasonBuilder data;
  data.current.homeField[kHome] = 3;
  const SeasonInMemory season = SeasonInMemory::FromImage(data.current);
  EXPECT_EQ(GatherMatchupFigures(kHome, kVisitor, {5, 11, true}, season, &season),
            Figures(3, 0, 3, 0, 0, 0, 0, 0, 0, 3));
}

TEST(GatherMatchupFiguresTest, ExactWholePointsPerYardQuotientRoundsHalfToEven) {
  // The visitor gains 300 yards and the home team allows 300, so 300 yards are expected: a
  // quotient of exactly 20.0 becomes 20.5 and goes to 20, 21.0 becomes 21.5 and goes to 22.
  struct Case {
    int points;
    int yardPoints;
  };
  for (const Case c : {Case{20, 20}, Case{21, 22}}) {
    const MatchupFigures f = OneGameEach({}, {0, 300, 0, 0}, {c.points, 300, 0, 0}, {});
    EXPECT_EQ(f.visitorYardPoints, c.yardPoints) << c.points << " points";
  }
}

TEST(SeasonInMemoryTest, GivesTheFiguresOfTheFileFromOneReadOfIt) {
  TempDir dir;
  SeasonBuilder data;
  data.current.homeField[kHome] = 4;
  for (int w = 1; w <= 9; ++w) {
    data.current.AddGame(
        Game(w, kVisitor + w, {w, 90 + w, 140, w % 3}, kHome, {30 - w, 120, 200 + w, 1}));
    data.current.AddGame(Game(w, kVisitor, {17 + w, 160, 210 - w, 2}, 40 + w, {w, 70, 100, w % 2}));
  }
  data.WriteCurrent();
  auto file = SeasonFile::Open(Season::kCurrent);
  ASSERT_TRUE(file);
  const SeasonFileGames fromFile(*file);
  const SeasonInMemory inMemory = SeasonInMemory::Load(*file);
  for (int week : {2, 6, 10, kBowlWeek}) {
    EXPECT_EQ(GatherMatchupFigures(kHome, kVisitor, {week, 4, false}, fromFile, nullptr),
              GatherMatchupFigures(kHome, kVisitor, {week, 4, false}, inMemory, nullptr))
        << "week " << week;
  }
}

}  // namespace
}  // namespace gw::test
