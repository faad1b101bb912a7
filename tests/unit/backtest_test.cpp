/*
 * Tests the season replay, which judges each game from the games before its week and grades its
 * plays against the final score and the spread. They also cover the interval, break-even and unit
 * figures, the tables built from a replay, and the record of the user's own picks and bets.
 * Seasons are built in memory with SeasonImage; AddGameToBlock puts a copy into a single team's
 * block, so a test can leave copies missing or disagreeing. The last test builds the demo season
 * with the data tool and checks that the replay's plays match the pick rule fed from the files.
 */
#include "domain/backtest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "season_builder.h"
#include "test_support.h"

namespace gw::test {
namespace {

using Side = SideFigures;

// Wraps PlayedGame so calls read visitor first, then home; without a spread the game has kNoLine.
GameRecord Game(int week, int visitor, Side v, int home, Side h, int spreadTenths = kNoLine) {
  return PlayedGame(week, visitor, v, home, h, spreadTenths);
}

constexpr int kStrong = 1;  // wins 40-0 at home every week before the meeting
constexpr int kWeak = 2;    // loses 0-40 at home every week before the meeting
constexpr int kMeetingWeek = 5;
// Lopsided figures whose first field is the points, 40 against 0, so both methods see the strong
// team far ahead.
const Side kBig{40, 200, 250, 0};
const Side kNothing{0, 40, 60, 3};

// Weeks 1-4 against opponents outside the database, which the replay never judges, then the
// strong team hosts the weak one in week 5 with the given line and copies.
SeasonImage StrongAgainstWeak() {
  SeasonImage season;
  // Each week gives the strong team a 40-0 home win and the weak team a 0-40 home loss, over weeks
  // 1 to 4.
  for (int w = 1; w < kMeetingWeek; ++w) {
    season.AddGame(Game(w, 80 + w, kNothing, kStrong, kBig));
    season.AddGame(Game(w, 90 + w, kBig, kWeak, kNothing));
  }
  return season;
}

// Answers the judged game with that week and home team, or nullptr.
const JudgedGame* Find(const Backtest& b, int week, int home) {
  for (const JudgedGame& g : b.games) {
    if (g.week == week && g.home == home) return &g;
  }
  return nullptr;
}

TEST(BacktestTest, PlaysAreGradedAgainstTheFinalScoreAndTheSpread) {
  // Both methods make the strong home team far better than a 7-point spread: the rule plays it.
  struct Case {
    const char* name;
    int homePoints, visitorPoints;
    WonLostPush want;
    double units;
  } cases[] = {
      {"covers by a point", 28, 20, {1, 0, 0}, 1.0},
      {"margin exactly on the spread: a push", 27, 20, {0, 0, 1}, 0.0},
      {"wins but does not cover", 21, 20, {0, 1, 0}, -1.1},
  };
  // A spread of -70 tenths means the home team gives 7 points. So 28-20 is a margin of 8 and wins,
  // 27-20 lands on 7 and pushes, and 21-20 loses. At 10% vigorish a loss costs 1.1 units.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh image for each case keeps the meeting the only judged game.
    SeasonImage image = StrongAgainstWeak();
    image.AddGame(Game(kMeetingWeek, kWeak, {c.visitorPoints, 100, 100, 1}, kStrong,
                       {c.homePoints, 100, 100, 1}, -70));
    const SeasonInMemory season = SeasonInMemory::FromImage(image);
    // The settings are 11 earlier games, last-year figures off, and vigorish in tenths of a
    // percent, 100 meaning 10%.
    const Backtest b = RunBacktest(season, nullptr, {11, false, 100});
    // Only the week 5 meeting is judged; the earlier games involve teams outside the database.
    ASSERT_EQ(b.games.size(), 1u);
    const JudgedGame& g = b.games[0];
    EXPECT_EQ(g.judged, GameJudged::kPlayed);
    EXPECT_EQ(g.side.side, PickDecision::kHome);
    EXPECT_EQ(g.side.pickLineTenths, -70);
    EXPECT_EQ(b.season.plays, c.want);
    EXPECT_EQ(b.season.homePlays, c.want);
    // A home play leaves the visitor tally empty.
    EXPECT_EQ(b.season.visitorPlays, WonLostPush{});
    EXPECT_DOUBLE_EQ(b.SeasonUnits(), c.units);
    ASSERT_EQ(b.weeks.size(), 1u);
    EXPECT_EQ(b.weeks[0].week, kMeetingWeek);
    EXPECT_DOUBLE_EQ(b.weeks[0].runningUnits, c.units);
  }
}

TEST(BacktestTest, AVisitorPlayIsGradedFromTheVisitorsSide) {
  // The weak team hosts the strong one, getting only 3 points: the visitor is played at -3.
  SeasonImage image = StrongAgainstWeak();
  image.AddGame(Game(kMeetingWeek, kStrong, {24, 100, 100, 1}, kWeak, {20, 100, 100, 1}, 30));
  // Week 5 games are the blocks' last; the strong team's copy is in its block too.
  const SeasonInMemory season = SeasonInMemory::FromImage(image);
  // Vigorish is 5% here, which does not change the grade of a win.
  const Backtest b = RunBacktest(season, nullptr, {11, false, 50});
  ASSERT_EQ(b.games.size(), 1u);
  EXPECT_EQ(b.games[0].side.side, PickDecision::kVisitor);
  // Home +3 is the visitor at -3: a spread of 30 tenths becomes the visitor's pickLineTenths of
  // -30.
  EXPECT_EQ(b.games[0].side.pickLineTenths, -30);
  EXPECT_EQ(b.games[0].grade, PlayGrade::kWon);  // 24 - 3 > 20
  EXPECT_EQ(b.season.visitorPlays, (WonLostPush{1, 0, 0}));
}

TEST(BacktestTest, GamesWithoutALineOrAnAgreedScoreAreCountedApart) {
  SeasonImage image = StrongAgainstWeak();
  // No line: never graded, whatever the score.
  image.AddGame(Game(kMeetingWeek, kWeak, {0, 100, 100, 1}, kStrong, {30, 100, 100, 1}));
  // Entered for one team only: team 3's copy has the score, team 4's still has zeros.
  image.AddGameToBlock(3, Game(kMeetingWeek, 4, {10, 100, 100, 1}, 3, {20, 100, 100, 1}, -30));
  image.AddGameToBlock(4, Game(kMeetingWeek, 4, {}, 3, {}, -30));
  // Both copies entered, with different scores.
  image.AddGameToBlock(5, Game(kMeetingWeek, 6, {10, 100, 100, 1}, 5, {20, 100, 100, 1}, -30));
  image.AddGameToBlock(6, Game(kMeetingWeek, 6, {10, 100, 100, 1}, 5, {21, 100, 100, 1}, -30));
  // Stored in one block only.
  image.AddGameToBlock(7, Game(kMeetingWeek, 8, {10, 100, 100, 1}, 7, {20, 100, 100, 1}, -30));
  // Not played yet.
  image.AddGame(Game(kMeetingWeek + 1, kWeak, {}, kStrong, {}, -70));
  const SeasonInMemory season = SeasonInMemory::FromImage(image);
  const Backtest b = RunBacktest(season, nullptr, {11, false, 100});

  // The lineless game counts as noLine. The four unsettled are the half-entered game, the
  // disagreeing copies, the single copy and the unplayed week 6 game. None is played or passed.
  EXPECT_EQ(b.season.noLine, 1);
  EXPECT_EQ(b.season.unsettled, 4);
  EXPECT_EQ(b.season.plays.Plays(), 0);
  EXPECT_EQ(b.season.noPlay, 0);
  // A week with nothing settled has no row.
  EXPECT_TRUE(b.weeks.empty());
  ASSERT_NE(Find(b, kMeetingWeek, 3), nullptr);
  EXPECT_EQ(Find(b, kMeetingWeek, 3)->judged, GameJudged::kUnsettled);
  EXPECT_EQ(Find(b, kMeetingWeek, 7)->judged, GameJudged::kUnsettled);
}

TEST(BacktestTest, AGameOfAWeekIsJudgedOnlyFromTheGamesBeforeIt) {
  // A round robin of six teams over eight weeks, every game with a line and a score.
  SeasonImage image;
  // Five pairings cycle over the eight weeks, so every team plays once a week. The first of each
  // pair is the visitor in odd weeks and the home team in even weeks. Figures and spreads are
  // formulas of team and week numbers.
  const int pairs[5][6] = {{1, 2, 3, 4, 5, 6},
                           {1, 3, 2, 5, 4, 6},
                           {1, 4, 2, 6, 3, 5},
                           {1, 5, 3, 6, 2, 4},
                           {1, 6, 2, 3, 4, 5}};
  for (int w = 1; w <= 8; ++w) {
    const int* p = pairs[(w - 1) % 5];
    for (int k = 0; k < 6; k += 2) {
      const int a = p[k], b = p[k + 1];
      image.AddGame(Game(w, w % 2 ? a : b, {7 * ((a + w) % 5), 90 + 11 * a, 120 + 7 * w, a % 3},
                         w % 2 ? b : a, {3 * ((b * w) % 9), 100 + 9 * b, 150 - 5 * w, w % 2},
                         -10 * ((a + b + w) % 7)));
    }
  }
  const SeasonInMemory season = SeasonInMemory::FromImage(image);
  // Four earlier games with last-year figures on, but no earlier season is passed.
  const Backtest b = RunBacktest(season, nullptr, {4, true, 100});
  ASSERT_EQ(b.games.size(), 24u);

  for (const JudgedGame& g : b.games) {
    SCOPED_TRACE("week " + std::to_string(g.week) + ", home " + std::to_string(g.home));
    // The same game judged on a copy of the season that ends before its week: what the Picks
    // screen had in hand that week.
    SeasonImage before;
    for (const auto& block : image.games) {
      for (const GameRecord& game : block) {
        // Keeps each earlier game once, taking it from the block whose index is its home team's
        // number.
        if (game.week < g.week && game.home == (&block - &image.games[0])) before.AddGame(game);
      }
    }
    const SeasonInMemory known = SeasonInMemory::FromImage(before);
    const MatchupFigures want =
        GatherMatchupFigures(g.home, g.visitor, {g.week, 4, true}, known, nullptr);
    EXPECT_EQ(g.figures, want);
    if (g.week == 1) {
      EXPECT_EQ(g.judged, GameJudged::kNoFigures);  // nothing before it, no earlier season
    } else {
      EXPECT_TRUE(g.judged == GameJudged::kPlayed || g.judged == GameJudged::kNoPlay);
      // Each team plays once a week, so before week w it has w - 1 games, capped at the 4 asked
      // for: week 3 uses 2 and week 7 uses 4.
      EXPECT_EQ(g.figures.homeGamesUsed, std::min(g.week - 1, 4));
    }
  }
}

TEST(BacktestTest, EarlyWeeksLeanOnLastSeasonWhateverTheSetting) {
  SeasonImage prior;
  prior.season = Season::kPrior;
  // The prior season gives both teams six games, more than the five asked for.
  for (int w = 1; w <= 6; ++w) {
    prior.AddGame(Game(w, 80 + w, kNothing, kStrong, kBig));
    prior.AddGame(Game(w, 90 + w, kBig, kWeak, kNothing));
  }
  SeasonImage current;
  // This season has only weeks 1 and 4, so the week 4 game has one game of its own to look back
  // on.
  current.AddGame(Game(1, kWeak, {3, 80, 90, 2}, kStrong, {31, 200, 210, 0}, -140));
  current.AddGame(Game(4, kWeak, {3, 80, 90, 2}, kStrong, {31, 200, 210, 0}, -140));
  const SeasonInMemory season = SeasonInMemory::FromImage(current);
  const SeasonInMemory earlier = SeasonInMemory::FromImage(prior);

  struct Case {
    const char* name;
    bool lastYearStats;
    bool withEarlier;
    int week;
    GameJudged judged;
    int gamesUsed;
  } cases[] = {
      {"week 1 from last season alone, setting off", false, true, 1, GameJudged::kPlayed, 5},
      {"week 1 with no earlier season: nothing to judge by", false, false, 1,
       GameJudged::kNoFigures, 0},
      {"week 4 with the setting off: this season only", false, true, 4, GameJudged::kPlayed, 1},
      {"week 4 with the setting on: topped up", true, true, 4, GameJudged::kPlayed, 5},
  };
  // Week 1 draws five games from the prior season even with the setting off. In week 4, the
  // setting off leaves only the week 1 game, while on tops it up to five from the prior season.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Backtest b =
        RunBacktest(season, c.withEarlier ? &earlier : nullptr, {5, c.lastYearStats, 100});
    // Only the strong team's home games are looked up.
    const JudgedGame* g = Find(b, c.week, kStrong);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->judged, c.judged);
    EXPECT_EQ(g->figures.homeGamesUsed, c.gamesUsed);
    EXPECT_EQ(g->figures.visitorGamesUsed, c.gamesUsed);
  }
  // Week 1's figures are those of the prior season's last five games.
  const Backtest b = RunBacktest(season, &earlier, {5, false, 100});
  EXPECT_EQ(Find(b, 1, kStrong)->figures,
            GatherMatchupFigures(kStrong, kWeak, {1, 5, true}, season, &earlier));
}

