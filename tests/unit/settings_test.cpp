/*
 * Checks how the settings are read from and written to CONFIG.DAT, five little-endian two-byte
 * records in a fixed order: color scheme, vigorish in tenths, the automatic-vigorish flag,
 * previous games used and the delete-import flag, with true flags stored as -1. Most settings
 * tests write raw bytes first, then drive a fresh Settings through SettingsFile's Claim, Load,
 * Save and Close and compare either the fields or the bytes left on disk. Short, damaged,
 * read-only, deleted and replaced files are covered. The last test checks how the chosen week and
 * the Last Year's Stats switch affect each other in the run state.
 */
#include "domain/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "domain/run_state.h"
#include "storage/storage_faults.h"
#include "test_support.h"

namespace gw::test {
namespace {

// Only the test that saves into a file Load has just created uses these two members; the other
// tests make their own per case, so nothing carries from one case to the next.
class SettingsTest : public ConsoleTest {
 protected:
  Settings settings;
  SettingsFile file;
};

TEST_F(SettingsTest, RecordsPastTheEndOfAShortFileKeepTheirValues) {
  // The expected fields after loading the bytes. The empty file shows the defaults: scheme 3,
  // vigorish 100 tenths, no automatic vigorish, 11 games and no import deletion.
  struct Case {
    std::vector<std::uint8_t> bytes;
    int scheme, vig;
    bool autoVig;
    int games;
    bool deleteImport;
  } cases[] = {
      {{}, 3, 100, false, 11, false},
      {{5, 0}, 5, 100, false, 11, false},
      {{5, 0, 60, 0, 0xFF}, 5, 60, false, 11, false},  // half a record is not a record
      {{7, 0, 50, 0, 0xFF, 0xFF, 4, 0, 0xFF, 0xFF}, 7, 50, true, 4, true},
      {{2, 0, 90, 0, 0, 0, 6, 0, 0, 0, 9, 9}, 2, 90, false, 6, false},
  };
  // A record is read only when both of its bytes are there. Five bytes give the scheme and the
  // vigorish but leave the lone 0xFF of the flag unread, ten bytes fill all five records, and two
  // bytes past the tenth are ignored.
  for (const auto& c : cases) {
    WriteBytes("CONFIG.DAT", c.bytes);
    Settings s;
    SettingsFile{}.Load(s);
    // The byte count is streamed as the failure message to tell which case failed.
    EXPECT_EQ(s.colorScheme, c.scheme) << c.bytes.size();
    EXPECT_EQ(s.vigTenths, c.vig) << c.bytes.size();
    EXPECT_EQ(s.autoVig, c.autoVig) << c.bytes.size();
    EXPECT_EQ(s.previousGamesUsed, c.games) << c.bytes.size();
    EXPECT_EQ(s.deleteImportFile, c.deleteImport) << c.bytes.size();
  }
}

// A damaged file: each value outside its setting's range gives that setting's default, values in
// range are kept as they are, and what is saved at the end is sound.
TEST_F(SettingsTest, ValuesOutOfRangeFallBackToTheirDefaultsOneByOne) {
  // The cases show the ranges: scheme 1 to 7, vigorish 0 to 100 tenths, games 4 to 11, and flags
  // only 0 or -1. Just below every range reads as 0, -1, -2, 3 and -2, and just above as 8, 101,
  // 1, 12 and 1; each of these is replaced by its own default.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> saved;  // the file after the settings are saved again
  } cases[] = {
      {"ten random bytes",
       {0x52, 0x08, 0x52, 0x53, 0x07, 0x31, 0xD8, 0x45, 0x01, 0x00},
       {3, 0, 100, 0, 0, 0, 11, 0, 0, 0}},
      {"the low end of every range",
       {1, 0, 0, 0, 0xFF, 0xFF, 4, 0, 0xFF, 0xFF},
       {1, 0, 0, 0, 0xFF, 0xFF, 4, 0, 0xFF, 0xFF}},
      {"the high end of every range",
       {7, 0, 100, 0, 0, 0, 11, 0, 0, 0},
       {7, 0, 100, 0, 0, 0, 11, 0, 0, 0}},
      {"just below every range",
       {0, 0, 0xFF, 0xFF, 0xFE, 0xFF, 3, 0, 0xFE, 0xFF},
       {3, 0, 100, 0, 0, 0, 11, 0, 0, 0}},
      {"just above every range",
       {8, 0, 101, 0, 1, 0, 12, 0, 1, 0},
       {3, 0, 100, 0, 0, 0, 11, 0, 0, 0}},
      {"one bad value among good ones",
       {5, 0, 0x18, 0xFC, 0xFF, 0xFF, 6, 0, 0xFF, 0xFF},
       {5, 0, 100, 0, 0xFF, 0xFF, 6, 0, 0xFF, 0xFF}},
      {"a vigorish in range but off the list is kept",
       {2, 0, 75, 0, 0, 0, 9, 0, 0, 0},
       {2, 0, 75, 0, 0, 0, 9, 0, 0, 0}},
      {"a short damaged file: the records past its end stay at their defaults",
       {0x00, 0x80, 60, 0},
       {3, 0, 60, 0, 0, 0, 11, 0, 0, 0}},
  };
  // Saving straight after loading writes back what was kept, so the saved bytes show which values
  // survived. Here Save writes all ten bytes, even when the loaded file was four bytes long.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("CONFIG.DAT", c.bytes);
    Settings s;
    SettingsFile f;
    f.Load(s);
    // ASSERT ends the test on a failed save, since the bytes read after it would mean nothing.
    ASSERT_TRUE(f.Save(s));
    f.Close();
    EXPECT_EQ(ReadBytesOf("CONFIG.DAT"), c.saved);
  }
}

