#include "screens/season_database_views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/global_keys.h"
#include "app/program.h"
#include "recording_console.h"
#include "season/season_file.h"
#include "season_builder.h"
#include "test_support.h"
#include "tui/screen.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

constexpr int kOutsider = 90;  // an opponent outside the database
constexpr int kLastWeek = 6;   // the week the report checks, with currentWeek 7

GameRecord Game(int week, int visitor, int home, int visitorPoints = 0, int homePoints = 0) {
  GameRecord g;
  g.week = static_cast<std::int16_t>(week);
  g.visitor = static_cast<std::int16_t>(visitor);
  g.home = static_cast<std::int16_t>(home);
  g.visitorPoints = static_cast<std::int16_t>(visitorPoints);
  g.homePoints = static_cast<std::int16_t>(homePoints);
  g.spreadTenths = -70;
  return g;
}

// Week 6: team 3 at home to an outsider and team 9 at team 8, neither entered; team 5 at team 6,
// entered. Team 4 has no game that week. Week 5: team 4 at team 3, entered.
class SeasonDatabaseViewsTest : public ConsoleTest {
 protected:
  SeasonDatabaseViewsTest() {
    BindConsole(rec);
    GameRecord played = Game(5, 4, 3, 17, 27);
    played.visitorRushYards = 120;
    played.visitorPassYards = 180;
    played.visitorGiveaways = 2;
    played.homeRushYards = 210;
    played.homePassYards = 95;
    played.homeGiveaways = 1;
    builder.current.AddGame(played);
    builder.current.AddGame(Game(kLastWeek, kOutsider, 3));
    builder.current.AddGame(Game(kLastWeek, 9, 8));
    builder.current.AddGame(Game(kLastWeek, 5, 6, 10, 13));
    builder.WriteAll();
    tables.names = ReadTeamNames();
    tables.helpIndex = ReadHelpIndex();
    for (int w = 1; w <= 15; ++w)
      tables.weekDates[static_cast<std::size_t>(w)] = k1994WeekDates[static_cast<std::size_t>(w)];
    ApplyColorScheme(colors, program.settings.colorScheme);
    InstallGlobalKeys(program);
    run.currentWeek = kLastWeek + 1;
    FillScreen();
  }

  // Runs the screen over the keys; the script must be used up exactly.
  template <typename F>
  void RunScreen(const std::vector<std::string>& keys, F&& screen) {
    rec.screens.clear();
    rec.Keys(keys);
    EXPECT_FALSE(Run(screen));
    EXPECT_TRUE(rec.ScriptDone());
  }

  // The report over the keys; answers whether it found every game of the week entered.
  bool Report(const std::vector<std::string>& keys) {
    run.weekDataComplete = false;
    RunScreen(keys, [&] { ReportMissingData(run, tables, colors); });
    return run.weekDataComplete;
  }

  GameRecord Stored(int team, int week) {
    auto season = SeasonFile::Open(Season::kCurrent);
    return season->ReadGame(team, *season->FindGameOfWeek(team, week));
  }

  RecordingConsole rec;
  SeasonBuilder builder;
  Program program;
  RunState& run = program.run;
  SeasonTables& tables = program.tables;
  ScreenColors& colors = program.colors;
};