TEST(BacktestTest, WilsonIntervalBreakEvenAndUnitsAgainstWorkedFigures) {
  struct IntervalCase {
    int wins, trials;
    double low, high;
  } intervals[] = {
      {6, 10, 0.312673, 0.831820},   {0, 10, 0.0, 0.277533}, {10, 10, 0.722467, 1.0},
      {50, 100, 0.403832, 0.596168}, {0, 0, 0.0, 0.0},
  };
  // 6 of 10 spans 0.3127 to 0.8318, and 0 of 0 answers 0 to 0 rather than dividing by zero.
  for (const auto& c : intervals) {
    SCOPED_TRACE(std::to_string(c.wins) + " of " + std::to_string(c.trials));
    const RateInterval r = WilsonInterval(c.wins, c.trials);
    EXPECT_NEAR(r.low, c.low, 1e-6);
    EXPECT_NEAR(r.high, c.high, 1e-6);
  }
  // Break-even is the win rate at which wins pay for losses: at 10% a loss costs 1.1, so p = 1.1 /
  // 2.1 = 11/21. Zero vigorish gives one half.
  EXPECT_NEAR(BreakEvenRate(100), 11.0 / 21.0, 1e-12);  // 52.38 %
  EXPECT_NEAR(BreakEvenRate(50), 21.0 / 41.0, 1e-12);   // 51.22 %
  EXPECT_DOUBLE_EQ(BreakEvenRate(0), 0.5);

  // 10 wins, 8 losses and 1 push: at 10% the units are 10 - 8.8 = 1.2.
  const WonLostPush r{10, 8, 1};
  EXPECT_NEAR(r.Units(100), 10 - 8 * 1.1, 1e-12);
  EXPECT_NEAR(r.Units(50), 10 - 8 * 1.05, 1e-12);
  EXPECT_NEAR(r.WinRate(), 10.0 / 18.0, 1e-12);  // the push decides nothing

  Backtest b;
  b.settings.vigTenths = 100;
  EXPECT_EQ(BacktestNoteLines(b)[0], "Break-even at 10% vigorish: 52.38%");
  b.settings.vigTenths = 50;
  EXPECT_EQ(BacktestNoteLines(b)[0], "Break-even at 5% vigorish: 51.22%");
  b.settings.vigTenths = 105;
  // Odd tenths print with one decimal: 105 tenths is 10.5%, with break-even 1.105 / 2.105 =
  // 52.49%.
  EXPECT_EQ(BacktestNoteLines(b)[0], "Break-even at 10.5% vigorish: 52.49%");
}

