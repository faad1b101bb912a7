/*
 * Tests the import screen. It lists the working directory's .csv files, newest first, or shows the
 * help on importing when there are none. It then shows a summary of what the chosen file would
 * write and asks Y/N; on Y it writes games, team copies and bet and pick settlements and shows an
 * account, and a file with problems gets a scrollable problem list instead. The fixture builds a
 * season with two week-5 games and one open side bet on them, loads the names and help index,
 * installs the global keys and fills the screen. RunUntilDry leaves the screen open to be read,
 * while RunScreen needs the whole script used up.
 */
#include "screens/import_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/global_keys.h"
#include "app/program.h"
#include "season/season_file.h"
#include "season_builder.h"
#include "storage/storage_faults.h"
#include "test_support.h"
#include "tui/screen.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

// Columns are the week, the two team numbers, then points, rushing, passing and giveaways for the
// visitor and then for the home team.
const std::string kHeader =
    "week,visitor,home,visitor_points,visitor_rush,visitor_pass,visitor_giveaways,"
    "home_points,home_rush,home_pass,home_giveaways\n";
// Week 5: team 4 at team 3, team 1 at team 2.
const std::string kWeekFive = kHeader +
                              "5,4,3,17,120,180,2,24,210,95,1\n"
                              "5,2,1,28,90,310,3,31,150,260,0\n";

GameRecord Game(int week, int visitor, int home) {
  // A line of -70 tenths, matching the bet's line, so the 24–17 home win lands exactly on it.
  return ScheduledGame(week, visitor, home, -70);
}

std::string PadTo(std::string text, std::size_t length) {
  // Only lengthens: text already longer than `length` comes back unchanged.
  text.resize(std::max(text.size(), length), ' ');
  return text;
}

// A framed window's rows as text: the double frame around `inner` lines padded to `width`.
std::string Box(const std::vector<std::string>& inner, int width) {
  std::vector<std::string> rows = {"╔" + Repeated("═", width) + "╗"};
  for (const std::string& line : inner) {
    // Each inner line must be no wider than `width` for the padding to be right.
    rows.push_back("║" + line + std::string(static_cast<std::size_t>(width) - line.size(), ' ') +
                   "║");
  }
  rows.push_back("╚" + Repeated("═", width) + "╝");
  std::string text;
  // Joins the rows with newlines and none before the first, the shape AreaText returns.
  for (const std::string& r : rows) text += (text.empty() ? "" : "\n") + r;
  return text;
}

class ImportDataTest : public ConsoleTest {
 protected:
  // Bet 1 backs team 3 at home against team 4 at -7.0, for 100, on week 5.
  ImportDataTest() {
    builder.current.AddGame(Game(5, 4, 3));
    builder.current.AddGame(Game(5, 1, 2));
    builder.WriteAll();
    BetRecord bet;
    bet.betWeek = 5;
    bet.betType = BetType::kSide;
    bet.betTeam = 3;
    bet.betOpponent = 4;
    bet.betSide = BetSide::kHome;
    bet.betLineTenths = -70;
    bet.betAmount = 100;
    EXPECT_TRUE(BetFile::AppendBet(bet));
    tables.names = ReadTeamNames();
    tables.helpIndex = ReadHelpIndex();
    ApplyColorScheme(colors, settings.colorScheme);
    InstallGlobalKeys(program);
    FillScreen();
  }

  // Writes an import file `age` minutes old.
  static void WriteFile(const std::string& name, const std::string& text, int age = 0) {
    WriteString(name, text);
    // Backdates the file's write time so the newest-first order of the list is fixed by `age`, not
    // by the order of writing.
    fs::last_write_time(name, fs::file_time_type::clock::now() - std::chrono::minutes(age));
  }

  // Runs the screen on the keys; the script must be used up exactly.
  void RunScreen(const std::vector<std::string>& keys) {
    console.Keys(keys);
    EXPECT_FALSE(Run([&] { ImportData(settings, run, tables.names, tables.helpIndex, colors); }));
    EXPECT_TRUE(console.ScriptDone());
  }
  // Runs the screen on the keys and leaves it where the script runs dry, for the screen to be read.
  void RunUntilDry(const std::vector<std::string>& keys) {
    console.Keys(keys);
    Run([&] { ImportData(settings, run, tables.names, tables.helpIndex, colors); });
  }

  std::string Screen() const { return console.ScreenUtf8(); }
  bool Shows(const std::string& text) const { return Screen().find(text) != std::string::npos; }
  std::vector<std::uint8_t> SeasonBytes() const { return ReadBytesOf(kCurrentSeasonFile); }
  // The bytes of every file an import may change.
  std::vector<std::vector<std::uint8_t>> DataBytes() const {
    // The season and bet files only; the pick file is not compared here.
    return {ReadBytesOf(kCurrentSeasonFile), ReadBytesOf(kBetFile)};
  }

  SeasonBuilder builder;
  Program program;
  Settings& settings = program.settings;
  RunState& run = program.run;
  ScreenColors& colors = program.colors;
  SeasonTables& tables = program.tables;
};

