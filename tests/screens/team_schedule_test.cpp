/*
 * Checks the team-schedule window and the season-then-team chooser against season files the
 * builder writes to disk. The fixture gives team 1 four games in both seasons and team 6 sixteen
 * games in the current one. It reads the names back, fills week dates 1 to 15, and sets colours
 * and global keys before anything is drawn. Tests either call ShowTeamSchedule for one team or
 * drive ChooseSchedule with scripted keys, then read the console's cells. run, colors and tables
 * all point into the one Program, so a choice made in one call is still there for the next.
 */
#include "screens/team_schedule.h"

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

// Builds a game from raw numbers. Fields not set keep GameRecord's defaults, and each value is
// narrowed to 16 bits.
GameRecord Game(int week, int visitor, int visitorPoints, int home, int homePoints,
                int spreadTenths) {
  GameRecord g;
  g.week = static_cast<std::int16_t>(week);
  g.visitor = static_cast<std::int16_t>(visitor);
  g.visitorPoints = static_cast<std::int16_t>(visitorPoints);
  g.home = static_cast<std::int16_t>(home);
  g.homePoints = static_cast<std::int16_t>(homePoints);
  g.spreadTenths = static_cast<std::int16_t>(spreadTenths);
  return g;
}

class TeamScheduleTest : public ConsoleTest {
 protected:
  TeamScheduleTest() {
    // Team 1: a win by 14 as a 3.5-point favourite, a loss by 3 as a visitor favoured by 3, a
    // tie without a line, and a game still to play at pick 'em.
    for (SeasonImage* season : {&builder.current, &builder.prior}) {
      // Spreads are in tenths. The -35 shows as -3.5 for team 1 at home, and the 30 with team 1 as
      // visitor shows as -3.
      season->AddGame(Game(1, 90, 10, 1, 24, -35));
      season->AddGame(Game(2, 1, 17, 3, 20, 30));
      season->AddGame(Game(3, 4, 10, 1, 10, kNoLine));
      season->AddGame(Game(4, 1, 0, 5, 0, 0));
    }
    // Team 6 plays every week and a bowl: sixteen games.
    for (int week = 1; week <= 16; ++week)
      builder.current.AddGame(Game(week, 6, week, 100 + week % 30, 0, 10));
    // week % 30 equals week for weeks 1 to 16, so the opponents run from 101 to 116. Team 6 scores
    // the week's number each time.
    builder.WriteAll();
    tables.names = ReadTeamNames();
    // Week 16 is given no date, so the bowl game prints as 00/00.
    for (int w = 1; w <= 15; ++w)
      tables.weekDates[static_cast<std::size_t>(w)] = k1994WeekDates[static_cast<std::size_t>(w)];
    ApplyColorScheme(colors, program.settings.colorScheme);
    InstallGlobalKeys(program);
    FillScreen();
  }

  // The window's inside (columns 28 to 75) from `top` to row 23.
  std::vector<std::string> Inside(int top) const {
    std::vector<std::string> rows;
    for (int r = top; r <= 23; ++r) rows.push_back(console.Text(r, 28, 48));
    return rows;
  }

  SeasonBuilder builder;
  Program program;
  RunState& run = program.run;
  ScreenColors& colors = program.colors;
  SeasonTables& tables = program.tables;
};

TEST_F(TeamScheduleTest, CurrentSeasonShowsEveryGameAndHidesTheRecordAgainstTheSpread) {
  EXPECT_FALSE(Run([&] { ShowTeamSchedule(kCurrentSchedule, 1, tables, colors); }));
  // Four games: the window runs from row 12 to row 24.
  EXPECT_EQ(console.Char(12, 27), 201);
  EXPECT_EQ(console.Char(24, 76), 188);
  EXPECT_EQ(console.Text(12, 34, 36), std::string(1, static_cast<char>(181)) + "     " +
                                          "1994 Schedule For Team 1" + "     " +
                                          static_cast<char>(198));
  const std::vector<std::string> expected = {
      "           Record:  1- 1- 1  (50%)              ",
      "           A.T.S.:  0- 0- 0  (0%)               ",
      "                                                ",
      "  Date    Opponent       PF   PA   Spread   ATS ",
      "  ----    --------       --   --   ------   --- ",
      " 09/03  Team 90          24   10    -3.5     W  ",
      " 09/10  TEAM 3           17   20      -3     L  ",
      " 09/17  Team 4           10   10      NL        ",
      " 09/24  TEAM 5            0    0    Pick        ",
      "                        ---  ---                ",
      "                         51   40                ",
  };
  // The unplayed 0-0 game is left out of the record, and road opponents are in capitals. The
  // totals are PF 24+17+10+0 = 51 and PA 10+20+10+0 = 40.
  EXPECT_EQ(Inside(13), expected);
  EXPECT_EQ(console.Attr(18, 29), colors.textAttr);
  EXPECT_EQ(console.Attr(12, 40), colors.frameAttr);
}