TEST(BacktestTest, TableLinesLineUpAndCarryTheRunningUnits) {
  Backtest b;
  b.settings = {11, false, 100};
  // Week 1 goes 6-4-0 for 6 - 4.4 = +1.60 units. Week 2 goes 3-8-1 for 3 - 8.8 = -5.80, running
  // 1.6 - 5.8 = -4.20.
  b.weeks.push_back({1, {}, 0});
  b.weeks[0].tally.plays = {6, 4, 0};
  b.weeks[0].tally.homePlays = {4, 1, 0};
  b.weeks[0].tally.visitorPlays = {2, 3, 0};
  b.weeks[0].runningUnits = 1.6;
  b.weeks.push_back({2, {}, 0});
  b.weeks[1].tally.plays = {3, 8, 1};
  b.weeks[1].tally.homePlays = {3, 8, 1};
  b.weeks[1].runningUnits = 1.6 + 3 - 8.8;
  // The season tally is the sum of the week tallies.
  for (const auto& w : b.weeks) b.season.Add(w.tally);

  const std::vector<std::string> lines = BacktestTableLines(b);
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "   Week Plays     W-L-P  Win%  Wilson 95%   Units Running     Home  Visitor",
                "   ---- -----     -----  ----  ----------   ----- -------     ----  -------",
                "      1    10     6-4-0  60.0  31.3- 83.2   +1.60   +1.60    4-1-0    2-3-0",
                "      2    12     3-8-1  27.3   9.7- 56.6   -5.80   -4.20    3-8-1    0-0-0",
                "---------------------------------------------------------------------------",
                "Season     22    9-12-1  42.9  24.5- 63.5   -4.20   -4.20    7-9-1    2-3-0",
                "Home       17     7-9-1  43.8  23.1- 66.8   -2.90",
                "Visitor     5     2-3-0  40.0  11.8- 76.9   -1.30",
            }));
  EXPECT_EQ(BacktestSeasonLine(b), lines[5]);
  // No line may pass 75 characters, keeping the table inside the 80-column screen.
  for (const auto& line : lines) EXPECT_LE(line.size(), 75u) << line;

  // Two copies of one result, differing only in games used and the no-play count; the row matching
  // the 11 given to SweepLines is marked as the user's setting.
  std::vector<Backtest> sweep(2, b);
  sweep[0].settings.previousGamesUsed = 10;
  sweep[0].season.noPlay = 3;
  EXPECT_EQ(SweepLines(sweep, 11),
            (std::vector<std::string>{
                "  Games Plays     W-L-P  Win%  Wilson 95%   Units No Play",
                "  ----- -----     -----  ----  ----------   ----- -------",
                "     10    22    9-12-1  42.9  24.5- 63.5   -4.20       3",
                "     11    22    9-12-1  42.9  24.5- 63.5   -4.20       0  < your setting",
            }));
}

