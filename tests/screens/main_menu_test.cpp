#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "domain/help_topics.h"
#include "screens/current_settings.h"
#include "screens/dos_shell.h"
#include "screens/team_chooser.h"
#include "season_builder.h"
#include "test_support.h"
#include "tui/screen.h"

namespace gw::test {
namespace {

constexpr char kMark = static_cast<char>(251);
constexpr int kSettings = 4;

std::vector<std::string> Repeat(const std::string& key, int times) {
  return std::vector<std::string>(static_cast<std::size_t>(times), key);
}
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
// From the bar as it opens (on "F1=Help"): pull down a menu and highlight one of its entries.
std::vector<std::string> To(int menu, int item) {
  return Join({Repeat(kRight, menu), {kHome}, Repeat(kDown, item - 1)});
}
// Chooses an entry of the open menu, from its first entry.
std::vector<std::string> Choose(int menu, int item) {
  return Join({To(menu, item), {kEnter}});
}

// Keeps the screen as it was when each key of the script was read, so that a test can look at
// the screens a run went through.
class RecordingConsole : public ScriptedConsole {
 public:
  std::string PollKey() override {
    const auto screen = Cells();
    std::string key = ScriptedConsole::PollKey();
    if (!key.empty()) screens.push_back(screen);
    return key;
  }
  std::vector<std::array<Cell, kScreenCells>> screens;
};

std::string RowOf(const std::array<Cell, kScreenCells>& screen, int row) {
  std::string text;
  for (int c = 0; c < kScreenCols; ++c)
    text.push_back(
        static_cast<char>(CellChar(screen[static_cast<std::size_t>((row - 1) * kScreenCols + c)])));
  return text;
}

bool Shows(const std::array<Cell, kScreenCells>& screen, const std::string& text) {
  for (int r = 1; r <= kScreenRows; ++r) {
    if (RowOf(screen, r).find(text) != std::string::npos) return true;
  }
  return false;
}

class MainMenuTest : public ConsoleTest {
 protected:
  MainMenuTest() {
    BindConsole(rec);
    builder.WriteAll();
  }

  void Start(const char* tail = "") { welcome = RunStartup(program, tail); }

  // The loop as it runs after the welcome, until the script runs dry; true when the program ended.
  bool RunLoop(MainMenu& menu, const std::vector<std::string>& keys) {
    rec.screens.clear();
    rec.Keys(keys);
    return Run([&] {
      for (;;) MainMenuPass(menu, program);
    });
  }

  // The program from the welcome on.
  bool RunProgram(const std::vector<std::string>& keys) {
    rec.screens.clear();
    rec.Keys(keys);
    return Run([&] { RunMainMenu(program, welcome); });
  }

  bool ScreenHas(const std::string& text) const { return Shows(rec.Cells(), text); }
  // The screen when the script's key number `k` (from 0) was read.
  bool ShownAtKey(std::size_t k, const std::string& text) const {
    return k < rec.screens.size() && Shows(rec.screens[k], text);
  }

  // The menu for a test or for one case of a table: a menu of its own, with nothing remembered.
  MainMenu& FreshMenu() {
    menu_ = std::make_unique<MainMenu>();
    BuildMainMenu(*menu_, program);
    return *menu_;
  }

