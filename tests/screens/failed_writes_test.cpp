// A record the files would not take is told in a box, and the program goes on without it: the
// other files keep every byte, and nothing is left half written.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/exit_program.h"
#include "app/global_keys.h"
#include "app/program.h"
#include "recording_console.h"
#include "screens/home_field.h"
#include "screens/not_saved.h"
#include "screens/picks_screen.h"
#include "screens/reports.h"
#include "season_builder.h"
#include "storage/storage_faults.h"
#include "test_support.h"
#include "tui/screen.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

// Team numbers as the test writes them into the team names below.
constexpr int kVisitor = 1;  // "Air Force"
constexpr int kHome = 2;     // "Hawaii"
// The week of the game, of the open bet and of the current week.
constexpr int kWeek = 5;

GameRecord Game(int week, int visitor, int home, int spreadTenths) {
  // Spreads are in tenths; kNoLine means no line yet.
  return ScheduledGame(week, visitor, home, spreadTenths);
}

using Files = std::map<std::string, std::vector<std::uint8_t>>;

// A snapshot of every file in the working directory by name, used to put the files back before
// each case and to compare them after.
Files DirectoryFiles() {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    files[entry.path().filename().string()] = ReadBytesOf(entry.path());
  return files;
}

std::string RowText(const ScreenCells& screen, int row) {
  return TextOf(screen, row, 1, kScreenCols);
}

// Which screen RunOn runs; kBowlPicks runs the same picks screen with the current week set to the
// bowl week.
enum class Where { kPicks, kBowlPicks, kHomeField, kBetsReport, kEnd };

// Week 5's Air Force at Hawaii with no line yet; the Orange Bowl between Army and Navy and the
// Sun Bowl without teams; one open bet of week 5 and a pick of week 4 already on file.
class FailedWritesTest : public ConsoleTest {
 protected:
  FailedWritesTest() {
    // The screens are recorded, so a box can be found afterwards on a recorded screen.
    BindConsole(rec);
    SeasonBuilder builder;
    builder.teams.names[1] = "Air Force";
    builder.teams.names[2] = "Hawaii";
    builder.teams.names[3] = "Army";
    builder.teams.names[4] = "Navy";
    builder.current.AddGame(Game(kWeek, kVisitor, kHome, kNoLine));
    builder.bowls.names[1] = "Orange";
    builder.bowls.games[1] = Game(0, 3, 4, kNoLine);
    builder.bowls.names[2] = "Sun";
    builder.WriteAll();

    BetRecord bet;
    bet.betWeek = kWeek;
    bet.betType = BetType::kSide;
    bet.betTeam = kHome;
    bet.betOpponent = kVisitor;
    bet.betSide = BetSide::kHome;
    bet.betLineTenths = -30;
    bet.betAmount = 20;
    bet.betVigTenths = 100;
    const auto betBytes = EncodeBet(bet);
    // The bet file starts with this one encoded bet, the pick file with one pick of the previous
    // week.
    WriteBytes(kBetFile, {betBytes.begin(), betBytes.end()});
    PickRecord pick;
    pick.pickWeek = kWeek - 1;
    pick.pickTeam = 3;
    pick.pickOpponent = 4;
    const auto pickBytes = EncodePick(pick);
    WriteBytes(kPickFile, {pickBytes.begin(), pickBytes.end()});

    // The names are read back from the files just written, and the week dates come from the 1994
    // table for weeks 1 to 15.
    program.tables.names = ReadTeamNames();
    for (int w = 1; w <= 15; ++w)
      program.tables.weekDates[static_cast<std::size_t>(w)] =
          k1994WeekDates[static_cast<std::size_t>(w)];
    program.run.currentWeek = kWeek;
    program.run.selectedTeam = kVisitor;
    program.settings.autoVig = true;
    // The settings file is claimed and saved, so the end of the program has a file it may write.
    program.settingsFile.Claim();
    program.settingsFile.Save(program.settings);
    ApplyColorScheme(program.colors, program.settings.colorScheme);
    InstallGlobalKeys(program);
  }