PickRecord StoredPick(PickSide side, int line, int teamPoints, int opponentPoints) {
  // A week 3 pick of team 1 against team 2; points are the picked team's, then its opponent's, and
  // 0-0 reads as not yet scored.
  PickRecord p;
  p.pickWeek = 3;
  p.pickSide = side;
  p.pickTeam = 1;
  p.pickOpponent = 2;
  p.pickLineTenths = static_cast<std::int16_t>(line);
  p.pickTeamPoints = static_cast<std::int16_t>(teamPoints);
  p.pickOpponentPoints = static_cast<std::int16_t>(opponentPoints);
  return p;
}

BetRecord Bet(int week, BetType type, BetResult result, int amount, int vigTenths = 100) {
  BetRecord b;
  b.betWeek = static_cast<std::int16_t>(week);
  b.betType = type;
  b.betResult = result;
  b.betAmount = static_cast<std::int16_t>(amount);
  b.betVigTenths = static_cast<std::int16_t>(vigTenths);
  return b;
}

TEST(OwnRecordTest, PicksAreGradedOnceScoredAndBetsSummedByWeek) {
  const std::vector<PickRecord> picks = {
      StoredPick(PickSide::kHome, -70, 28, 20),    // won
      StoredPick(PickSide::kVisitor, 35, 17, 21),  // 17 + 3.5 < 21: lost
      StoredPick(PickSide::kVisitor, 30, 17, 20),  // push
      StoredPick(PickSide::kHome, -30, 0, 0),      // not scored yet
      StoredPick(PickSide::kWithdrawn, 0, 30, 0),  // never counted
  };
  const std::vector<BetRecord> bets = {
      Bet(2, BetType::kSide, BetResult::kWon, 100),
      Bet(2, BetType::kOver, BetResult::kLost, 50),
      Bet(4, BetType::kSide, BetResult::kPush, 80),
      Bet(4, BetType::kUnder, BetResult::kLost, 100, 50),
      Bet(4, BetType::kSide, BetResult::kOpen, 20),
      Bet(3, BetType::kDeleted, BetResult::kWon, 500),  // deleted: no week of its own
  };
  // Week 2: 100 is won and the 50 over is lost at 10%, costing 55, for a net of +45. Week 4: the
  // push hands back its 80 and the 100 under is lost at 5%, costing 105. The open 20 is risked but
  // unsettled, so the week nets -105 and runs to -60.
  const OwnRecord r = BuildOwnRecord(picks, bets);
  EXPECT_EQ(r.picks, (WonLostPush{1, 1, 1}));
  EXPECT_EQ(r.openPicks, 1);
  ASSERT_EQ(r.weeks.size(), 2u);
  EXPECT_EQ(r.weeks[0].week, 2);
  EXPECT_FLOAT_EQ(r.weeks[0].risked, 150);
  EXPECT_FLOAT_EQ(r.weeks[0].settled.Net(), 100 - 50 - 5);
  EXPECT_FLOAT_EQ(r.weeks[0].running, 45);
  EXPECT_EQ(r.weeks[1].bets, 3);
  EXPECT_FLOAT_EQ(r.weeks[1].risked, 200);
  EXPECT_FLOAT_EQ(r.weeks[1].pushed, 80);
  EXPECT_FLOAT_EQ(r.weeks[1].settled.Net(), -105);
  EXPECT_FLOAT_EQ(r.weeks[1].running, -60);
  // The season's sums are the year-to-date report's.
  EXPECT_FLOAT_EQ(r.total.settled.Net(), SumYearToDate(bets).Total().Net());
  EXPECT_FLOAT_EQ(r.total.running, -60);

  EXPECT_EQ(OwnRecordLines(r),
            (std::vector<std::string>{
                "Your Picks",
                "        Plays     W-L-P  Win%  Wilson 95%  Open",
                "  Picks     3     1-1-1  50.0   9.5- 90.5     1",
                "",
                "Your Bets",
                "   Week Bets    Risked       Won      Lost    Pushed       Net   Running",
                "   ---- ----    ------       ---      ----    ------       ---   -------",
                "      2    2    150.00    100.00     50.00      0.00    +45.00    +45.00",
                "      4    3    200.00      0.00    100.00     80.00   -105.00    -60.00",
                "------------------------------------------------------------------------",
                "Season     5    350.00    100.00    150.00     80.00    -60.00    -60.00",
            }));
}

