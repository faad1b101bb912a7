#include "app/startup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "app/exit_program.h"
#include "app/program.h"
#include "season/season_file.h"
#include "season_builder.h"
#include "storage/data_directory_lock.h"
#include "storage/storage_faults.h"
#include "test_support.h"
#include "tui/screen.h"

namespace gw::test {
namespace {

class StartupTest : public ConsoleTest {
 protected:
  // True when start-up ended the program.
  bool Start(const std::string& tail = "") {
    return Run([&] { welcome = RunStartup(program, tail); });
  }
  bool Exit() {
    return Run([&] { ExitProgram(program); });
  }
  // A new run: the settings file claimed by the last one is given up with its records, and the
  // next start draws over its welcome.
  void Restart() {
    welcome.title.Forget();
    welcome.window.Forget();
    program = Program{};
  }

  SeasonBuilder data;
  Program program;
  Welcome welcome;
};

// --- the start-up errors

struct ErrorCase {
  const char* name;
  std::vector<std::string> missing;
  bool writeProtected;
  CalendarDate today;
  std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class StartupErrorTest : public StartupTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(StartupErrorTest, OneErrorLineInABoxAndNothingWritten) {
  const ErrorCase& c = GetParam();
  data.WriteAll();
  for (const auto& name : c.missing) std::filesystem::remove(name);
  // A directory holding the scratch file's name makes the disk unwritable, even for root.
  if (c.writeProtected) std::filesystem::create_directory("LIKE-WOW.MAN");
  console.SetToday(c.today);

  ASSERT_TRUE(Start());
  EXPECT_NE(console.EndStatus(), 0);
  EXPECT_EQ(program.startupError, c.message);
  const std::string line = "ERROR:  " + c.message;
  std::string interior = " " + line;
  interior.resize(54, ' ');
  EXPECT_EQ(AreaText(console, 16, 12, 18, 67), Lines({"╔" + Repeated("═", 54) + "╗",  //
                                                      "║" + interior + "║",           //
                                                      "╚" + Repeated("═", 54) + "╝"}));
  EXPECT_EQ(console.Attr(17, 14), 0x70);
  EXPECT_EQ(console.Attr(16, 12), 0x70);
  EXPECT_EQ(console.Attr(17, 68), kShadowAttr);
  EXPECT_EQ(CursorRow(), 24);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_FALSE(std::filesystem::exists("CONFIG.DAT"));
  EXPECT_FALSE(std::filesystem::is_regular_file("LIKE-WOW.MAN"));
}

const std::string kProtected = "Disk Is Write Protected.  Please Correct ...";
const std::string kDate = "Please Correct DOS System Date & Restart GRD";
std::string Missing(const std::string& name) {
  return "File < " + name + " > Is Not Found On Disk!";
}

INSTANTIATE_TEST_SUITE_P(
    Order, StartupErrorTest,
    ::testing::Values(ErrorCase{"TheFirstMissingFileIsNamed",
                                {"SCHED94C.DAT", "TEAMS.DAT"},
                                false,
                                {1994, 9, 1},
                                Missing("SCHED94C.DAT")},
                      ErrorCase{"AMissingFileOutranksTheDisk",
                                {"BOWLS94.DAT"},
                                true,
                                {1994, 9, 1},
                                Missing("BOWLS94.DAT")},
                      ErrorCase{"FilesAreCheckedInTheirOrder",
                                {"TEAMS.DAT", "GRD-OPN.DAT", "GRD.IDX"},
                                false,
                                {1994, 9, 1},
                                Missing("GRD.IDX")},
                      ErrorCase{"AMissingFileOutranksTheDate",
                                {"GRD1993.DAT"},
                                false,
                                {1994, 6, 14},
                                Missing("GRD1993.DAT")},
                      ErrorCase{"WriteProtected", {}, true, {1994, 9, 1}, kProtected},
                      // The date is looked at only on a writable disk.
                      ErrorCase{"WriteProtectedBeforeTheDate", {}, true, {1994, 6, 14}, kProtected},
                      ErrorCase{"TheDayBeforeTheSeason", {}, false, {1994, 6, 14}, kDate},
                      ErrorCase{"TheYearBefore", {}, false, {1993, 12, 31}, kDate},
                      ErrorCase{"TheCenturyBefore", {}, false, {1950, 1, 1}, kDate}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST_F(StartupTest, TheDateCheckAroundTheStartOfTheSeasonAndAfterTheCentury) {
  data.WriteAll();
  struct Case {
    CalendarDate today;
    bool starts;
  } cases[] = {
      {{1994, 6, 14}, false}, {{1994, 6, 15}, true},  {{1999, 12, 31}, true},
      {{2000, 1, 1}, true},   {{2026, 12, 12}, true}, {{2049, 12, 31}, true},
  };
  for (const auto& c : cases) {
    Restart();
    console.SetToday(c.today);
    EXPECT_EQ(Start(), !c.starts) << c.today.year << "-" << c.today.month << "-" << c.today.day;
  }
}

TEST_F(StartupTest, CurrentWeekAndLastYearsStatistics) {
  data.WriteAll();
  struct Case {
    CalendarDate today;
    int week;
    bool lastYear;
  } cases[] = {
      {{1994, 6, 15}, 1, true},    {{1994, 9, 3}, 1, true},     {{1994, 10, 8}, 6, true},
      {{1994, 10, 9}, 7, false},   {{1994, 10, 15}, 7, false},  {{1994, 12, 10}, 15, false},
      {{1994, 12, 11}, 16, false}, {{2026, 12, 12}, 16, false},
  };
  for (const auto& c : cases) {
    Restart();
    console.SetToday(c.today);
    ASSERT_FALSE(Start());
    EXPECT_EQ(program.run.currentWeek, c.week)
        << c.today.year << "-" << c.today.month << "-" << c.today.day;
    EXPECT_EQ(program.run.lastYearStats, c.lastYear) << c.week;
    EXPECT_EQ(program.tables.weekDates[0],
              (c.today.year % 100) * 10000 + c.today.month * 100 + c.today.day);
  }
}

// --- what start-up leaves on the screen and in the state

TEST_F(StartupTest, OpeningScreenTitleAndWelcome) {
  data.WriteAll();
  ASSERT_FALSE(Start());
  // The opening image's characters stay under the painted desktop and status row.
  EXPECT_EQ(console.Text(21, 29, 8), "GRIDWISE");
  EXPECT_EQ(console.Attr(21, 29), 0x27);
  EXPECT_EQ(console.Attr(6, 1), 0x27);
  EXPECT_EQ(console.Attr(23, 80), 0x27);
  EXPECT_EQ(console.Attr(25, 1), 0x30);
  EXPECT_EQ(console.Attr(24, 1), 0x17);  // rows outside the desktop keep the image's colours
  // The title box is exactly as wide inside as the title.
  EXPECT_EQ(AreaText(console, 2, 29, 4, 50), Lines({"╔════════════════════╗",  //
                                                    "║ Gridwise (tm) 1994 ║",  //
                                                    "╚════════════════════╝"}));
  EXPECT_EQ(console.Attr(3, 30), 0x30);
  // The welcome window.
  const std::string blank = "║" + std::string(54, ' ') + "║";
  EXPECT_EQ(AreaText(console, 7, 13, 15, 68),
            Lines({"╔" + Repeated("═", 54) + "╗", blank, blank, blank, blank, blank,
                   "║  We Hope You Enjoy Using Gridwise!                   ║",
                   "║           ♦  Press Any Key To Continue  ♦            ║",
                   "╚" + Repeated("═", 54) + "╝"}));
  EXPECT_EQ(console.Attr(14, 25), 0x30);
  EXPECT_EQ(console.Attr(8, 69), kShadowAttr);
  // The pointer: shown at the top-left cell with both colours inverted.
  EXPECT_TRUE(MousePresent());
  EXPECT_TRUE(console.Mouse().PointerShown());
  EXPECT_EQ(console.Mouse().PointerRow(), 1);
  EXPECT_EQ(console.Mouse().PointerCol(), 1);
  EXPECT_EQ(console.Mouse().PointerAttribute(0x1E), 0x61);
  // A terminal without colours is told which attributes the menus' parts have in the scheme in
  // force: text, unavailable entries, the highlight, the bar and its selected title.
  EXPECT_EQ(console.Roles(), (AttributeRoles{0x30, 0x37, 0x1F, 0x30, 0x0B}));
}

TEST_F(StartupTest, TablesLoadedForTheWholeRun) {
  data.teams.names[137] = "Last Opponent";
  data.current.AddGame({.week = 1, .visitor = 3, .home = 4});
  data.WriteAll();
  WriteBytes("GRD.IDX", std::vector<std::uint8_t>(605, 0));
  ASSERT_FALSE(Start());
  EXPECT_EQ(program.tables.names.Name(1), "Team 1        ");
  EXPECT_EQ(program.tables.names.Name(137), "Last Opponent ");
  for (int w = 1; w <= 15; ++w)
    EXPECT_EQ(program.tables.weekDates[static_cast<std::size_t>(w)],
              k1994WeekDates[static_cast<std::size_t>(w)]);
  EXPECT_EQ(program.tables.weekDates[16], 0);
  EXPECT_EQ(program.tables.teamIndex[1], 1);
  EXPECT_EQ(program.tables.teamIndex[4], 2);  // teams 3 and 4 each hold the game
  EXPECT_EQ(program.tables.teamIndex[81], 3);
  EXPECT_EQ(program.tables.helpIndex.size(), 100u);  // the last 5 bytes make no entry
  EXPECT_EQ(program.run.helpTopic, 10);
}

TEST_F(StartupTest, MonochromeScreenAndTheSwitches) {
  data.WriteAll();
  WriteBytes("CONFIG.DAT", {5, 0, 100, 0, 0, 0, 11, 0, 0, 0});
  struct Case {
    bool colorTerminal;
    const char* tail;
    bool colorDisplay;
    int scheme;
  } cases[] = {
      {true, "", true, 5},        {false, "", false, 5},
      {true, "/b", false, 5},     {true, "gridwise/B", false, 5},
      {true, "/m", true, 1},      {true, "x/mono", true, 1},
      {true, " /B /M", false, 1},
  };
  for (const auto& c : cases) {
    Restart();
    console.SetColor(c.colorTerminal);
    ASSERT_FALSE(Start(c.tail));
    EXPECT_EQ(program.colorDisplay, c.colorDisplay) << c.tail;
    EXPECT_EQ(program.settings.colorScheme, c.scheme) << c.tail;
    EXPECT_EQ(ColorTerminal(), c.colorTerminal);
    EXPECT_EQ(program.colors.desktopAttr, c.scheme == 1 ? 0x07 : 0x57) << c.tail;
  }
}

TEST_F(StartupTest, MonochromeSwitchOverridesTheSavedSchemeAndIsSaved) {
  data.WriteAll();
  WriteBytes("CONFIG.DAT", {5, 0, 100, 0, 0, 0, 11, 0, 0, 0});
  ASSERT_FALSE(Start("/M"));
  EXPECT_EQ(program.settings.colorScheme, 1);
  EXPECT_EQ(program.colors.barAttr, 0x70);
  EXPECT_EQ(console.Attr(25, 1), 0x70);
  ASSERT_TRUE(Exit());
  EXPECT_EQ(ReadBytesOf("CONFIG.DAT"),
            (std::vector<std::uint8_t>{1, 0, 100, 0, 0, 0, 11, 0, 0, 0}));
}

TEST_F(StartupTest, FirstRunCreatesTheSettingsFileAndExitFillsIt) {
  data.WriteAll();
  ASSERT_FALSE(Start());
  ASSERT_TRUE(std::filesystem::exists("CONFIG.DAT"));
  EXPECT_EQ(std::filesystem::file_size("CONFIG.DAT"), 0u);
  EXPECT_EQ(program.settings.colorScheme, 3);
  ASSERT_TRUE(Exit());
  EXPECT_EQ(console.EndStatus(), 0);
  EXPECT_EQ(ReadBytesOf("CONFIG.DAT"),
            (std::vector<std::uint8_t>{3, 0, 100, 0, 0, 0, 11, 0, 0, 0}));
}

// The settings of a run reach the CONFIG.DAT the next run reads, whatever became of the one
// opened at the start; when none can be had, the end says so and its status tells it.
TEST_F(StartupTest, TheEndSavesTheSettingsInTheFileNowBearingTheName) {
  struct Case {
    const char* what;
    bool madeAgainEmpty;  // by someone else after it was deleted
    bool writesRefused;   // no file can be opened for writing at the end
    int status;
  } cases[] = {
      {"deleted", false, false, 0},
      {"deleted and made again, empty", true, false, 0},
      {"deleted, and none can be made", false, true, kSettingsNotSavedStatus},
  };
  data.WriteAll();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("CONFIG.DAT", {5, 0, 100, 0, 0, 0, 11, 0, 0, 0});
    Restart();
    ASSERT_FALSE(Start());
    program.settings.vigTenths = 60;
    std::filesystem::remove("CONFIG.DAT");
    if (c.madeAgainEmpty) WriteBytes("CONFIG.DAT", {});
    StorageFaultPlan plan{StorageOperation::kOpenForWriting, kSettingsFile};
    std::optional<ScopedStorageFault> refused;
    if (c.writesRefused) {
      refused.emplace(plan);
      console.Key("x");  // the box saying the settings were not saved waits for it
    }
    ASSERT_TRUE(Exit());
    EXPECT_EQ(console.EndStatus(), c.status);
    if (c.status == 0) {
      EXPECT_EQ(ReadBytesOf("CONFIG.DAT"),
                (std::vector<std::uint8_t>{5, 0, 60, 0, 0, 0, 11, 0, 0, 0}));
    } else {
      EXPECT_FALSE(std::filesystem::exists("CONFIG.DAT"));
    }
  }
}

// A damaged settings file never leaves the screen in colours of no scheme.
TEST_F(StartupTest, ASchemeOutsideTheTableGivesTheDefaultScheme) {
  data.WriteAll();
  WriteBytes("CONFIG.DAT", {12, 0});
  ASSERT_FALSE(Start());
  EXPECT_EQ(program.settings.colorScheme, 3);
  EXPECT_EQ(program.colors.desktopAttr, 0x27);
  EXPECT_EQ(program.colors.frameAttr, 0x31);
  EXPECT_EQ(program.settings.vigTenths, 100);  // past the end of the short file
}

// Whoever holds the data directory is named in the error box, and the run stops before it
// reads or writes anything there; once the holder has gone, the program starts.
TEST_F(StartupTest, ADirectoryHeldElsewhereIsRefusedNamingItsHolder) {
  struct Case {
    const char* what;
    std::optional<DirectoryHolder> holder;  // none: a holder that does not say what it is
    bool firstRun;                          // no CONFIG.DAT yet
    std::string message;
  } cases[] = {
      {"a second copy of the program", DirectoryHolder::kProgram, false,
       "Gridwise Is Already Running In This Directory"},
      {"an import of the data tool", DirectoryHolder::kImport, false,
       "A Data Import Is Running In This Directory"},
      {"a build of the data tool into a new directory", DirectoryHolder::kBuild, true,
       "A Season Build Is Running In This Directory"},
      {"another program", std::nullopt, false, "This Directory Is In Use By Another Program"},
  };
  data.WriteAll();
  const std::vector<std::uint8_t> settings = {4, 0, 60, 0, 0xFF, 0xFF, 8, 0, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.firstRun) {
      std::filesystem::remove("CONFIG.DAT");
    } else {
      WriteBytes("CONFIG.DAT", settings);
    }
    Restart();
    {
      DataDirectoryLock first;
      const int unnamed = c.holder ? -1 : ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (c.holder) {
        ASSERT_EQ(first.Claim(".", *c.holder).status, DirectoryLockStatus::kClaimed);
      } else {
        ASSERT_EQ(::flock(unnamed, LOCK_EX | LOCK_NB), 0);
      }
      ASSERT_TRUE(Start());
      if (unnamed >= 0) ::close(unnamed);
      EXPECT_NE(console.EndStatus(), 0);
      EXPECT_EQ(program.startupError, c.message);
      EXPECT_EQ(console.Text(17, 14, static_cast<int>(8 + c.message.size())),
                "ERROR:  " + c.message);
      EXPECT_EQ(console.Char(17, 67), 186);  // the line fits the box
      if (c.firstRun) {
        EXPECT_FALSE(std::filesystem::exists("CONFIG.DAT"));
      } else {
        EXPECT_EQ(ReadBytesOf("CONFIG.DAT"), settings);
      }
    }
    Restart();
    EXPECT_FALSE(Start());  // once the holder has gone
    EXPECT_EQ(program.settings.colorScheme, c.firstRun ? 3 : 4);
  }
}

// --- damaged files: start-up goes on with blanks and zeros

TEST_F(StartupTest, DamagedDataFilesStartWithBlanksAndZeros) {
  struct Case {
    const char* file;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"SCHED94C.DAT", {}},
      {"SCHED94C.DAT", std::vector<std::uint8_t>(100, '9')},
      {"TEAMS.DAT", {}},
      {"TEAMS.DAT", std::vector<std::uint8_t>(175, 'A')},
      {"GRD.IDX", {1, 2, 3}},
      {"GRD-OPN.DAT", {}},
      {"GRD-OPN.DAT", std::vector<std::uint8_t>(70000, 0x41)},
      {"CONFIG.DAT", {0xFF}},
  };
  for (const auto& c : cases) {
    Restart();
    std::filesystem::remove("CONFIG.DAT");
    data.WriteAll();
    WriteBytes(c.file, c.bytes);
    ASSERT_FALSE(Start()) << c.file;
    EXPECT_EQ(console.Text(3, 30, 20), " Gridwise (tm) 1994 ") << c.file;
    EXPECT_GE(program.run.currentWeek, 1);
    EXPECT_LE(program.run.currentWeek, 16);
    EXPECT_EQ(program.tables.names.Name(137).size(), 14u);
    ASSERT_TRUE(Exit()) << c.file;
  }
  // An empty season file: no dates (so the bowl season), no index, blank names past the file.
  Restart();
  WriteBytes("SCHED94C.DAT", {});
  WriteBytes("TEAMS.DAT", std::vector<std::uint8_t>(175, 'A'));
  ASSERT_FALSE(Start());
  EXPECT_EQ(program.run.currentWeek, 16);
  EXPECT_EQ(program.tables.teamIndex[81], 0);
  EXPECT_EQ(program.tables.names.Name(1), std::string(7, 'A') + std::string(7, ' '));
  EXPECT_EQ(program.tables.names.Name(2), std::string(14, ' '));
}

TEST_F(StartupTest, GamesWithWildIndexOrTeamNumbersReadAsBlanks) {
  GameRecord wild{3, 500, 21, 100, 200, 1, 5, 14, 90, 150, 2, -35};
  data.current.AddGame(wild);  // stored in team 5's block only
  data.WriteAll();
  auto bytes = ReadBytesOf("SCHED94C.DAT");
  PutI16(bytes, 2 * 6, 32000);  // team 6's block runs far past the end of the file
  WriteBytes("SCHED94C.DAT", bytes);
  ASSERT_FALSE(Start());
  auto season = SeasonFile::Open(Season::kCurrent);
  ASSERT_TRUE(season);
  const GameFromSide seen = SeenFrom(season->ReadGame(5, 1), 5);
  EXPECT_EQ(seen.opponent, 500);
  EXPECT_EQ(program.tables.names.Name(seen.opponent), std::string(14, ' '));
  EXPECT_EQ(program.tables.names.Name(0), std::string(14, ' '));
  EXPECT_EQ(program.tables.names.Name(-7), std::string(14, ' '));
  EXPECT_EQ(season->ReadGame(6, 3), GameRecord{});
  EXPECT_EQ(season->ReadGame(7, 1), GameRecord{});
}

}  // namespace
}  // namespace gw::test