TEST_F(ImportDataTest, WithoutAnImportFileTheHelpOnImportingShows) {
  WriteFile("notes.txt", "not an import file\n");
  const auto before = console.Cells();
  RunUntilDry({});
  EXPECT_TRUE(Shows("Topic 150 line 3")) << Screen();
  FillScreen();
  RunScreen({kEnter});
  EXPECT_EQ(console.Cells(), before);
}

// By age: WEEK5.CSV (10 min), week4.csv (30), early.csv (60). The upper-case name is listed and
// readme.txt is not. While the list is open the help topic is 150, so F1 shows the importing help.
TEST_F(ImportDataTest, TheListHoldsTheCsvFilesNewestFirstWithHelpOnF1) {
  WriteFile("week4.csv", kWeekFive, 30);
  WriteFile("WEEK5.CSV", kWeekFive, 10);
  WriteFile("early.csv", kWeekFive, 60);
  WriteFile("readme.txt", "x", 0);
  RunUntilDry({});
  EXPECT_EQ(AreaText(console, 3, 30, 7, 45), Lines({"╔══════════════╗",  //
                                                    "║ WEEK5.CSV    ║", "║ week4.csv    ║",
                                                    "║ early.csv    ║", "╚══════════════╝"}));
  EXPECT_EQ(run.helpTopic, 150);
  RunUntilDry({kF1});
  EXPECT_TRUE(Shows("Topic 150 line 3")) << Screen();

  // Esc leaves the list with the screen as it was and nothing written.
  FillScreen();
  const auto cells = console.Cells();
  const auto bytes = DataBytes();
  RunScreen({kEsc});
  EXPECT_EQ(console.Cells(), cells);
  EXPECT_EQ(DataBytes(), bytes);
}

TEST_F(ImportDataTest, TheSummaryAsksAndNWritesNothing) {
  WriteFile("week5.csv", kWeekFive);
  RunUntilDry({kEnter});
  // Team copies count two per game, so 2 games give 4; the one open bet is on these games.
  EXPECT_EQ(AreaText(console, 6, 10, 20, 69),
            Box({"  Import Of week5.csv", "", "  Games:                 2",
                 "  Week:                  5", "  Team copies to write:  4",
                 "  Bets to settle:        1 (1 open)", "  Picks to score:        0 (0 open)",
                 "  Already entered:       0", "", "  Import? (Y/N)", "", "", ""},
                58));
  // n, N and Esc all decline, leaving the screen and both files byte for byte as they were.
  for (const std::string& answer : std::vector<std::string>{"n", "N", kEsc}) {
    SCOPED_TRACE(answer);
    FillScreen();
    const auto cells = console.Cells();
    const auto bytes = DataBytes();
    RunScreen({kEnter, answer});
    EXPECT_EQ(console.Cells(), cells);
    EXPECT_EQ(DataBytes(), bytes);
  }
}

TEST_F(ImportDataTest, YImportsCountingTheGamesAndShowsTheAccount) {
  WriteFile("week5.csv", kWeekFive);
  const int presents = console.Presents();
  RunUntilDry({kEnter, "Y"});
  EXPECT_EQ(
      AreaText(console, 6, 10, 20, 69),
      Box({"  Import Of week5.csv", "", "  Games written:         2", "  Team copies written:   4",
           "  Bets settled:          1", "  Picks scored:          0", "", "", "", "", "", "",
           "  Press Any Key To Continue"},
          58));
  // At least two screen updates happen while writing, so the count moves as each game goes in.
  EXPECT_GE(console.Presents() - presents, 2);  // the count was shown as the games went in
  auto season = SeasonFile::Open(Season::kCurrent);
  EXPECT_EQ(season->ReadGame(3, 1).homePoints, 24);
  EXPECT_EQ(season->ReadGame(4, 1).homePoints, 24);
  // The file names 2 as visitor and 1 as home, but the schedule has 1 at 2, so team 2's 28 points
  // become the home points of the scheduled game.
  EXPECT_EQ(season->ReadGame(1, 1).homePoints, 28);  // given home team first
  // Team 3 won 24–17, a margin of 7, against a line of -7.0, so the bet is a push.
  EXPECT_EQ(BetFile::ReadBet(1).betResult, BetResult::kPush);
  // With the fixture's settings the import file is left in place.
  EXPECT_TRUE(fs::exists("week5.csv"));

  // The whole run puts the screen back.
  FillScreen();
  const auto cells = console.Cells();
  RunScreen({kEnter, "y", kEnter});
  EXPECT_EQ(console.Cells(), cells);
}