TEST(OwnRecordTest, OnlyWeeks1To16Count) {
  auto inWeek = [](PickRecord p, int week) {
    p.pickWeek = static_cast<std::int16_t>(week);
    return p;
  };
  const PickRecord won = StoredPick(PickSide::kHome, -70, 28, 20);
  // Only the week 16 win counts among the picks; weeks 17 and -3 fall outside, and the unscored
  // week 0 pick is not counted as open either.
  const std::vector<PickRecord> picks = {inWeek(won, 16), inWeek(won, 17), inWeek(won, -3),
                                         inWeek(StoredPick(PickSide::kHome, -30, 0, 0), 0)};
  // Bets in weeks 999, 0 and -3 are dropped, leaving the week 1 win of 100 and the week 16 loss
  // costing 55.
  const std::vector<BetRecord> bets = {
      Bet(1, BetType::kSide, BetResult::kWon, 100),
      Bet(16, BetType::kSide, BetResult::kLost, 50),
      Bet(999, BetType::kSide, BetResult::kWon, 5000),
      Bet(0, BetType::kOver, BetResult::kLost, 70),
      Bet(-3, BetType::kSide, BetResult::kOpen, 20),
  };
  const OwnRecord r = BuildOwnRecord(picks, bets);
  EXPECT_EQ(r.picks, (WonLostPush{1, 0, 0}));
  EXPECT_EQ(r.openPicks, 0);
  ASSERT_EQ(r.weeks.size(), 2u);
  EXPECT_EQ(r.weeks[0].week, 1);
  EXPECT_EQ(r.weeks[1].week, 16);
  EXPECT_EQ(r.total.bets, 2);
  EXPECT_FLOAT_EQ(r.total.risked, 150);
  EXPECT_FLOAT_EQ(r.total.settled.Net(), 100 - 55);
  EXPECT_FLOAT_EQ(r.total.running, 100 - 55);
}

