// The user's settings, which survive from one run to the next in CONFIG.DAT: five signed 16-bit
// records (colour scheme, vigorish, automatic vigorish, previous games used, delete import
// file), 10 bytes, no header. Flags are -1 for yes and 0 for no in the file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "storage/record_file.h"

namespace gw {

constexpr const char* kSettingsFile = "CONFIG.DAT";
constexpr int kSettingsRecords = 5;
constexpr int kSettingsRecordBytes = 2;
constexpr int kDefaultColorScheme = 3;

struct Settings {
  int colorScheme = kDefaultColorScheme;  // 1-7
  int vigTenths = 100;                    // tenths of a percent: 100 = 10 %
  bool autoVig = false;
  int previousGamesUsed = 11;  // 4-11
  bool deleteImportFile = false;
};

// What one record of the file may hold (flags: -1 yes, 0 no) and what stands for it otherwise.
struct SettingsRecordRange {
  const char* name;
  int low, high;
  int defaultValue;
};
// Records 1-5 in file order.
extern const std::array<SettingsRecordRange, kSettingsRecords> kSettingsRecordRanges;

// The records in file order, as their 16-bit file values.
std::array<std::int16_t, kSettingsRecords> EncodeSettings(const Settings& settings);
// Whether record `record` (1-5) may hold the file value.
bool SettingsRecordInRange(int record, std::int16_t value);
// Takes record `record` (1-5) from its file value; a value outside the record's range (a damaged
// file) gives the setting's default instead, so the screens never see a setting they cannot
// show. Any other record number changes nothing.
void DecodeSettingsRecord(Settings& settings, int record, std::int16_t value);

enum class SettingsClaim {
  kClaimed,      // open and locked for this run
  kInUse,        // another copy of the program holds it
  kReadOnly,     // open and locked but not writable: read, never saved
  kUnavailable,  // could not be opened or created: the run goes on without saving settings
};

// CONFIG.DAT, open and locked from start-up to exit, so that a second copy of the program in the
// same directory cannot save over this one's settings and bets.
class SettingsFile {
 public:
  // Opens the file, creating it empty when missing, and takes its lock (once). A file that
  // cannot be written but can be read is opened for reading.
  SettingsClaim Claim();
  bool Claimed() const { return file_.has_value(); }
  // True when the settings can be saved: the file is claimed and open for writing.
  bool Writable() const { return file_.has_value() && writable_; }
  // Claims the file when that has not been done, then reads the records the file wholly holds;
  // the rest (all of them when the file is empty) keep their values.
  void Load(Settings& settings);
  // Writes the five records into the open file; false when there is none, it is open only for
  // reading, or the write failed.
  bool Save(const Settings& settings);
  // True when the open file already holds exactly these settings, so a save that failed lost
  // nothing (a file the user may not write, whose settings were never changed).
  bool Holds(const Settings& settings) const;
  // Closes the file and gives up its lock.
  void Close() { file_.reset(); }

 private:
  std::optional<RecordFile> file_;
  bool writable_ = false;
};

// Whether a program holds the lock of CONFIG.DAT in the current directory, for tools that only
// read; a directory without the file has nobody working in it. Creates nothing.
bool SettingsFileInUse();

}  // namespace gw
