/*
 * Tests the pick rule. DecideSide and DecideTotals judge a matchup's predicted figures against the
 * spread and the over/under line. MakeSideLabels writes the spread from each side. MakePickRows
 * and DecidePick lay out the eight report rows, and StoreSidePick records a side pick in the pick
 * file. Only the store test touches files, inside a temporary directory.
 */
#include "domain/pick_rule.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace gw::test {
namespace {

constexpr int kHome = 7;
constexpr int kVisitor = 12;
// Names are held padded with blanks. The labels and rows show them trimmed, and the home name is
// upper-cased.
const std::string kHomeName = "Gators        ";
const std::string kVisitorName = "Tigers        ";

// Only the two methods' predicted scores are set, and every other figure keeps its default.
MatchupFigures Predicted(int homeYard, int visitorYard, int homeRatio, int visitorRatio) {
  MatchupFigures f;
  f.homeYardPoints = static_cast<std::int16_t>(homeYard);
  f.visitorYardPoints = static_cast<std::int16_t>(visitorYard);
  f.homeRatioPoints = static_cast<std::int16_t>(homeRatio);
  f.visitorRatioPoints = static_cast<std::int16_t>(visitorRatio);
  return f;
}

// Each method's home margin, plus the spread, decides its vote: above 0 is a home vote, and 0 or
// below is a visitor vote. For -7 with margins 7 and 7, both totals are 0, so the visitor is
// played. With margins 8 and 7 the votes split, so there is no play. The picked team comes first,
// and the line is ten times the spread from its side (-7 for the home team gives -70).
TEST(DecideSideTest, PlaysASideOnlyWhenBothMethodsAgree) {
  struct Case {
    const char* name;
    MatchupFigures figures;
    float spread;
    SidePick want;
  };
  const SidePick none{PickDecision::kNone, kHome, kVisitor, 0};
  const Case cases[] = {
      {"home favourite of 7 covers by both",
       Predicted(30, 20, 29, 21),
       -7.0f,
       {PickDecision::kHome, kHome, kVisitor, -70}},
      {"both margins exactly on the spread: the visitor",
       Predicted(27, 20, 24, 17),
       -7.0f,
       {PickDecision::kVisitor, kVisitor, kHome, 70}},
      {"one margin exactly on the spread: no play", Predicted(28, 20, 24, 17), -7.0f, none},
      {"methods disagree the other way", Predicted(20, 21, 30, 20), -3.5f, none},
      {"home underdog covers by both",
       Predicted(17, 20, 18, 20),
       3.5f,
       {PickDecision::kHome, kHome, kVisitor, 35}},
      {"home underdog covers by neither",
       Predicted(16, 20, 10, 14),
       3.5f,
       {PickDecision::kVisitor, kVisitor, kHome, -35}},
      {"pick 'em: home above 0 by both",
       Predicted(21, 20, 22, 20),
       0.0f,
       {PickDecision::kHome, kHome, kVisitor, 0}},
      {"pick 'em: even by both goes to the visitor",
       Predicted(20, 20, 17, 17),
       0.0f,
       {PickDecision::kVisitor, kVisitor, kHome, 0}},
      {"pick 'em: methods disagree", Predicted(21, 20, 19, 20), 0.0f, none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecideSide(c.figures, kHome, kVisitor, c.spread), c.want) << c.name;
  }
}

// The line is rounded first, as the cases show: 0.5 goes to 0, 1.5 to 2, 44.5 to 44 and 45.5 to
// 46. A rounded line of 0 means no line. Otherwise a prediction above the line is Over, below it
// is Under, and equal is no play.
TEST(DecideTotalsTest, PlaysTheTotalWhenTheLineDiffersFromThePrediction) {
  struct Case {
    const char* name;
    int predicted;
    float line;
    TotalsPlay want;
  };
  const Case cases[] = {
      {"no line", 45, 0.0f, TotalsPlay::kNone},
      {"half a point rounds to 0", 45, 0.5f, TotalsPlay::kNone},
      {"one and a half rounds to 2 and counts", 45, 1.5f, TotalsPlay::kOver},
      {"line equal to the prediction", 45, 45.0f, TotalsPlay::kNone},
      {"prediction above the line", 45, 44.5f, TotalsPlay::kOver},
      {"prediction below the line", 45, 45.5f, TotalsPlay::kUnder},
      {"a low prediction under a short line", 1, 1.5f, TotalsPlay::kUnder},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecideTotals(c.predicted, c.line), c.want) << c.name;
  }
}