// A user who may read the settings but not write them keeps them, and nothing is written.
TEST_F(SettingsTest, AFileThatCannotBeWrittenIsReadAndLeftAsItIs) {
  // 0xFF 0xFF in the third record is -1, so autoVig loads as true, which the expected answer shows
  // as auto.
  const std::vector<std::uint8_t> bytes = {5, 0, 60, 0, 0xFF, 0xFF, 6, 0, 0, 0};
  WriteBytes("CONFIG.DAT", bytes);
  // Only read permission is left for everyone, so the unprivileged child can load the file but
  // cannot open it for writing.
  std::filesystem::permissions("CONFIG.DAT", std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::group_read |
                                                 std::filesystem::perms::others_read);
  const std::string answer = InUnprivilegedChild([] {
    Settings s;
    SettingsFile f;
    // Claim reports read-only rather than failing, and Load still reads every value.
    const bool readOnly = f.Claim() == SettingsClaim::kReadOnly;
    f.Load(s);
    const bool writable = f.Writable();
    // The scheme is changed before saving, to show that Save returns false and writes nothing
    // while the change to 2 stays in s.
    s.colorScheme = 2;
    const bool saved = f.Save(s);
    return std::string(readOnly ? "read-only" : "claimed") + (writable ? " writable" : "") +
           (saved ? " saved" : "") + " scheme " + std::to_string(s.colorScheme) + " vig " +
           std::to_string(s.vigTenths) + (s.autoVig ? " auto" : "") + " games " +
           std::to_string(s.previousGamesUsed);
  });
  EXPECT_EQ(answer, "read-only scheme 2 vig 60 auto games 6");
  EXPECT_EQ(ReadBytesOf("CONFIG.DAT"), bytes);
}

// Load on a missing file creates it empty and keeps the defaults. Save then writes all five
// records, with both true flags as 0xFF 0xFF.
TEST_F(SettingsTest, SaveWritesTheFiveRecordsWithFlagsAsMinusOne) {
  file.Load(settings);
  ASSERT_TRUE(std::filesystem::exists("CONFIG.DAT"));  // created empty
  EXPECT_EQ(std::filesystem::file_size("CONFIG.DAT"), 0u);
  settings.colorScheme = 6;
  settings.vigTenths = 70;
  settings.autoVig = true;
  settings.previousGamesUsed = 5;
  settings.deleteImportFile = true;
  ASSERT_TRUE(file.Save(settings));
  EXPECT_EQ(ReadBytesOf("CONFIG.DAT"),
            (std::vector<std::uint8_t>{6, 0, 70, 0, 0xFF, 0xFF, 5, 0, 0xFF, 0xFF}));
}

