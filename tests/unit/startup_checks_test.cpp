/*
 * Unit tests for the start-up helpers. They cover reading switches from the command tail, turning
 * two-digit dates into full ones, choosing the current week from the week-date table, and setting
 * screen colours from a scheme number. They also check for files and a writable disk. Each case
 * table is walked in a loop, and every failure is tagged with its input. The EnvironmentTest cases
 * create files in the working directory and expect it to hold nothing else.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/startup.h"
#include "domain/run_state.h"
#include "season/season_file.h"
#include "season_builder.h"
#include "test_support.h"
#include "tui/colors.h"

namespace gw::test {
namespace {

// A switch is a slash followed directly by B or M, in either case. So "FOO/BAR" sets monochrome
// through "/B", and "x/mono" sets the scheme flag. A space after the slash ("/ b") or a dash in
// place of the slash does not count.
TEST(CommandSwitchesTest, FoundAnywhereInEitherCase) {
  struct Case {
    const char* tail;
    bool monochrome, monochromeScheme;
  } cases[] = {
      {"", false, false},       {"/B", true, false},     {"/b", true, false},
      {"/m", false, true},      {"  /M /b", true, true}, {"/B/M", true, true},
      {"FOO/BAR", true, false}, {"x/mono", false, true}, {"/ b", false, false},
      {"b/ m/", false, false},  {"-B -M", false, false}, {"anything", false, false},
  };
  for (const auto& c : cases) {
    const CommandSwitches s = ReadCommandSwitches(c.tail);
    EXPECT_EQ(s.monochrome, c.monochrome) << c.tail;
    EXPECT_EQ(s.monochromeScheme, c.monochromeScheme) << c.tail;
  }
}

// Years 50 to 99 become 19xx and 00 to 49 become 20xx. So 500101 gives 19500101, 491231 gives
// 20491231, and 101, read as 000101, gives 20000101. Zero and negative inputs give 0.
TEST(FullDateTest, TwoDigitYearsAcrossTheCentury) {
  struct Case {
    std::int32_t yymmdd, full;
  } cases[] = {
      {940615, 19940615}, {991231, 19991231}, {101, 20000101}, {261212, 20261212},
      {491231, 20491231}, {500101, 19500101}, {0, 0},          {-5, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(FullDate(c.yymmdd), c.full) << c.yymmdd;
  // 0 sorts below the earliest full date, 19500101.
  EXPECT_LT(FullDate(0), FullDate(500101));  // a blank date lies before every date
}

// Slot 0 holds today and slots 1 to 15 hold the week dates. A week whose date equals today still
// counts: 940903 gives week 1, 940904 gives week 2. Dates are compared as full dates, so 101 (the
// year 2000) and 261212 fall after every 1994 week and give 16.
TEST(ComputeCurrentWeekTest, FirstWeekOnOrAfterToday) {
  // Slots past week 15 stay zero, so they are blank.
  std::array<std::int32_t, kBowlWeek + 1> dates{};
  for (int w = 1; w <= 15; ++w)
    dates[static_cast<std::size_t>(w)] = k1994WeekDates[static_cast<std::size_t>(w)];
  struct Case {
    std::int32_t today;
    int week;
  } cases[] = {
      {940601, 1},  {940903, 1},  {940904, 2},  {941008, 6}, {941015, 7},
      {941210, 15}, {941211, 16}, {261212, 16}, {101, 16},
  };
  for (const auto& c : cases) {
    dates[0] = c.today;
    EXPECT_EQ(ComputeCurrentWeek(dates), c.week) << c.today;
  }
  // 941005 would fall in week 6 (941008). With that week blank, the next date is week 7 (941015).
  dates[6] = 0;  // a blank date is passed over
  dates[0] = 941005;
  EXPECT_EQ(ComputeCurrentWeek(dates), 7);
}

TEST(ColorSchemeTest, SchemesSetAllSevenAttributesAndOthersLeaveThem) {
  struct Case {
    int scheme;
    int bar, frame, text, disabled, highlight, alert, desktop;
  } cases[] = {
      {1, 0x70, 0x70, 0x70, 0x70, 0x0F, 0x0F, 0x07},
      {2, 0x0F, 0x0F, 0x0F, 0x0F, 0x70, 0x70, 0x70},
      {3, 0x30, 0x31, 0x30, 0x37, 0x1F, 0x40, 0x27},
      {4, 0x1F, 0x1F, 0x1F, 0x18, 0x79, 0x47, 0x30},
      {5, 0x48, 0x48, 0x48, 0x43, 0x0C, 0x5E, 0x57},
      {6, 0x75, 0x75, 0x75, 0x78, 0x5F, 0x5E, 0x27},
      {7, 0x2E, 0x2E, 0x2E, 0x27, 0x0A, 0x25, 0x70},
      // Outside 1-7: the monochrome start-up attributes stay.
      {0, 0x70, 0x70, 0x70, 0x70, 0x0F, 0x50, 0x07},
      {8, 0x70, 0x70, 0x70, 0x70, 0x0F, 0x50, 0x07},
  };
  for (const auto& c : cases) {
    ScreenColors colors;
    // Every case starts from the same start-up attributes, so a scheme outside 1 to 7 shows
    // exactly what it leaves alone.
    SetStartupAttributes(colors, false);
    ApplyColorScheme(colors, c.scheme);
    EXPECT_EQ(colors.barAttr, c.bar) << c.scheme;
    EXPECT_EQ(colors.frameAttr, c.frame) << c.scheme;
    EXPECT_EQ(colors.textAttr, c.text) << c.scheme;
    EXPECT_EQ(colors.disabledAttr, c.disabled) << c.scheme;
    EXPECT_EQ(colors.highlightAttr, c.highlight) << c.scheme;
    EXPECT_EQ(colors.alertAttr, c.alert) << c.scheme;
    EXPECT_EQ(colors.desktopAttr, c.desktop) << c.scheme;
  }
  // The table is indexed by scheme number, so entry 5 names scheme 5.
  EXPECT_STREQ(kColorSchemeTable[5].listText, "Gray / Red");
}

class EnvironmentTest : public ConsoleTest {};

// Names match regardless of case in both directions. Directories never count, even under a
// data-file-like name, and an empty name is not found.
TEST_F(EnvironmentTest, FileExistsFindsRegularFilesOnly) {
  WriteString("SCHED94C.DAT", "x");
  WriteString("teams.dat", "x");
  std::filesystem::create_directory("GRD.IDX");
  std::filesystem::create_directory("sub");
  struct Case {
    std::string name;
    bool exists;
  } cases[] = {
      {"SCHED94C.DAT", true},
      {"sched94c.dat", true},
      {"TEAMS.DAT", true},
      {"GRD.IDX", false},
      {"sub", false},
      {"BOWLS94.DAT", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FileExists(c.name), c.exists) << c.name;
}

// The probe creates and then removes LIKE-WOW.MAN. A directory of that name blocks the probe,
// which then reports false and leaves the directory in place.
TEST_F(EnvironmentTest, DiskWritableLeavesNoScratchFile) {
  EXPECT_TRUE(DiskWritable());
  EXPECT_FALSE(std::filesystem::exists("LIKE-WOW.MAN"));
  // Nothing can be created under a name a directory already holds, whoever runs the test.
  std::filesystem::create_directory("LIKE-WOW.MAN");
  EXPECT_FALSE(DiskWritable());
  EXPECT_TRUE(std::filesystem::is_directory("LIKE-WOW.MAN"));
}

TEST_F(EnvironmentTest, DiskWritableKeepsAUsersFileOfTheScratchName) {
  WriteString("LIKE-WOW.MAN", "the user's notes");
  EXPECT_TRUE(DiskWritable());
  // 16 is the length of "the user's notes", so the file's contents are untouched.
  EXPECT_EQ(ReadBytesOf("LIKE-WOW.MAN").size(), 16u);
  std::size_t entries = 0;
  // Counts every entry in the working directory; only the user's file may remain.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(".")) ++entries;
  EXPECT_EQ(entries, 1u);  // no other scratch file is left behind
}

}  // namespace
}  // namespace gw::test