TEST_F(TeamScheduleTest, PriorSeasonShowsItsOwnDatesAndTheRecordAgainstTheSpread) {
  EXPECT_FALSE(Run([&] { ShowTeamSchedule(kPriorSchedule, 1, tables, colors); }));
  EXPECT_EQ(console.Text(12, 40, 24), "1993 Schedule For Team 1");
  // The 3.5-point favourite that won by 14 covers, and the 3-point favourite that lost by 3 does
  // not. The tie without a line counts neither way.
  EXPECT_EQ(console.Text(14, 39, 23), "A.T.S.:  1- 1- 0  (50%)");
  EXPECT_EQ(console.Text(18, 29, 5), "09/04");
  EXPECT_EQ(console.Text(21, 29, 5), "09/25");
}

TEST_F(TeamScheduleTest, MoreThanFifteenGamesKeepTheWindowOnTheScreen) {
  EXPECT_FALSE(Run([&] { ShowTeamSchedule(kCurrentSchedule, 6, tables, colors); }));
  // The window is as tall as fifteen games make it; the first game gives way to the latest.
  EXPECT_EQ(console.Char(1, 27), 201);
  EXPECT_EQ(console.Text(2, 39, 7), "Record:");
  EXPECT_EQ(console.Text(2, 47, 17), " 16- 0- 0  (100%)");
  EXPECT_EQ(console.Text(5, 30, 4), "Date");
  EXPECT_EQ(console.Text(6, 30, 4), "----");
  EXPECT_EQ(console.Text(7, 29, 26), "09/10  TEAM 102          2");
  EXPECT_EQ(console.Text(20, 29, 5), "12/10");
  EXPECT_EQ(console.Text(21, 29, 26), "00/00  TEAM 116         16");
  // The totals still count all sixteen games: 1+2+...+16 = 136 points for, none against.
  EXPECT_EQ(console.Text(23, 51, 9), " 136    0");
}

TEST_F(TeamScheduleTest, TheSeasonListStaysUnderTheTeamListAndTheSchedule) {
  // The first season, the third team; the schedule waits for its key.
  console.Keys({kEnter, kDown, kDown, kEnter});
  // Enter takes the first season, two Downs move from team 1 to team 3, and Enter opens that
  // team's schedule.
  EXPECT_FALSE(Run([&] { ChooseSchedule(run, tables, colors); }));
  EXPECT_EQ(run.scheduleSeason, 1);
  EXPECT_EQ(run.selectedTeam, 3);
  EXPECT_EQ(console.Text(14, 8, 14), "1994 Schedules");
  EXPECT_EQ(console.Text(15, 8, 14), "1993 Schedules");
  // One game: the window's top row is 15.
  EXPECT_EQ(console.Text(15, 40, 24), "1994 Schedule For Team 3");
  // Team 3's one game is week 2 at home against team 1, so the opponent is in mixed case and PF is
  // 20.
  EXPECT_EQ(console.Text(21, 29, 26), "09/10  Team 1           20");
}

TEST_F(TeamScheduleTest, ChooseScheduleLoopsOverTeamsAndKeepsTheSeasonForTheRun) {
  const auto before = console.Cells();
  struct Step {
    const char* name;
    std::vector<std::string> keys;
    int season, team;
  } steps[] = {
      {"two teams in turn", {kEnter, kEnter, "x", kDown, kEnter, "x", kEsc}, 1, 2},
      {"the prior season", {kDown, kEnter, kEsc}, 2, 2},
      {"the list opens on the season chosen last", {kEnter, kUp, kEnter, "x", kEsc}, 2, 1},
      {"Esc in the season list", {kEsc}, 2, 1},
  };
  // The steps share run, so each one starts from the season and team the last step left. Both
  // lists reopen on those, which is why Up from team 2 picks team 1.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    console.Keys(s.keys);
    EXPECT_FALSE(Run([&] { ChooseSchedule(run, tables, colors); }));
    // Every scripted key must be used up, and the screen must be back to how it was before the
    // chooser opened.
    EXPECT_TRUE(console.ScriptDone());
    EXPECT_EQ(run.scheduleSeason, s.season);
    EXPECT_EQ(run.selectedTeam, s.team);
    EXPECT_EQ(console.Cells(), before);
  }
}

}  // namespace
}  // namespace gw::test