// The middle field of GameLines tells a typed spread from an empty one. An empty zero gives "Pick
// 'em" everywhere, while a typed 0 shows " 0" for the home team only. A positive spread gains a
// '+' before its text.
TEST(SideLabelsTest, EachSideWithTheSpreadFromItsSide) {
  struct Case {
    const char* name;
    GameLines lines;
    SideLabels want;
  };
  const Case cases[] = {
      {"home favourite of 7", {-7.0f, true, 0}, {"-7", "GATORS  -7", "Tigers + 7"}},
      {"home underdog of 3.5", {3.5f, true, 0}, {" 3.5", "GATORS + 3.5", "Tigers  -3.5"}},
      {"half a point", {0.5f, true, 0}, {" .5", "GATORS + .5", "Tigers  -.5"}},
      {"pick 'em left empty",
       {0.0f, false, 0},
       {"Pick 'em", "GATORS  Pick 'em", "Tigers  Pick 'em"}},
      {"pick 'em typed as 0", {0.0f, true, 0}, {" 0", "GATORS   0", "Tigers  Pick 'em"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeSideLabels(kHomeName, kVisitorName, c.lines), c.want) << c.name;
  }
}

// The visitor's row comes before the home team's. A total of 45 against a line of 40 gives Over.
TEST(PickRowsTest, RowsOfAPlayedGameToTheCharacter) {
  MatchupFigures f = Predicted(37, 19, 43, 25);
  f.homeGamesUsed = 11;
  f.visitorGamesUsed = 4;
  f.homeNetTurnovers = 2;
  f.visitorNetTurnovers = -13;
  f.predictedTotal = 45;
  f.homeFieldAdvantage = 3;
  const GameLines lines{-7.0f, true, 40.0f};
  TeamNames names;
  names.teamNames[kHome] = kHomeName;
  names.teamNames[kVisitor] = kVisitorName;

  const Pick pick = DecidePick(f, kHome, kVisitor, lines, names);
  EXPECT_EQ(pick.side.side, PickDecision::kHome);
  EXPECT_EQ(pick.totals, TotalsPlay::kOver);
  const PickRows want = {
      "  Team           Pts/Yd     Sum/Avg       #GMS       Net TO",
      "  ----           ------     -------       ----       ------",
      "Tigers             19          25           4         -13",
      "GATORS             37          43          11           2",
      "",
      "Play:  GATORS  -7                      PSR: ???",
      "",
      " U/O:  45    (Play Over)               HFA:  3",
  };
  for (std::size_t i = 0; i < want.size(); ++i) {
    // Screen row numbers start at kFirstPickRow, so the message names the row as it appears on
    // screen.
    EXPECT_EQ(pick.rows[i], want[i]) << "row " << kFirstPickRow + i;
  }
  // The PSR and HFA labels start at column 39, so the row widths and positions stay fixed.
  EXPECT_EQ(pick.rows[5].size(), 47u);
  EXPECT_EQ(pick.rows[5].find("PSR"), 39u);
  EXPECT_EQ(pick.rows[7].find("HFA"), 39u);
}

TEST(PickRowsTest, PlayAndTotalsLinesOfEachDecision) {
  struct Case {
    const char* name;
    SidePick side;
    TotalsPlay totals;
    int hfa;
    const char* play;
    const char* total;
  };
  const Case cases[] = {
      {"no play, no totals play, bowl game",
       {PickDecision::kNone, kHome, kVisitor, 0},
       TotalsPlay::kNone,
       0,
       "Play:  None                            PSR:  0",
       " U/O:  45    (No Play)                 HFA:  0"},
      {"visitor played, under",
       {PickDecision::kVisitor, kVisitor, kHome, 70},
       TotalsPlay::kUnder,
       3,
       "Play:  Tigers + 7                      PSR: ???",
       " U/O:  45    (Play Under)              HFA:  3"},
  };
  MatchupFigures f;
  f.predictedTotal = 45;
  const SideLabels labels = MakeSideLabels(kHomeName, kVisitorName, {-7.0f, true, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.homeFieldAdvantage = static_cast<std::int16_t>(c.hfa);
    const PickRows rows = MakePickRows(f, c.side, c.totals, labels, kHomeName, kVisitorName);
    EXPECT_EQ(rows[5], c.play);
    EXPECT_EQ(rows[7], c.total);
  }
}

// StoreSidePick takes the pick, the week, whether last year's statistics were used, and the number
// of games used. Records are numbered from 1.
TEST(StoreSidePickTest, APickThenNoPlayLeavesOneWithdrawnRecord) {
  TempDir dir;
  ASSERT_TRUE(StoreSidePick({PickDecision::kVisitor, kVisitor, kHome, 35}, 9, true, 6));
  ASSERT_EQ(PickFile::CountPicks(), 1);
  PickRecord want;
  want.pickWeek = 9;
  want.pickSide = PickSide::kVisitor;
  want.pickTeam = kVisitor;
  want.pickOpponent = kHome;
  want.pickLineTenths = 35;
  want.pickLastYearStats = true;
  want.pickGamesUsed = 6;
  EXPECT_EQ(PickFile::ReadPick(1), want);

  // The methods no longer agree: the game's pick is withdrawn in place.
  const MatchupFigures disagree = Predicted(21, 20, 19, 20);
  // For the same week and teams, a later call with no play still leaves a single record. It marks
  // that record withdrawn, with the home team first and a line of 0.
  ASSERT_TRUE(StoreSidePick(DecideSide(disagree, kHome, kVisitor, 0.0f), 9, false, 11));
  ASSERT_EQ(PickFile::CountPicks(), 1);
  const PickRecord withdrawn = PickFile::ReadPick(1);
  EXPECT_EQ(withdrawn.pickSide, PickSide::kWithdrawn);
  EXPECT_EQ(withdrawn.pickTeam, kHome);
  EXPECT_EQ(withdrawn.pickOpponent, kVisitor);
  EXPECT_EQ(withdrawn.pickLineTenths, 0);
}

}  // namespace
}  // namespace gw::test
