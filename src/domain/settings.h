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
  kClaimed,      // open for this run
  kReadOnly,     // open but not writable: read, never saved
  kUnavailable,  // could not be opened or created: the run goes on without saving settings
};

// CONFIG.DAT, open from start-up to exit. The data directory's lock, not this file, keeps a second
// copy of the program and the data tool out; the file itself may be deleted or replaced while the
// program runs, so the settings go at the end to the file that then bears its name.
class SettingsFile {
 public:
  // Opens the file, creating it empty when missing (once). A file that cannot be written but can
  // be read is opened for reading.
  SettingsClaim Claim();
  // True from a claim that found or made the file until Close.
  bool Claimed() const { return claimed_; }
  // True when the settings can be saved: the file is open for writing.
  bool Writable() const { return file_.has_value() && writable_; }
  // Claims the file when that has not been done, then reads the records the file wholly holds;
  // the rest (all of them when the file is empty) keep their values.
  void Load(Settings& settings);
  // Writes the five records into the file that bears the name now: the one claimed or, when that
  // one was deleted or replaced since, the one at the name, opened (or created) as a claim opens
  // it. False when the claim found no file, the file is open only for reading, or the write
  // failed.
  bool Save(const Settings& settings);
  // True when the open file already holds exactly these settings, so a save that failed lost
  // nothing (a file the user may not write, whose settings were never changed).
  bool Holds(const Settings& settings) const;
  // Closes the file.
  void Close();

 private:
  // Opens the file at the name, writable when it may be.
  void Open();

  std::optional<RecordFile> file_;
  bool writable_ = false;
  bool claimed_ = false;
};

}  // namespace gw
