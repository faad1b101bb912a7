/*
 * Checks the turnover table for a chosen conference against games the builder writes to disk. The
 * fixture gives team 1 six home games and team 2 two road games, and leaves team 3's game without
 * points. It also moves team 9 into the first conference, so that conference holds nine teams.
 * Each test scripts the conference list's keys, runs ShowTurnoverTable and reads the console's
 * cells. The chosen conference stays in run.conferenceChoice between calls.
 */
#include "screens/turnover_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/global_keys.h"
#include "app/program.h"
#include "season_builder.h"
#include "test_support.h"
#include "tui/screen.h"

namespace gw::test {
namespace {

GameRecord Game(int week, int visitor, int visitorGiveaways, int home, int homeGiveaways,
                bool entered = true) {
  GameRecord g;
  g.week = static_cast<std::int16_t>(week);
  g.visitor = static_cast<std::int16_t>(visitor);
  g.home = static_cast<std::int16_t>(home);
  g.visitorGiveaways = static_cast<std::int16_t>(visitorGiveaways);
  g.homeGiveaways = static_cast<std::int16_t>(homeGiveaways);
  // Only a game given points is counted. Team 3's game has none, so its row shows 0 games.
  if (entered) {
    g.visitorPoints = 14;
    g.homePoints = 21;
  }
  return g;
}

class TurnoverTableTest : public ConsoleTest {
 protected:
  TurnoverTableTest() {
    // Team 1 lost 13 and took 6 in six games; team 2 lost 1 in two, as the visitor; team 3 has a
    // game still to play. The fixture's conferences hold eight teams each.
    const int lost[] = {3, 2, 2, 2, 2, 2};
    for (int week = 1; week <= 6; ++week)
      builder.current.AddGame(Game(week, 90 + week, 1, 1, lost[week - 1]));
    builder.current.AddGame(Game(1, 2, 1, 100, 0));
    // Team 2 gives away 1 and takes 0+3, for +2 over two games.
    builder.current.AddGame(Game(2, 2, 0, 101, 3));
    builder.current.AddGame(Game(1, 3, 0, 102, 0, false));
    builder.teams.conferences[9] = 1;  // a ninth team in the Atlantic Coast
    builder.WriteAll();
    tables.names = ReadTeamNames();
    ApplyColorScheme(colors, program.settings.colorScheme);
    InstallGlobalKeys(program);
    FillScreen();
  }

  SeasonBuilder builder;
  Program program;
  RunState& run = program.run;
  ScreenColors& colors = program.colors;
  SeasonTables& tables = program.tables;
};

TEST_F(TurnoverTableTest, TheConferencesTeamsInNumberOrder) {
  console.Keys({kEnter});
  EXPECT_FALSE(Run([&] { ShowTurnoverTable(run, tables, colors); }));
  // Atlantic Coast: nine rows, so the window runs from row 8 to row 22.
  EXPECT_EQ(console.Char(8, 12), 201);
  EXPECT_EQ(console.Char(22, 68), 188);
  EXPECT_EQ(console.Text(9, 28, 25), "Atlantic Coast Conference");
  EXPECT_EQ(console.Attr(9, 28), colors.textAttr);
  // Team 1, first in number order, is on row 13, which carries the bar's colour as the highlighted
  // row.
  const std::vector<std::string> expected = {
      "Team            GA  TA   +/-  Gms   Avg GA   Avg TA",
      "----            --  --   ---  ---   ------   ------",
      "Team 1          13   6    -7    6     2.2      1.0 ",
      "Team 2           1   3    +2    2     0.5      1.5 ",
      "Team 3           0   0     0    0     0.0      0.0 ",
      "Team 4           0   0     0    0     0.0      0.0 ",
  };
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(console.Text(11 + static_cast<int>(i), 15, 51), expected[i]) << "row " << 11 + i;
  EXPECT_EQ(console.Text(20, 15, 14), "Team 8        ");
  EXPECT_EQ(console.Text(21, 15, 14), "Team 9        ");
  EXPECT_EQ(console.Attr(13, 15), colors.barAttr);
  EXPECT_EQ(console.Attr(13, 64), colors.barAttr);
  EXPECT_EQ(console.Attr(14, 66), colors.frameAttr);
}

TEST_F(TurnoverTableTest, WindowSizedByConference) {
  struct Case {
    const char* name;
    int conference;
    int bottom;       // the window's bottom row
    int lastTeamRow;  // rows below it stay blank
  } cases[] = {
      {"fewer teams than rows leave rows blank", 4, 23, 20},
      {"more teams than rows widen the window", 5, 21, 20},
      {"the fixed count", 2, 20, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case repaints the screen so the blank-row checks see only this window. Home and then
    // the Downs pick the conference by its place in the list.
    FillScreen();
    console.Key(kHome);
    for (int k = 1; k < c.conference; ++k) console.Key(kDown);
    console.Key(kEnter);
    EXPECT_FALSE(Run([&] { ShowTurnoverTable(run, tables, colors); }));
    EXPECT_EQ(run.conferenceChoice, c.conference);
    EXPECT_EQ(console.Char(c.bottom, 12), 200);
    EXPECT_NE(console.Text(c.lastTeamRow, 15, 4), "    ");
    // Rows between the last team and the bottom frame must be blank across the whole inside.
    for (int r = c.lastTeamRow + 1; r < c.bottom; ++r)
      EXPECT_EQ(console.Text(r, 13, 55), std::string(55, ' ')) << r;
  }
}

TEST_F(TurnoverTableTest, AKeyClosesEscShowsNothingAndTheListKeepsTheConference) {
  const auto before = console.Cells();
  // The list opens on the stored choice, so Enter alone picks conference 3. The key that closes
  // the table must restore every cell.
  run.conferenceChoice = 3;
  console.Keys({kEnter, "x"});
  EXPECT_FALSE(Run([&] { ShowTurnoverTable(run, tables, colors); }));
  EXPECT_EQ(console.Cells(), before);
  EXPECT_EQ(run.conferenceChoice, 3);

  // Esc leaves the list without showing a table, and the screen must be unchanged.
  console.Keys({kDown, kEsc});
  EXPECT_FALSE(Run([&] { ShowTurnoverTable(run, tables, colors); }));
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_EQ(console.Cells(), before);
}

}  // namespace
}  // namespace gw::test