TEST_F(SeasonDatabaseViewsTest, NothingMissingSaysSoForThePreviousWeek) {
  const struct {
    const char* name;
    int currentWeek;
    std::string text;
  } cases[] = {
      {"week 1 checks week 0", 1, "All Data Entered For Week # 0"},
      {"a week whose games are all entered", 6, "All Data Entered For Week # 5"},
      {"a week without games", 12, "All Data Entered For Week # 11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run.currentWeek = c.currentWeek;
    const auto before = rec.Cells();
    // F1 over the box, Esc from the help; the box waits on for the next key.
    EXPECT_TRUE(Report({kF1, kEsc, "x"}));
    const ScreenCells& shown = rec.screens.back();
    EXPECT_EQ(TextOf(shown, 17, 25, static_cast<int>(c.text.size())), c.text);
    EXPECT_EQ(AttrOf(shown, 17, 25), colors.textAttr);
    EXPECT_EQ(TextOf(shown, 16, 23, 1), "\xC9");  // the box's corners, 30 wide, on row 16
    EXPECT_EQ(TextOf(shown, 18, 56, 1), "\xBC");
    EXPECT_EQ(rec.Cells(), before);
  }
}

TEST_F(SeasonDatabaseViewsTest, TeamsMissingLastWeeksGameAreListedAndEscTakesTheListAway) {
  const auto before = rec.Cells();
  run.selectedTeam = 40;  // beyond the list: it opens on its first team
  EXPECT_FALSE(Report({kDown, kEsc}));
  const ScreenCells& list = rec.screens[0];
  EXPECT_EQ(TextOf(list, 4, 36, 14), "Team 3        ");
  EXPECT_EQ(TextOf(list, 5, 36, 14), "Team 8        ");
  EXPECT_EQ(TextOf(list, 6, 36, 14), "Team 9        ");
  EXPECT_EQ(AttrOf(list, 4, 36), colors.highlightAttr);
  EXPECT_EQ(TextOf(list, 7, 34, 1), "\xC8");  // the list ends after three teams
  EXPECT_EQ(rec.Cells(), before);
  EXPECT_EQ(run.selectedTeam, 0);
}

TEST_F(SeasonDatabaseViewsTest, AMissingGameAgainstAnOutsiderIsEnteredWithoutTheBetFile) {
  BetRecord bet;
  bet.betWeek = kLastWeek;
  bet.betType = BetType::kSide;
  bet.betTeam = 3;
  bet.betOpponent = kOutsider;
  bet.betSide = BetSide::kHome;
  bet.betLineTenths = -70;
  const auto encoded = EncodeBet(bet);
  WriteBytes(kBetFile, {encoded.begin(), encoded.end()});
  const auto betsBefore = ReadBytesOf(kBetFile);
  const GameRecord team9Before = Stored(9, kLastWeek);
  const auto before = rec.Cells();

  // Team 3, its week 6 (preselected), four yardages kept, the points, the turnovers kept, Y.
  EXPECT_FALSE(Report({kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, "3", "5", kEnter, "1", "4",
                       kEnter, kEnter, kEnter, "y"}));
  EXPECT_EQ(TextOf(rec.screens[2], 8, 10, 56),
            "Week # 6  Data For:  Team 3          vs.  Team 90       ");
  EXPECT_EQ(run.selectedTeam, 1);
  const GameRecord game = Stored(3, kLastWeek);
  EXPECT_EQ(game.homePoints, 35);
  EXPECT_EQ(game.visitorPoints, 14);
  EXPECT_EQ(ReadBytesOf(kBetFile), betsBefore);
  EXPECT_EQ(Stored(9, kLastWeek), team9Before);
  // All is put back but the clock's place, left blank.
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(rec.Text(r, 1, 80),
              r == 24 ? TextOf(before, r, 1, 69) + std::string(11, ' ') : TextOf(before, r, 1, 80))
        << r;
  }

  // The same team again through the report with another team's choice: team 9, second now.
  EXPECT_FALSE(Report({kDown, kEnter, kEnter, kEsc}));
  EXPECT_EQ(TextOf(rec.screens[0], 4, 36, 14), "Team 8        ");
  EXPECT_EQ(TextOf(rec.screens[3], 8, 10, 56),
            "Week # 6  Data For:  Team 9          vs.  Team 8        ");
  EXPECT_EQ(run.selectedTeam, 1);
}

TEST_F(SeasonDatabaseViewsTest, TheDatabaseOfAVisitingTeamShowsItsSide) {
  const auto before = rec.Cells();
  run.selectedTeam = 4;
  // Team 4 from the list; a key closes its table; the list opens again on team 4; Esc.
  RunScreen({kEnter, "x", kEsc}, [&] { ViewDatabase(run, tables, colors); });
  const ScreenCells& table = rec.screens[1];
  EXPECT_EQ(TextOf(table, 6, 25, 31), "\xB5 Database For Team 4         \xC6");
  EXPECT_EQ(AttrOf(table, 6, 25), colors.frameAttr);
  EXPECT_EQ(TextOf(table, 7, 9, 63),
            "Date    Opponent      Spread    PF-PA     Offense       Defense");
  EXPECT_EQ(TextOf(table, 8, 9, 63),
            "----    --------      ------    -----     -------       -------");
  EXPECT_EQ(TextOf(table, 9, 8, 66),
            "10/01  TEAM 3              7    17- 27   120- 180- 2    210- 95- 1");
  EXPECT_EQ(AttrOf(table, 9, 8), colors.textAttr);
  EXPECT_EQ(TextOf(table, 10, 6, 70).substr(0, 1), "\xC8");  // one game: the window ends on row 10
  EXPECT_EQ(AttrOf(rec.screens[2], 7, 36), colors.highlightAttr);  // the list back on team 4
  EXPECT_EQ(TextOf(rec.screens[2], 7, 36, 14), "Team 4        ");
  EXPECT_EQ(rec.Cells(), before);
  EXPECT_EQ(run.selectedTeam, 4);
}

TEST_F(SeasonDatabaseViewsTest, TheHomeTeamsDatabaseListsEveryGameOfItsBlock) {
  run.selectedTeam = 3;
  RunScreen({kEnter, "x", kEsc}, [&] { ViewDatabase(run, tables, colors); });
  const ScreenCells& table = rec.screens[1];
  EXPECT_EQ(TextOf(table, 9, 8, 66),
            "10/01  Team 4             -7    27- 17    210- 95- 1   120- 180- 2");
  EXPECT_EQ(TextOf(table, 10, 8, 66),
            "10/08  Team 90            -7      0- 0       0- 0- 0       0- 0- 0");
  EXPECT_EQ(TextOf(table, 11, 6, 1), "\xC8");
}

}  // namespace
}  // namespace gw::test