// CONFIG.DAT may be deleted or replaced while the program runs; the settings still reach the file
// the next run reads, and a file that cannot be had at the end is told as not saved.
TEST_F(SettingsTest, TheSettingsGoToTheFileThatBearsTheNameAtTheEnd) {
  // saved is before with only the scheme changed to 7, the one field the test alters; other is
  // what a replacing file holds.
  const std::vector<std::uint8_t> before = {5, 0, 60, 0, 0, 0, 6, 0, 0, 0};
  const std::vector<std::uint8_t> other = {2, 0, 90, 0, 0, 0, 9, 0, 0, 0};
  const std::vector<std::uint8_t> saved = {7, 0, 60, 0, 0, 0, 6, 0, 0, 0};
  enum class Then { kLeft, kDeleted, kMadeAgainEmpty, kReplaced };
  struct Case {
    const char* what;
    Then then;
    bool writesRefused;  // from then on, no file can be opened for writing
    bool saves;
    std::optional<std::vector<std::uint8_t>> after;  // CONFIG.DAT at the end; none: no such file
  } cases[] = {
      {"left where it was", Then::kLeft, false, true, saved},
      {"deleted", Then::kDeleted, false, true, saved},
      {"deleted and made again, empty", Then::kMadeAgainEmpty, false, true, saved},
      {"replaced by a file of other settings", Then::kReplaced, false, true, saved},
      {"deleted, and none can be made", Then::kDeleted, true, false, std::nullopt},
      {"replaced by a file that may not be written", Then::kReplaced, true, false, other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("CONFIG.DAT", before);
    Settings s;
    SettingsFile f;
    // The claim must succeed on the writable file before the file is changed behind its back.
    ASSERT_EQ(f.Claim(), SettingsClaim::kClaimed);
    f.Load(s);
    s.colorScheme = 7;
    switch (c.then) {
      case Then::kLeft:
        break;
      case Then::kDeleted:
        std::filesystem::remove("CONFIG.DAT");
        break;
      case Then::kMadeAgainEmpty:
        std::filesystem::remove("CONFIG.DAT");
        WriteBytes("CONFIG.DAT", {});
        break;
      case Then::kReplaced:
        // Writing under another name and renaming puts a new file under CONFIG.DAT, so the file
        // that was loaded no longer bears the name.
        WriteBytes("CONFIG.NEW", other);
        std::filesystem::rename("CONFIG.NEW", "CONFIG.DAT");
        break;
    }
    StorageFaultPlan plan{StorageOperation::kOpenForWriting, kSettingsFile};
    std::optional<ScopedStorageFault> refused;
    if (c.writesRefused) refused.emplace(plan);
    EXPECT_EQ(f.Save(s), c.saves);
    // The claim outlives a failed save; only Holds follows Save's result.
    EXPECT_TRUE(f.Claimed());
    EXPECT_EQ(f.Holds(s), c.saves);  // a settings file that did not take them has lost them
    // The fault is lifted before Close, yet the expected files show that Close writes nothing: the
    // replacing file keeps its other settings and a deleted file is not made again.
    refused.reset();
    f.Close();
    if (c.after) {
      EXPECT_EQ(ReadBytesOf("CONFIG.DAT"), *c.after);
    } else {
      EXPECT_FALSE(std::filesystem::exists("CONFIG.DAT"));
    }
  }
}

// What the week chosen and the Last Year's Stats switch change in the run.
TEST(RunStateTest, WeekChangesAndTheLastYearsStatsSwitch) {
  // SettleWeekChange is a move from previousWeek to week; ToggleLastYearStats flips the switch for
  // the week already set. Before and after hold lastYearStats and weekDataComplete.
  struct Case {
    const char* what;
    int previousWeek, week;
    bool lastYearBefore, completeBefore;
    bool toggle;
    bool lastYear, complete;
  } cases[] = {
      {"a new early week switches last year on", 5, 2, false, true, false, true, false},
      {"a new late week leaves it", 5, 6, false, true, false, false, false},
      {"the same week keeps the week's completeness", 5, 5, false, true, false, false, true},
      {"the same early week still switches it on", 3, 3, false, false, false, true, false},
      {"week 3 cannot switch it off", 3, 3, true, false, true, true, false},
      {"week 4 switches it off", 4, 4, true, false, true, false, false},
      {"week 16 switches it on", 16, 16, false, false, true, true, false},
  };
  // In these cases a move to a new week clears weekDataComplete, turns the switch on for week 2
  // and leaves it for week 6, and staying on week 5 keeps completeness. The toggle cannot turn the
  // switch off in week 3 but can in week 4, and turns it on in week 16.
  for (const auto& c : cases) {
    RunState run;
    run.currentWeek = c.week;
    run.lastYearStats = c.lastYearBefore;
    run.weekDataComplete = c.completeBefore;
    if (c.toggle) {
      ToggleLastYearStats(run);
    } else {
      SettleWeekChange(run, c.previousWeek);
    }
    EXPECT_EQ(run.lastYearStats, c.lastYear) << c.what;
    EXPECT_EQ(run.weekDataComplete, c.complete) << c.what;
  }
  // At start-up the switch depends on the week alone: on for week 6, off for week 7.
  EXPECT_TRUE(LastYearStatsAtStart(6));
  EXPECT_FALSE(LastYearStatsAtStart(7));
}

}  // namespace
}  // namespace gw::test