// The demo season, built by the data tool into a directory of its own.
class DemoSeasonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data tool writes the demo season into the fixture's directory, which TempDir made
    // current, so the season files open from there; its output is silenced.
    const std::string command = std::string(GRIDWISE_BINARY_DIR) + "/gridwise-data build " +
                                GRIDWISE_SOURCE_DIR + "/data/demo " + dir.Path().string() +
                                " > /dev/null 2>&1";
    // A failed build fails SetUp, and the test body does not run.
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  TempDir dir;
};

TEST_F(DemoSeasonTest, TheReplaysPlayIsThePickRulesPlayFromTheFiles) {
  // The Picks screen reads the files as they stand in the week of the game; the replay reads
  // them once into memory. For every judged game of a few weeks the two must agree.
  const auto seasons = LoadBacktestSeasons(Season::kCurrent);
  // The replay needs an earlier season to judge the first weeks.
  ASSERT_TRUE(seasons && seasons->earlier);
  auto current = SeasonFile::Open(Season::kCurrent);
  auto prior = SeasonFile::Open(Season::kPrior);
  ASSERT_TRUE(current && prior);
  const SeasonFileGames currentGames(*current);
  const SeasonFileGames priorGames(*prior);
  const TeamNames names = ReadTeamNames();

  // Two settings: 11 games with last-year figures off, and 6 games with them on.
  for (const BacktestSettings settings :
       {BacktestSettings{11, false, 100}, BacktestSettings{6, true, 100}}) {
    const Backtest b = RunBacktest(seasons->season, &*seasons->earlier, settings);
    int compared = 0;
    for (const JudgedGame& g : b.games) {
      // Week 2 leans on last season, while weeks 7 and 10 stand on this season's games.
      if (g.week != 2 && g.week != 7 && g.week != 10) continue;
      if (g.judged != GameJudged::kPlayed && g.judged != GameJudged::kNoPlay) continue;
      // Weeks before 4 always use last season's figures, whatever the setting.
      const MatchupSettings asPicked{g.week, settings.previousGamesUsed,
                                     settings.lastYearStats || g.week < 4};
      const MatchupFigures figures =
          GatherMatchupFigures(g.home, g.visitor, asPicked, currentGames, &priorGames);
      GameLines lines;
      // The spread is passed in points: -70 tenths becomes -7.0.
      lines.spread = static_cast<float>(g.spreadTenths) / 10.0f;
      lines.spreadEntered = true;
      const gw::Pick pick = DecidePick(figures, g.home, g.visitor, lines, names);
      EXPECT_EQ(g.figures, figures) << "week " << g.week << " home " << g.home;
      EXPECT_EQ(g.side, pick.side) << "week " << g.week << " home " << g.home;
      ++compared;
    }
    // More than 40 compared games shows the loop actually checked something in each setting.
    EXPECT_GT(compared, 40);
  }
}

}  // namespace
}  // namespace gw::test
