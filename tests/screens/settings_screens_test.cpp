/*
 * Tests the settings screens (colour scheme, vigorish, week and home-field advantage) by scripting
 * keys on the test console, running each screen, then checking the settings, run state, season
 * file and screen. The fixture writes a season in which team 5 stores a home-field value of 3 and
 * team 6 stores an unlisted 12. It loads names, help index and week dates, applies the scheme and
 * installs the global keys. It fills the screen so that comparing cells before and after a screen
 * shows whether the screen put everything back. The vigorish mode list keeps its last position in
 * RunState, so tests reset that state between cases.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/global_keys.h"
#include "app/program.h"
#include "screens/color_scheme.h"
#include "screens/date_of_games.h"
#include "screens/home_field.h"
#include "screens/vigorish.h"
#include "season/season_file.h"
#include "season_builder.h"
#include "test_support.h"
#include "tui/screen.h"

namespace gw::test {
namespace {

// The byte the vigorish mode list draws after the label of the mode in force; the unmarked mode
// has a zero byte there instead.
constexpr char kMark = static_cast<char>(251);

class SettingsScreensTest : public ConsoleTest {
 protected:
  SettingsScreensTest() {
    builder.current.homeField[5] = 3;
    // Lets the home-field test check what the value list does with a stored value it cannot show:
    // it opens on 0, and Esc leaves the 12 unwritten.
    builder.current.homeField[6] = 12;  // not a value the list holds
    builder.WriteAll();
    tables.names = ReadTeamNames();
    tables.helpIndex = ReadHelpIndex();
    // Only weeks 1 to 15 get dates; week 16 appears in the week list as the bowls.
    for (int w = 1; w <= 15; ++w)
      tables.weekDates[static_cast<std::size_t>(w)] = k1994WeekDates[static_cast<std::size_t>(w)];
    // Tests compare attributes against colors, so colors must match the chosen scheme before any
    // screen draws.
    ApplyColorScheme(colors, settings.colorScheme);
    InstallGlobalKeys(program);
    // A known background makes the before/after cell comparisons meaningful.
    FillScreen();
  }

  // Runs a screen to its end; the script must be used up exactly.
  template <typename F>
  void RunScreen(const std::vector<std::string>& keys, F&& screen) {
    console.Keys(keys);
    // False from Run means the screen returned normally rather than the program ending.
    EXPECT_FALSE(Run(screen));
    EXPECT_TRUE(console.ScriptDone());
  }

  int StoredHomeField(int team) {
    // Reopens the file on each call, so it reads what the screen actually wrote to disk.
    return SeasonFile::Open(Season::kCurrent)->ReadHomeFieldAdvantage(team);
  }

  SeasonBuilder builder;
  Program program;
  Settings& settings = program.settings;
  RunState& run = program.run;
  ScreenColors& colors = program.colors;
  SeasonTables& tables = program.tables;
};

TEST_F(SettingsScreensTest, ColorSchemeAppliesOnEnterAndKeepsTheOldOneOnEsc) {
  struct Case {
    std::vector<std::string> keys;
    int scheme, barAttr, desktopAttr;
  } cases[] = {
      {{kDown, kDown, kEnter}, 5, 0x48, 0x57},
      {{kDown, kDown, kEsc}, 3, 0x30, 0x27},
      {{kHome, kEnter}, 1, 0x70, 0x07},
      {{kEnter}, 3, 0x30, 0x27},
  };
  for (const auto& c : cases) {
    // Each case starts on scheme 3, so Esc, or Enter without a move, must leave 3; Home reaches 1
    // and two Downs reach 5.
    settings.colorScheme = 3;
    ApplyColorScheme(colors, settings.colorScheme);
    const auto before = console.Cells();
    console.Keys(c.keys);
    // Before the keys: the list opens at row 13, column 45 on the scheme in force.
    EXPECT_FALSE(Run([&] { ChooseColorScheme(settings, colors); }));
    EXPECT_TRUE(console.ScriptDone());
    EXPECT_EQ(settings.colorScheme, c.scheme);
    EXPECT_EQ(colors.barAttr, c.barAttr);
    EXPECT_EQ(colors.desktopAttr, c.desktopAttr);
    EXPECT_EQ(console.Cells(), before);  // the list is gone
  }
}

TEST_F(SettingsScreensTest, ColorSchemeListShowsTheSchemesAndStartsOnTheCurrentOne) {
  settings.colorScheme = 4;
  ApplyColorScheme(colors, settings.colorScheme);
  Run([&] { ChooseColorScheme(settings, colors); });
  // The list's top-left corner sits at row 13, column 45.
  EXPECT_EQ(console.Char(13, 45), 201);
  EXPECT_EQ(console.Text(14, 47, 18), "Monochrome        ");
  EXPECT_EQ(console.Text(18, 47, 18), "Gray / Red        ");
  EXPECT_EQ(console.Text(20, 47, 18), "Yellow / Green    ");
  // Row 14 holds scheme 1, so scheme 4 is at row 17.
  EXPECT_EQ(console.Attr(17, 47), colors.highlightAttr);  // "White / Navy"
  EXPECT_FALSE(CursorVisible());
}

// The percent list runs 10, 9, 8, 7, 6, 5 and 0 percent. A stored value opens it on the nearest
// entry, and a tie goes to the higher one: 75 lies 5 from both 70 and 80 and opens on 8%. From
// 10%, five Downs reach 5%.
TEST_F(SettingsScreensTest, VigorishModeAndPercentLists) {
  struct Case {
    const char* what;
    bool autoVig;
    int vigTenths;
    std::vector<std::string> keys;
    bool wantAuto;
    int wantTenths;
  } cases[] = {
      {"auto at 10%", false, 100, {kEnter, kEnter}, true, 100},
      {"auto 0%", false, 100, {kEnter, kEnd, kEnter}, true, 0},
      {"auto 5%", true, 100, {kEnter, kDown, kDown, kDown, kDown, kDown, kEnter}, true, 50},
      {"starts on 5%", false, 50, {kEnter, kEnter}, true, 50},
      {"starts on 0%", false, 0, {kEnter, kUp, kEnter}, true, 50},
      {"manual keeps the vigorish", true, 70, {kDown, kEnter}, false, 70},
      {"Esc in the percent list goes back to the mode list",
       true,
       90,
       {kEnter, kHome, kEsc, kDown, kEnter},
       false,
       90},
      {"Esc in the mode list changes nothing", true, 90, {kDown, kEsc}, true, 90},
      {"Esc after Esc in the percent list changes nothing",
       false,
       60,
       {kEnter, kEnd, kEsc, kEsc},
       false,
       60},
      {"nearest to 75 is 8%", false, 75, {kEnter, kEnter}, true, 80},
      {"nearest to 30 is 5%", false, 30, {kEnter, kEnter}, true, 50},
      {"nearest to 200 is 10%", false, 200, {kEnter, kEnter}, true, 100},
      {"nearest to -5 is 0%", false, -5, {kEnter, kEnter}, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the remembered mode-list position so each case starts as on the first visit of a run.
    run.vigorishModeChoice = RunState{}.vigorishModeChoice;
    settings.autoVig = c.autoVig;
    settings.vigTenths = c.vigTenths;
    const auto before = console.Cells();
    RunScreen(c.keys, [&] { ChooseVigorish(settings, run, colors); });
    EXPECT_EQ(settings.autoVig, c.wantAuto);
    EXPECT_EQ(settings.vigTenths, c.wantTenths);
    EXPECT_EQ(console.Cells(), before);
  }
}

TEST_F(SettingsScreensTest, VigorishListsAsDrawn) {
  settings.autoVig = true;
  settings.vigTenths = 60;
  // Only one key is scripted, so the checks read the screen as it stood when the script ran out,
  // with both lists drawn.
  console.Key(kEnter);  // "Auto Vig": the percent list opens beside the mode list
  Run([&] { ChooseVigorish(settings, run, colors); });
  EXPECT_EQ(console.Text(14, 47, 12), std::string("Auto Vig   ") + kMark);
  EXPECT_EQ(console.Text(15, 47, 12), std::string("Manual Vig ") + '\0');
  EXPECT_EQ(console.Attr(14, 47), colors.highlightAttr);  // still in sight
  EXPECT_EQ(console.Char(13, 64), 201);
  EXPECT_EQ(console.Text(14, 66, 3), "10%");
  EXPECT_EQ(console.Text(20, 66, 3), " 0%");
  // A vigTenths of 60 opens the percent list on 6%, its fifth entry at row 18.
  EXPECT_EQ(console.Attr(18, 66), colors.highlightAttr);  // " 6%"
}

TEST_F(SettingsScreensTest, VigorishModeListStartsWhereItWasLastLeft) {
  settings.autoVig = true;
  RunScreen({kDown, kEsc}, [&] { ChooseVigorish(settings, run, colors); });
  Run([&] { ChooseVigorish(settings, run, colors); });
  EXPECT_EQ(console.Attr(15, 47), colors.highlightAttr);  // "Manual Vig"
  // A fresh RunState forgets the remembered position.
  run = RunState{};
  settings.autoVig = false;  // the first time in a run it starts on "Auto Vig" whatever the mode
  Run([&] { ChooseVigorish(settings, run, colors); });
  EXPECT_EQ(console.Attr(14, 47), colors.highlightAttr);
}

TEST_F(SettingsScreensTest, WeekListOfDatesAndBowls) {
  struct Case {
    const char* what;
    int week;
    std::vector<std::string> keys;
    int want;
  } cases[] = {
      {"End chooses the bowls", 5, {kEnd, kEnter}, 16},
      {"Esc keeps the week", 5, {kDown, kDown, kEsc}, 5},
      {"Home from the bowls chooses week 1", 16, {kHome, kEnter}, 1},
      {"Down from week 1 chooses week 2", 1, {kDown, kEnter}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    run.currentWeek = c.week;
    const auto before = console.Cells();
    RunScreen(c.keys, [&] { ChooseWeek(run, tables.weekDates, colors); });
    EXPECT_EQ(run.currentWeek, c.want);
    EXPECT_EQ(console.Cells(), before);
  }
  run.currentWeek = 1;
  Run([&] { ChooseWeek(run, tables.weekDates, colors); });
  EXPECT_EQ(console.Text(14, 47, 8), "09/03/94");
  EXPECT_EQ(console.Text(15, 47, 8), "09/10/94");
}

TEST_F(SettingsScreensTest, WeekDateText) {
  struct Case {
    std::int32_t date;
    const char* text;
  } cases[] = {{940903, "09/03/94"}, {941210, "12/10/94"}, {0, "00/00/00"}, {50101, "01/01/05"}};
  for (const auto& c : cases) EXPECT_EQ(FormatWeekDate(c.date), c.text) << c.date;
}

TEST_F(SettingsScreensTest, HomeFieldAdvantageIsWrittenOnlyWhenChanged) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    int team;
    int want;
    bool written;
  } cases[] = {
      {"choosing the stored 3 again", {kDown, kDown, kDown, kDown, kEnter, kEnter}, 5, 3, false},
      {"choosing 5", {kDown, kDown, kDown, kDown, kEnter, kDown, kDown, kEnter}, 5, 5, true},
      {"Esc without a move", {kDown, kDown, kDown, kDown, kEnter, kEsc}, 5, 3, false},
      {"Esc after a move keeps it", {kDown, kDown, kDown, kDown, kEnter, kDown, kEsc}, 5, 4, true},
      {"Esc in the team list", {kDown, kDown, kDown, kDown, kEsc}, 5, 3, false},
      {"an unlisted value, Esc", {kDown, kDown, kDown, kDown, kDown, kEnter, kEsc}, 6, 12, false},
      {"an unlisted value, Enter on 0",
       {kDown, kDown, kDown, kDown, kDown, kEnter, kEnter},
       6,
       0,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rewriting the season each case keeps one case's write from leaking into the next.
    builder.WriteCurrent();
    // An old stamp shows any write, even one of the same bytes.
    const auto stamp = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    // Each case has a write expectation. Re-choosing the stored 3, or Esc before any move, must
    // not write. A move followed by Esc does write, as 4 after one Down.
    std::filesystem::last_write_time(kCurrentSeasonFile, stamp);
    run.selectedTeam = 0;
    const auto before = console.Cells();
    RunScreen(c.keys, [&] { SetHomeFieldAdvantage(run, tables.names, colors); });
    EXPECT_EQ(run.selectedTeam, c.team);
    EXPECT_EQ(StoredHomeField(c.team), c.want);
    EXPECT_EQ(std::filesystem::last_write_time(kCurrentSeasonFile) != stamp, c.written);
    EXPECT_EQ(console.Cells(), before);
  }
}

TEST_F(SettingsScreensTest, HomeFieldValueListStartsOnTheStoredValue) {
  console.Keys({kDown, kDown, kDown, kDown, kEnter});
  Run([&] { SetHomeFieldAdvantage(run, tables.names, colors); });
  // The team list stays in sight beside the value list.
  EXPECT_EQ(console.Text(8, 6, 14), tables.names.teamNames[5]);
  EXPECT_EQ(console.Attr(8, 6), colors.highlightAttr);
  EXPECT_EQ(console.Char(7, 26), 201);
  // The value list starts with 0 at row 8, below its corner at row 7, so the stored 3 is on row
  // 11.
  EXPECT_EQ(console.Text(11, 28, 1), "3");
  EXPECT_EQ(console.Attr(11, 28), colors.highlightAttr);
}

}  // namespace
}  // namespace gw::test