TEST_F(ImportDataTest, ABetFileThatMayNotBeWrittenIsToldAndNotCounted) {
  WriteFile("week5.csv", kWeekFive);
  const auto bets = ReadBytesOf(kBetFile);
  StorageFaultPlan readOnly{StorageOperation::kOpenForWriting, kBetFile};
  {
    const ScopedStorageFault fault(readOnly);
    RunUntilDry({kEnter, "Y"});
  }
  EXPECT_EQ(AreaText(console, 6, 10, 20, 69),
            Box({"  Import Of week5.csv", "", "  Games written:         0",
                 "  Team copies written:   1", "  Bets settled:          0",
                 "  Picks scored:          0", "  A write failed; the import stopped at line 2.",
                 "  Line 2: written; not every bet and pick settled",
                 "  Not written: 1 game, line 3", "", "", "", "  Press Any Key To Continue"},
                58));
  EXPECT_EQ(ReadBytesOf(kBetFile), bets);
  EXPECT_EQ(BetFile::ReadBet(1).betResult, BetResult::kOpen);
}

TEST_F(ImportDataTest, AFileWithProblemsShowsThemAllAndWritesNothing) {
  // Giveaways of 1000 lie outside -99 to 999, and each of the 12 "Nobody" rows is one more
  // problem, 13 in all.
  std::string text = kHeader + "5,4,3,17,120,180,2,24,210,95,1000\n";
  for (int i = 0; i < 12; ++i) text += "5,Nobody,1,1,1,1,1,2,2,2,2\n";
  WriteFile("bad.csv", text);
  const auto bytes = DataBytes();
  RunUntilDry({kEnter, kPgDn});
  // The second page: from the eleventh line of the wrapped problems on.
  const std::string nobody =
      "  bad.csv line %, field \"visitor\": \"Nobody\" is neither a team number";
  auto problem = [&](int line, bool wide) {
    std::string text = nobody;
    text.replace(text.find('%'), 1, std::to_string(line));
    return wide ? text : text + " from";
  };
  EXPECT_EQ(
      AreaText(console, 5, 3, 21, 78),
      Box({"  bad.csv: 13 problems; nothing was written.", "", "    1 to 137 nor a team's name",
           problem(8, false), "    1 to 137 nor a team's name", problem(9, false),
           "    1 to 137 nor a team's name", problem(10, true),
           "    from 1 to 137 nor a team's name", problem(11, true),
           "    from 1 to 137 nor a team's name", problem(12, true),
           "    from 1 to 137 nor a team's name", "", "  Up/Down PgUp/PgDn: Scroll     Esc: Close"},
          74));
  EXPECT_EQ(DataBytes(), bytes);

  FillScreen();
  const auto cells = console.Cells();
  RunScreen({kEnter, kEnd, kEsc});
  EXPECT_EQ(console.Cells(), cells);
  EXPECT_EQ(DataBytes(), bytes);
}

TEST_F(ImportDataTest, AFilesNameIsShownEscapedInTheListTheTitleAndTheProblems) {
  // The escape and bell bytes in the names appear as \x1b and \x07 in the list, the summary title
  // and the problem text.
  WriteFile("wk\x1b[31m.csv", kWeekFive, 10);
  WriteFile("bad\x07.csv", kHeader + "5,4,3,17,120,180,2,24,210,95,1000\n", 20);
  RunUntilDry({});
  EXPECT_EQ(AreaText(console, 3, 30, 6, 47), Lines({"╔════════════════╗",  //
                                                    "║ wk\\x1b[31m.csv ║",
                                                    "║ bad\\x07.csv    ║",  //
                                                    "╚════════════════╝"}));

  RunUntilDry({kEnter});
  EXPECT_EQ(AreaText(console, 7, 10, 7, 69), "║" + PadTo("  Import Of wk\\x1b[31m.csv", 58) + "║");

  RunUntilDry({kDown, kEnter});
  EXPECT_EQ(AreaText(console, 6, 3, 9, 78),
            Lines({"║" + PadTo("  bad\\x07.csv: 1 problem; nothing was written.", 74) + "║",
                   "║" + PadTo("", 74) + "║",
                   "║" +
                       PadTo("  bad\\x07.csv line 2, field \"home_giveaways\": \"1000\" is not a "
                             "whole",
                             74) +
                       "║",
                   "║" + PadTo("    number from -99 to 999", 74) + "║"}));
}

// The file is removed only when deleteImportFile is set and the import was carried out; answering
// N or a file with problems keeps it.
TEST_F(ImportDataTest, TheCheckMarkDeletesTheFileOnlyAfterASuccessfulImport) {
  struct Case {
    const char* name;
    bool deleteImportFile;
    std::string text;
    std::vector<std::string> keys;
    bool kept;
  } cases[] = {
      {"check mark on", true, kWeekFive, {kEnter, "y", kEnter}, false},
      {"check mark off", false, kWeekFive, {kEnter, "y", kEnter}, true},
      {"answered N", true, kWeekFive, {kEnter, "N"}, true},
      {"a file with problems", true, kHeader + "5,4,3,1,1,1,1,1,1,1\n", {kEnter, kEsc}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings.deleteImportFile = c.deleteImportFile;
    WriteFile("week5.csv", c.text);
    RunScreen(c.keys);
    EXPECT_EQ(fs::exists("week5.csv"), c.kept);
  }
}

}  // namespace
}  // namespace gw::test