  // Runs the screen on the keys; true when it came back by itself (or, at the end, ended) with
  // every key used.
  bool RunOn(Where where, const std::vector<std::string>& keys) {
    // done is set only when the screen returned by itself; ExitProgram instead ends the program,
    // which makes Run return true, so for kEnd that counts too; both also need every scripted key
    // used.
    rec.Keys(keys);
    bool done = false;
    const bool ended = Run([&] {
      Program& p = program;
      switch (where) {
        case Where::kPicks:
        case Where::kBowlPicks:
          RunPicks(p.run, p.settings, p.tables, p.colors);
          break;
        case Where::kHomeField:
          SetHomeFieldAdvantage(p.run, p.tables.names, p.colors);
          break;
        case Where::kBetsReport:
          ShowReport(ReportKind::kBets, false, p.run, p.tables, p.colors);
          break;
        case Where::kEnd:
          ExitProgram(p);
      }
      done = true;
    });
    return (done || (ended && where == Where::kEnd)) && rec.ScriptDone();
  }

  // The first recorded screen that shows `text` on the row the boxes write on, or -1.
  int ScreenShowing(std::string_view text, int from = 0) const {
    // The boxes write on row 16, so only that row of each recorded screen is searched; the index
    // lets SeenAfter look only at later screens.
    for (std::size_t i = static_cast<std::size_t>(from); i < rec.screens.size(); ++i) {
      if (RowText(rec.screens[i], 16).find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }
  bool SeenAfter(int screen, std::string_view text) const {
    for (std::size_t i = static_cast<std::size_t>(screen) + 1; i < rec.screens.size(); ++i) {
      for (int row = 1; row <= kScreenRows; ++row)
        if (RowText(rec.screens[i], row).find(text) != std::string::npos) return true;
    }
    return false;
  }

  RecordingConsole rec;
  Program program;
};

// The picks of week 5's game: its spread -7, no totals line, confirmed.
std::vector<std::string> Visit(std::vector<std::string> more) {
  std::vector<std::string> keys = {kEnter, "-", "7", kEnter, kEnter, "y"};
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// The question the picks screen asks after a confirmed pick, checked to appear once the box is
// gone.
const std::string kPlaceABet = "Place A Bet?";

TEST_F(FailedWritesTest, EachRecordThatCannotBeWrittenIsToldAndNothingElseIsLost) {
  using enum StorageOperation;
  struct Case {
    const char* what;
    StorageFaultPlan plan;
    Where where;
    std::vector<std::string> keys;  // the key after the box takes it away
    NotSaved told;
    std::vector<std::string> changed;  // the files the rest of the work writes
    std::string after;                 // what the screen asks once the box is gone
  };
  // Keys that answer the bet question and give an amount, then confirm it.
  const std::vector<std::string> betOf50 = {"y", "1", "5", "0", kEnter, "y"};
  auto bet = [&](std::vector<std::string> after) {
    std::vector<std::string> keys = Visit(betOf50);
    keys.insert(keys.end(), after.begin(), after.end());
    return keys;
  };
  // Each case pairs a storage fault with the screen, the keys that reach the failing write and the
  // box it must raise; only the files in changed may differ afterwards.
  const Case cases[] = {
      {"a bet on a full disk, part of it written",
       {kWrite, kBetFile, 1, -1, 10},
       Where::kPicks,
       bet({"x", kEsc, kEsc}),
       NotSaved::kBet,
       {kPickFile, kCurrentSeasonFile},
       kPlaceABet},
      {"a bet written but not pushed to the disk",
       {kSync, kBetFile},
       Where::kPicks,
       bet({"x", kEsc, kEsc}),
       NotSaved::kBet,
       {kPickFile, kCurrentSeasonFile},
       kPlaceABet},
      {"a bet file that cannot be opened",
       {kOpenForWriting, kBetFile},
       Where::kPicks,
       bet({"x", kEsc, kEsc}),
       NotSaved::kBet,
       {kPickFile, kCurrentSeasonFile},
       kPlaceABet},
      {"a pick",
       {kWrite, kPickFile, 1, -1, 7},
       Where::kPicks,
       Visit({"x", "n", kEsc}),
       NotSaved::kPick,
       {kCurrentSeasonFile},
       kPlaceABet},
      {"a pick written but not pushed to the disk",
       {kSync, kPickFile},
       Where::kPicks,
       Visit({"x", "n", kEsc}),
       NotSaved::kPick,
       {kCurrentSeasonFile},
       kPlaceABet},
      {"a spread written but not pushed to the disk: both copies put back",
       {kSync, kCurrentSeasonFile},
       Where::kPicks,
       Visit({"x", "n", kEsc}),
       NotSaved::kSpread,
       {kPickFile},
       kPlaceABet},
      {"a bowl's spread written but not pushed to the disk",
       {kSync, kBowlsFile},
       Where::kBowlPicks,
       Visit({"x", "n", kEsc}),
       NotSaved::kBowlSpread,
       {kPickFile},
       kPlaceABet},
      {"a home-field advantage written but not pushed to the disk",
       {kSync, kCurrentSeasonFile},
       Where::kHomeField,
       {kEnter, kDown, kEnter, "x"},
       NotSaved::kHomeField,
       {},
       ""},
      {"the spread of a season file that may not be written",
       {kOpenForWriting, kCurrentSeasonFile},
       Where::kPicks,
       Visit({"x", "n", kEsc}),
       NotSaved::kSpread,
       {kPickFile},
       kPlaceABet},
      {"the game's second copy: the first is put back",
       {kWrite, kCurrentSeasonFile, 2, 1},
       Where::kPicks,
       Visit({"x", "n", kEsc}),
       NotSaved::kSpread,
       {kPickFile},
       kPlaceABet},
      {"the spread of a bowl",
       {kWrite, kBowlsFile},
       Where::kBowlPicks,
       Visit({"x", "n", kEsc}),
       NotSaved::kBowlSpread,
       {kPickFile},
       kPlaceABet},
      {"the teams of a bowl",
       {kWrite, kBowlsFile},
       Where::kBowlPicks,
       {kDown, kEnter, kEnter, kDown, kEnter, "y", "x", kEsc},
       NotSaved::kBowlTeams,
       {},
       "Sun"},
      {"a home-field advantage in a season file that may not be written",
       {kOpenForWriting, kCurrentSeasonFile},
       Where::kHomeField,
       {kEnter, kDown, kEnter, "x"},
       NotSaved::kHomeField,
       {},
       ""},
      {"a home-field advantage on a failing disk",
       {kWrite, kCurrentSeasonFile},
       Where::kHomeField,
       {kEnter, kDown, kEnter, "x"},
       NotSaved::kHomeField,
       {},
       ""},
      {"a bet's deletion",
       {kWrite, kBetFile},
       Where::kBetsReport,
       {kEnter, "y", "x", kEsc},
       NotSaved::kBetDeletion,
       {},
       ""},
      {"a bet's deletion cut short: the bet keeps its whole record",
       {kWrite, kBetFile, 1, 1, 3},
       Where::kBetsReport,
       {kEnter, "y", "x", kEsc},
       NotSaved::kBetDeletion,
       {},
       ""},
      {"the settings at the end",
       {kWrite, kSettingsFile},
       Where::kEnd,
       {"x"},
       NotSaved::kSettings,
       {},
       ""},
      {"the settings at the end cut short: the old ones are kept whole",
       {kWrite, kSettingsFile, 1, 1, 5},
       Where::kEnd,
       {"x"},
       NotSaved::kSettings,
       {},
       ""},
  };
  // Taken once after the fixture wrote every file, so each case can start from the same bytes.
  const Files start = DirectoryFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every file goes back to its starting bytes, so a case sees none of the writes of the cases
    // before it.
    for (const auto& [name, bytes] : start) WriteBytes(name, bytes);
    program.run.currentWeek = c.where == Where::kBowlPicks ? kBowlWeek : kWeek;
    program.settings.vigTenths = 50;  // a change the end must save
    // Without clearing, ScreenShowing could find a box a previous case raised.
    rec.screens.clear();

    // A copy, because the fault records its failures in the plan that the check below reads.
    StorageFaultPlan plan = c.plan;
    bool wentOn = false;
    {
      // The fault lasts only for the run; it is gone by the time the files are read back.
      const ScopedStorageFault fault(plan);
      wentOn = RunOn(c.where, c.keys);
    }
    EXPECT_TRUE(wentOn) << "the screen did not come back with every key used";
    // A plan never reached would let a case pass without any write failing.
    EXPECT_GT(plan.failed, 0) << "the plan was never reached";

    const int box = ScreenShowing(NotSavedText(c.told));
    ASSERT_GE(box, 0) << "no box said: " << NotSavedText(c.told);
    if (!c.after.empty()) {
      EXPECT_TRUE(SeenAfter(box, c.after)) << c.after;
    }
    if (c.where == Where::kEnd) {
      EXPECT_EQ(rec.EndStatus(), kSettingsNotSavedStatus);
      // The end released the settings file, so it is claimed again for the cases that follow.
      program.settingsFile.Claim();  // the end gave it up
    }

    const Files now = DirectoryFiles();
    for (const auto& [name, bytes] : start) {
      // Files the rest of the work legitimately writes are skipped; every other file must keep
      // every byte.
      if (std::find(c.changed.begin(), c.changed.end(), name) != c.changed.end()) continue;
      EXPECT_TRUE(now.contains(name) && now.at(name) == bytes) << name << " changed";
    }
    // Equal counts mean no file was added by the failed write.
    EXPECT_EQ(now.size(), start.size()) << "a file was made";
  }
}

// Whether the end tells of lost settings depends on the file, on whether a setting changed, and on
// the status the end was asked with: a status of 128 + SIGHUP never raises the box, and is the
// status the program then ends with.
TEST_F(FailedWritesTest, TheEndSaysSettingsWereLostOnlyWhenTheyWereAndSomeoneIsThere) {
  struct Case {
    const char* what;
    bool writable;
    bool changed;  // the run changed a setting
    int asked;     // the status the end was asked with
    bool told;
    int status;
  } cases[] = {
      {"a file that may not be written, settings as they were", false, false, 0, false, 0},
      {"a file that may not be written, a setting changed", false, true, 0, true,
       kSettingsNotSavedStatus},
      {"a write that fails at F10, Y", true, false, 0, true, kSettingsNotSavedStatus},
      {"a write that fails at an end asked by SIGHUP", true, true, 128 + SIGHUP, false,
       128 + SIGHUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is closed and the settings reset, so Load reopens the file under this case's fault.
    program.settingsFile.Close();
    program.settings = Settings{};
    // A writable file fails at its write; an unwritable one fails as soon as it is opened for
    // writing.
    StorageFaultPlan plan{c.writable ? StorageOperation::kWrite : StorageOperation::kOpenForWriting,
                          kSettingsFile};
    const ScopedStorageFault fault(plan);
    program.settingsFile.Load(program.settings);
    // The fault at opening is what makes Load report the file as not writable.
    ASSERT_EQ(program.settingsFile.Writable(), c.writable);
    if (c.changed) program.settings.previousGamesUsed = 6;
    // Whatever the case, the settings file must end with the bytes it had before the end.
    const auto before = ReadBytesOf(kSettingsFile);
    rec.screens.clear();
    if (c.told) rec.Key("x");  // the box waits for it; without the box the end comes at once
    // ExitProgram ends the program, so Run reports that it ended.
    EXPECT_TRUE(Run([&] { ExitProgram(program, c.asked); }));
    EXPECT_TRUE(rec.ScriptDone());
    EXPECT_EQ(rec.EndStatus(), c.status);
    EXPECT_EQ(ScreenShowing(NotSavedText(NotSaved::kSettings)) >= 0, c.told);
    EXPECT_EQ(ReadBytesOf(kSettingsFile), before);
  }
}

}  // namespace
}  // namespace gw::test