  RecordingConsole rec;
  SeasonBuilder builder;
  Program program;
  Welcome welcome;
  std::unique_ptr<MainMenu> menu_;
};

TEST_F(MainMenuTest, WelcomeEndsAtAKeyAndTheBarShowsTheTitles) {
  Start();
  EXPECT_TRUE(ScreenHas("We Hope You Enjoy Using Gridwise!"));
  RunProgram({" "});
  EXPECT_EQ(rec.Text(1, 1, 62), " F1=Help  Data  Prediction  Reports  Settings  Misc  F10=Quit ");
  EXPECT_FALSE(ScreenHas("We Hope You Enjoy Using Gridwise!"));
  EXPECT_FALSE(ScreenHas("Gridwise (tm) 1994"));
  // Nothing of the title is put back by a later close.
  EXPECT_FALSE(welcome.title.IsOpen());
  EXPECT_FALSE(welcome.window.IsOpen());
  for (int c = 29; c <= 50; ++c) {
    EXPECT_EQ(rec.Char(3, c), ' ') << c;
    EXPECT_EQ(rec.Attr(3, c), 0) << c;
  }
}

TEST_F(MainMenuTest, WelcomeStaysThroughHelp) {
  Start();
  RunProgram({kF1, kEsc, "x"});
  EXPECT_TRUE(rec.ScriptDone());
  EXPECT_TRUE(ShownAtKey(1, "Topic 10 line 3"));
  EXPECT_FALSE(ShownAtKey(2, "Topic 10 line 3"));
  EXPECT_TRUE(ShownAtKey(2, "We Hope You Enjoy Using Gridwise!"));
  EXPECT_FALSE(ScreenHas("We Hope You Enjoy Using Gridwise!"));
  EXPECT_TRUE(ScreenHas("F10=Quit"));
}

TEST_F(MainMenuTest, HelpTopicFollowsTheHighlight) {
  Start();
  struct Case {
    std::vector<std::string> keys;
    int topic;
  } cases[] = {
      {{}, 10},
      {{kRight}, 20},
      {{kRight, kUp}, 150},
      {{kRight, kDown, kDown, kDown, kDown}, 60},
      {{kLeft}, 260},
      {{kRight, kRight}, 220},
      {{kRight, kRight, kRight, kDown}, 240},
      {To(kSettings, 2), 90},
      {To(kSettings, 6), 106},
      {To(kSettings, 8), 109},
      {To(5, 3), 130},
  };
  for (const auto& c : cases) {
    MainMenu& menu = FreshMenu();
    RunLoop(menu, c.keys);
    EXPECT_EQ(program.run.helpTopic, c.topic) << c.keys.size() << " keys";
  }
}

TEST_F(MainMenuTest, F1OnVigorishShowsItsHelp) {
  Start();
  RunProgram(Join({{" "}, To(kSettings, 2), {kF1}}));
  EXPECT_EQ(rec.Text(10, 11, 15), "Topic 90 line 3");
}

TEST_F(MainMenuTest, MenuTreeAndCheckMarks) {
  Start();
  program.run.lastYearStats = true;
  program.settings.deleteImportFile = false;
  const MainMenu& menu = FreshMenu();
  EXPECT_EQ(menu.menuText[0][1], "Data");
  EXPECT_EQ(menu.menuText[6][1], "-");
  EXPECT_EQ(menu.menuText[7][1], "Import Data...");
  EXPECT_EQ(menu.menuText[5][kSettings], std::string("Last Year's Stats   ") + kMark);
  EXPECT_EQ(menu.menuText[6][kSettings], std::string("Delete Import File  ") + '\0');
  EXPECT_EQ(menu.menuText[0][6], "F10=Quit");
  EXPECT_EQ(menu.menuText[1][6], "");
  // "F1=Help" and "F10=Quit" are commands of their own, which Alt with F does not open.
  EXPECT_EQ(menu.menuKeyTitle, (std::vector<bool>{true, false, false, false, false, false, true}));
  for (const auto& row : menu.menuDisabled) {
    for (bool unavailable : row) EXPECT_FALSE(unavailable);
  }
}

// Each row of the command table is a title or an entry of its menu, in the table's order: a
// menu's rows are its title and at most eight entries.
TEST_F(MainMenuTest, EveryRowOfTheCommandTableHasItsPlaceOnTheBar) {
  Start();
  const MainMenu& menu = FreshMenu();
  std::array<std::size_t, kMenus> item{};
  for (const MenuCommand& row : MenuCommands()) {
    const auto m = static_cast<std::size_t>(row.menu);
    SCOPED_TRACE(row.text);
    ASSERT_LT(item[m], static_cast<std::size_t>(kMenuItems));
    EXPECT_EQ(menu.command[item[m]][m], &row);
    EXPECT_EQ(menu.menuText[item[m]][m].substr(0, std::string(row.text).size()), row.text);
    EXPECT_EQ(menu.menuHelpTopic[item[m]][m], row.helpTopic);
    ++item[m];
    // A season's help text is checked for every topic the program asks for.
    if (row.helpTopic != kNoTopic) {
      EXPECT_NE(std::find(kHelpTopics.begin(), kHelpTopics.end(), row.helpTopic),
                kHelpTopics.end());
    }
  }
}

TEST_F(MainMenuTest, LastYearsStatsTogglesOnlyFromWeekFour) {
  Start();
  struct Case {
    int week;
    bool before;
    int times;
    bool after;
  } cases[] = {
      {3, true, 1, true},  {1, true, 2, true}, {4, true, 1, false},
      {4, false, 1, true}, {4, true, 2, true}, {16, false, 1, true},
  };
  for (const auto& c : cases) {
    program.run.currentWeek = c.week;
    program.run.lastYearStats = c.before;
    MainMenu& menu = FreshMenu();
    RunLoop(menu, Join({To(kSettings, 5), Repeat(kEnter, c.times)}));
    EXPECT_EQ(program.run.lastYearStats, c.after) << "week " << c.week;
    EXPECT_EQ(menu.menuText[5][kSettings],
              std::string("Last Year's Stats   ") + (c.after ? kMark : '\0'));
  }
}

TEST_F(MainMenuTest, DeleteImportFileTogglesInAnyWeek) {
  Start();
  for (int week : {1, 8}) {
    for (int times : {1, 2, 3}) {
      program.run.currentWeek = week;
      program.settings.deleteImportFile = false;
      MainMenu& menu = FreshMenu();
      RunLoop(menu, Join({To(kSettings, 6), Repeat(kEnter, times)}));
      const bool on = times % 2 == 1;
      EXPECT_EQ(program.settings.deleteImportFile, on);
      EXPECT_EQ(menu.menuText[6][kSettings],
                std::string("Delete Import File  ") + (on ? kMark : '\0'));
      // The pull-down shows the mark as its 21st character.
      EXPECT_EQ(rec.Char(8, 39 + 20), on ? 251 : 0);
    }
  }
}

TEST_F(MainMenuTest, DateOfGamesSwitchesLastYearsStatsOnEarlyAndFreesMissingData) {
  Start();
  struct Case {
    std::vector<std::string> weekKeys;
    int week;
    bool lastYear;
    bool missingDataUnavailable;
  } cases[] = {
      {{kHome, kDown, kEnter}, 2, true, false},  // week 2 switches it on
      {{kDown, kEnter}, 6, false, false},        // a later week leaves it off
      {{kEnter}, 5, false, true},                // the same week changes nothing
      {{kHome, kDown, kEsc}, 5, false, true},    // neither does Esc
  };
  for (const auto& c : cases) {
    program.run.currentWeek = 5;
    program.run.lastYearStats = false;
    MainMenu& menu = FreshMenu();
    program.run.weekDataComplete = true;  // as the missing-data report leaves it
    RefreshMainMenu(menu, program);
    EXPECT_TRUE(menu.menuDisabled[2][1]);
    RunLoop(menu, Join({Choose(kSettings, 1), c.weekKeys}));
    EXPECT_EQ(program.run.currentWeek, c.week);
    EXPECT_EQ(program.run.lastYearStats, c.lastYear);
    EXPECT_EQ(menu.menuText[5][kSettings].back(), c.lastYear ? kMark : '\0');
    EXPECT_EQ(menu.menuDisabled[2][1], c.missingDataUnavailable);
  }
}

TEST_F(MainMenuTest, CurrentSettings) {
  Start();
  struct Case {
    int week;
    bool autoVig;
    int vigTenths;
    int previousGames;
    std::vector<std::string> rows;
  } cases[] = {
      {16,
       true,
       100,
       11,
       {"Date Of Games...Bowls", "Week Number... 16", "Vigorish...Auto  (10%)",
        "Previous Games Used... 11"}},
      {1,
       true,
       50,
       4,
       {"Date Of Games...09/03/94", "Week Number... 1", "Vigorish...Auto  (5%)",
        "Previous Games Used... 4"}},
      {12,
       false,
       70,
       7,
       {"Date Of Games...11/19/94", "Week Number... 12", "Vigorish...Manual",
        "Previous Games Used... 7"}},
  };
  for (const auto& c : cases) {
    program.run.currentWeek = c.week;
    program.settings.autoVig = c.autoVig;
    program.settings.vigTenths = c.vigTenths;
    program.settings.previousGamesUsed = c.previousGames;
    const auto before = rec.Cells();
    rec.Key("x");
    Run([&] {
      ShowCurrentSettings(program.settings, c.week, program.tables.weekDates, program.colors);
    });
    EXPECT_TRUE(rec.ScriptDone());
    EXPECT_EQ(rec.Cells(), before);  // a key closes it

    Run([&] {
      ShowCurrentSettings(program.settings, c.week, program.tables.weekDates, program.colors);
    });
    EXPECT_EQ(rec.Char(14, 40), 201);
    EXPECT_EQ(rec.Char(19, 68), 188);
    for (int k = 0; k < 4; ++k) {
      const std::string& want = c.rows[static_cast<std::size_t>(k)];
      EXPECT_EQ(rec.Text(15 + k, 42, static_cast<int>(want.size()) + 1), want + " ") << want;
      EXPECT_EQ(rec.Attr(15 + k, 42), program.colors.textAttr);
    }
    rec.Cells() = before;
  }
}

TEST_F(MainMenuTest, PreviousGamesUsedList) {
  Start();
  struct Case {
    const char* what;
    int start;
    std::vector<std::string> keys;
    int want;
  } cases[] = {
      {"Esc keeps 11", 11, {kEsc}, 11},
      {"Esc after a move keeps 11", 11, {kHome, kEsc}, 11},
      {"Home, Enter chooses 4", 11, {kHome, kEnter}, 4},
      {"Down, Enter from 6 chooses 7", 6, {kDown, kEnter}, 7},
      {"Enter keeps 6", 6, {kEnter}, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    program.settings.previousGamesUsed = c.start;
    MainMenu& menu = FreshMenu();
    RunLoop(menu, Join({Choose(kSettings, 4), c.keys}));
    EXPECT_EQ(program.settings.previousGamesUsed, c.want);
  }
  // Opened at row 6, column 67 on the current value.
  program.settings.previousGamesUsed = 11;
  MainMenu& menu = FreshMenu();
  RunLoop(menu, Choose(kSettings, 4));
  EXPECT_EQ(rec.Char(6, 67), 201);
  EXPECT_EQ(rec.Text(14, 69, 2), "11");
  EXPECT_EQ(rec.Attr(14, 69), program.colors.highlightAttr);
}

TEST_F(MainMenuTest, ChooseTeamEscRemovesTheListEnterLeavesIt) {
  Start();
  FillScreen();
  const auto before = rec.Cells();
  std::vector<std::string> teams = TeamNameList(program.tables.names);

  program.run.selectedTeam = 3;
  SetCursor(3, 34, false);
  rec.Keys({kDown, kEsc});
  Run([&] { SavedArea under = ChooseTeam(teams, program.run, program.colors); });
  EXPECT_EQ(program.run.selectedTeam, 0);
  EXPECT_EQ(rec.Cells(), before);

  SetCursor(3, 34, false);
  rec.Keys({kDown, kDown, kDown, kDown, kEnter});
  SavedArea under;
  Run([&] { under = ChooseTeam(teams, program.run, program.colors); });
  EXPECT_EQ(program.run.selectedTeam, 5);
  EXPECT_EQ(program.run.helpTopic, 33);
  EXPECT_EQ(rec.Char(3, 34), 201);
  EXPECT_EQ(rec.Text(8, 36, 14), program.tables.names.teamNames[5]);
  EXPECT_EQ(rec.Attr(8, 36), program.colors.highlightAttr);
  // The caller takes it away with what it covered.
  EXPECT_EQ(under.Area(), (Rect{3, 34, 22, 53}));
  under.Restore();
  EXPECT_EQ(rec.Cells(), before);
}

TEST_F(MainMenuTest, ScreenColorsRepaintsTheDesktopAndStatusRow) {
  Start();
  RunProgram(Join({{" "}, Choose(kSettings, 7), {kDown, kDown, kEnter}}));
  EXPECT_EQ(program.settings.colorScheme, 5);
  EXPECT_EQ(program.colors.barAttr, 0x48);
  for (int r : {6, 15, 23}) EXPECT_EQ(rec.Attr(r, 3), 0x57) << r;
  EXPECT_EQ(rec.Attr(25, 1), 0x48);
  EXPECT_EQ(rec.Attr(25, 80), 0x48);
  EXPECT_EQ(rec.Attr(1, 80), 0x48);  // the bar is drawn afresh in the new colours
}

TEST_F(MainMenuTest, ScreenColorsEscKeepsTheScheme) {
  Start();
  const int desktop = program.colors.desktopAttr;
  RunProgram(Join({{" "}, Choose(kSettings, 7), {kDown, kDown, kEsc}}));
  EXPECT_EQ(program.settings.colorScheme, 3);
  EXPECT_EQ(rec.Attr(15, 3), desktop);
}

// A scheme only highlighted is not chosen: the program ended from the open list keeps and saves
// the scheme in force.
TEST_F(MainMenuTest, ScreenColorsLeftByTheExitKeepsTheScheme) {
  Start();
  ASSERT_TRUE(RunProgram(Join({{" "}, Choose(kSettings, 7), {kDown, kDown, kF10, "y"}})));
  EXPECT_EQ(program.settings.colorScheme, 3);
  EXPECT_EQ(ReadBytesOf("CONFIG.DAT")[0], 3);
}

TEST_F(MainMenuTest, ScreenColorsUnavailableOnAMonochromeScreen) {
  Start("/B");
  ASSERT_FALSE(program.colorDisplay);
  MainMenu& menu = FreshMenu();
  EXPECT_TRUE(menu.menuDisabled[7][kSettings]);
  // Drawn in the unavailable colour and passed over by the arrows.
  RunLoop(menu, Join({To(kSettings, 1), {kEnd, kUp}}));
  EXPECT_EQ(rec.Attr(9, 39), program.colors.disabledAttr);
  EXPECT_EQ(menu.menuItem, 6);
  // Even when asked for directly, nothing happens.
  const auto before = rec.Cells();
  menu.menuItem = 7;
  Run([&] { RunMenuCommand(menu, program); });
  EXPECT_EQ(rec.Cells(), before);
}

TEST_F(MainMenuTest, QuitTitleEndsWithoutAQuestion) {
  Start();
  EXPECT_TRUE(RunProgram({" ", kLeft, kEnter}));
  EXPECT_FALSE(ScreenHas("Exit Program? (Y/N)"));
  EXPECT_EQ(ReadBytesOf("CONFIG.DAT").size(), 10u);
}

TEST_F(MainMenuTest, F10OnTheBarAsksFirst) {
  Start();
  EXPECT_FALSE(RunProgram({" ", kRight, kF10}));
  EXPECT_TRUE(ScreenHas("Exit Program? (Y/N)"));
}

TEST_F(MainMenuTest, EscOnTheBarRunsNothing) {
  Start();
  MainMenu& menu = FreshMenu();
  RunLoop(menu, Join({To(kSettings, 8), {kEsc}}));
  EXPECT_FALSE(ScreenHas("Week Number..."));
  EXPECT_EQ(menu.menuIndex, kSettings);
  EXPECT_EQ(menu.menuItem, 8);
}

TEST_F(MainMenuTest, DataEntryChoosesATeamFirst) {
  Start();
  MainMenu& menu = FreshMenu();
  const std::string team1 = program.tables.names.teamNames[1];
  const std::string team3 = program.tables.names.teamNames[3];
  // Data Entry, Esc in the team list; Data Entry again, the third team; Esc in its week list.
  RunLoop(menu, Join({Choose(1, 1), {kEsc, kEnter, kDown, kDown, kEnter, kEsc}}));
  EXPECT_TRUE(rec.ScriptDone());
  EXPECT_EQ(RowOf(rec.screens[3], 4).substr(35, 14), team1);  // the list at row 3, column 34
  EXPECT_FALSE(ShownAtKey(4, team1));                         // Esc took it away
  EXPECT_TRUE(ShownAtKey(8, team3));  // the team list stays beside the week list
  EXPECT_TRUE(ShownAtKey(8, "15  -"));
  EXPECT_EQ(program.run.selectedTeam, 3);
  EXPECT_FALSE(ScreenHas(team3));
  EXPECT_FALSE(ScreenHas("15  -"));
}

TEST_F(MainMenuTest, MissingDataWithNothingMissingIsUnavailableUntilTheWeekChanges) {
  Start();
  program.run.currentWeek = 1;
  MainMenu& menu = FreshMenu();
  RunLoop(menu, Join({Choose(1, 2), {"x"}}));
  EXPECT_TRUE(Shows(rec.screens.back(), "All Data Entered For Week # 0"));
  EXPECT_FALSE(ScreenHas("All Data Entered For Week #"));
  EXPECT_TRUE(program.run.weekDataComplete);
  EXPECT_TRUE(menu.menuDisabled[2][1]);
}

TEST_F(MainMenuTest, ReportListStartsOnTheLastChoiceAndHelpsPerEntry) {
  Start();
  MainMenu& menu = FreshMenu();
  // "View...", down to "Picks", F1 there, Esc from the help, Enter on "Picks", Esc from the
  // report; then "Print..." and Esc.
  RunLoop(menu, Join({Choose(3, 1), {kDown, kF1, kEsc, kEnter, kEsc, kDown, kEnter, kEsc}}));
  EXPECT_TRUE(rec.ScriptDone());
  const auto& list = rec.screens[5];
  EXPECT_EQ(CellChar(list[2 * 80 + 42]), 201);  // row 3, column 43
  EXPECT_EQ(RowOf(list, 4).substr(44, 8), "Bets    ");
  EXPECT_EQ(RowOf(list, 6).substr(44, 8), "YTD Bets");
  EXPECT_TRUE(ShownAtKey(7, "Topic 250 line 3"));
  EXPECT_TRUE(ShownAtKey(9, "No Picks For This Week..."));
  EXPECT_FALSE(ShownAtKey(10, "YTD Bets"));
  EXPECT_FALSE(ShownAtKey(10, "No Picks For This Week..."));
  // "Print..." shows the same list, starting on the report chosen last.
  const auto& print = rec.screens[12];
  EXPECT_EQ(RowOf(print, 5).substr(44, 8), "Picks   ");
  EXPECT_EQ(CellAttr(print[4 * 80 + 44]), program.colors.highlightAttr);
  EXPECT_FALSE(ScreenHas("YTD Bets"));
  EXPECT_EQ(menu.menuItem, 2);
}

TEST_F(MainMenuTest, ImportDataAndTheHelpTitleShowHelp) {
  Start();
  MainMenu& menu = FreshMenu();
  RunLoop(menu, {kEnter, kEsc, kRight, kEnd, kEnter, kEsc});
  EXPECT_TRUE(ShownAtKey(1, "Topic 10 line 3"));
  EXPECT_TRUE(ShownAtKey(5, "Topic 150 line 3"));
  EXPECT_FALSE(ScreenHas("Topic 150 line 3"));
}

// Records what the screen showed while the shell ran.
class ShellWatchConsole : public ScriptedConsole {
 public:
  ShellRun RunShell() override {
    bottomRow = RowText(25);
    return ScriptedConsole::RunShell();
  }
  std::string bottomRow;
};

TEST_F(MainMenuTest, DosShellRestoresTheScreenExactly) {
  ShellWatchConsole watch;
  BindConsole(watch);
  FillScreen();
  SetCursor(5, 7, false);
  const auto before = watch.Cells();
  OpenDosShell(SchemeColors());
  EXPECT_EQ(watch.ShellRuns(), 1);
  EXPECT_EQ(watch.bottomRow.substr(0, 35), "Type exit to return to Gridwise... ");
  EXPECT_EQ(watch.Cells(), before);
  EXPECT_EQ(CursorRow(), 5);
  EXPECT_EQ(CursorColumn(), 7);
  EXPECT_FALSE(CursorVisible());
  BindConsole(rec);
}

TEST_F(MainMenuTest, DosAccessFromTheMenu) {
  Start();
  MainMenu& menu = FreshMenu();
  RunLoop(menu, Join({To(5, 3), {kEnter, "x"}}));
  EXPECT_EQ(rec.ShellRuns(), 1);
  // The bar is not drawn again: the desktop, the status row and the bar come back as they were.
  const auto& before = rec.screens[rec.screens.size() - 2];
  const auto& after = rec.screens.back();
  for (int r : {1, 6, 12, 23, 24, 25}) EXPECT_EQ(RowOf(after, r), RowOf(before, r)) << r;
}

}  // namespace
}  // namespace gw::test
