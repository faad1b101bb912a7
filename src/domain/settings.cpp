/*
 * Maps the five settings to and from their signed 16-bit records and keeps CONFIG.DAT open for the
 * run. Claim opens the file (read-write, else read-only), and Load decodes each record it can
 * read. Save writes all five records at once as a 10-byte block from the start, reopening the file
 * when the name now points elsewhere. When the write or sync fails, Save puts the old bytes back.
 */
#include "domain/settings.h"

namespace gw {

// Flags range from -1 to 0, so any other value in a flag record reads as its default, no.
const std::array<SettingsRecordRange, kSettingsRecords> kSettingsRecordRanges = {{
    {"colour scheme", 1, 7, kDefaultColorScheme},
    {"vigorish", 0, 100, 100},
    {"automatic vigorish", -1, 0, 0},
    {"previous games used", 4, 11, 11},
    {"delete import file", -1, 0, 0},
}};

std::array<std::int16_t, kSettingsRecords> EncodeSettings(const Settings& s) {
  return {static_cast<std::int16_t>(s.colorScheme), static_cast<std::int16_t>(s.vigTenths),
          static_cast<std::int16_t>(s.autoVig ? -1 : 0),
          static_cast<std::int16_t>(s.previousGamesUsed),
          static_cast<std::int16_t>(s.deleteImportFile ? -1 : 0)};
}

bool SettingsRecordInRange(int record, std::int16_t value) {
  if (record < 1 || record > kSettingsRecords) return false;
  const SettingsRecordRange& range = kSettingsRecordRanges[static_cast<std::size_t>(record - 1)];
  return value >= range.low && value <= range.high;
}

void DecodeSettingsRecord(Settings& s, int record, std::int16_t value) {
  if (record < 1 || record > kSettingsRecords) return;
  // A vigorish of 150 lies outside 0-100 and becomes 100, the default.
  const int v = SettingsRecordInRange(record, value)
                    ? value
                    : kSettingsRecordRanges[static_cast<std::size_t>(record - 1)].defaultValue;
  switch (record) {
    case 1:
      s.colorScheme = v;
      break;
    case 2:
      s.vigTenths = v;
      break;
    case 3:
      s.autoVig = v != 0;
      break;
    case 4:
      s.previousGamesUsed = v;
      break;
    case 5:
      s.deleteImportFile = v != 0;
      break;
    default:
      break;
  }
}

void SettingsFile::Open() {
  writable_ = true;
  file_ = RecordFile::Open(kSettingsFile, FileAccess::kReadWriteCreate);
  // Creating or writing was refused: fall back to reading.
  if (!file_) {
    // Settings the user may not change are still the user's: read them.
    file_ = RecordFile::Open(kSettingsFile, FileAccess::kReadOnly);
    writable_ = false;
  }
}

SettingsClaim SettingsFile::Claim() {
  if (!claimed_) {
    Open();
    // A claim that opened nothing stays unclaimed, so the next Claim or Load tries again.
    claimed_ = file_.has_value();
  }
  if (!file_) return SettingsClaim::kUnavailable;
  return writable_ ? SettingsClaim::kClaimed : SettingsClaim::kReadOnly;
}

void SettingsFile::Close() {
  file_.reset();
  writable_ = false;
  claimed_ = false;
}

void SettingsFile::Load(Settings& settings) {
  if (!claimed_) Claim();
  // An empty file, as a first claim creates it, leaves every setting as it was.
  if (!file_ || file_->Size() == 0) return;
  for (int record = 1; record <= kSettingsRecords; ++record) {
    std::array<std::uint8_t, kSettingsRecordBytes> bytes{};
    // A short file leaves the records past its end at their present values.
    if (file_->ReadRecord(record, bytes)) DecodeSettingsRecord(settings, record, GetI16(bytes, 0));
  }
}

namespace {

std::array<std::uint8_t, kSettingsRecords * kSettingsRecordBytes> SettingsBytes(
    const Settings& settings) {
  std::array<std::uint8_t, kSettingsRecords * kSettingsRecordBytes> bytes{};
  const auto records = EncodeSettings(settings);
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Record i sits at byte 2i, in file order.
    PutI16(bytes, i * kSettingsRecordBytes, records[i]);
  }
  return bytes;
}

}  // namespace

bool SettingsFile::Save(const Settings& settings) {
  if (!claimed_) return false;
  // The settings belong in the file the next run will read, not in one that was deleted or put
  // aside while this run went on.
  if (!file_ || !file_->IsNamed(kSettingsFile)) Open();
  if (!Writable()) return false;
  const auto bytes = SettingsBytes(settings);
  const std::int64_t sizeBefore = file_->Size();
  // The bytes the write will cover, kept to be put back; a file shorter than 10 bytes also gets
  // its old size back through Truncate.
  std::array<std::uint8_t, bytes.size()> before{};
  file_->ReadAt(0, before);
  if (file_->WriteRecord(1, bytes) && file_->Sync()) return true;
  // Settings told as not saved keep the values they had, not a mixture.
  file_->WriteRecord(1, before);
  // For a file created empty this run, sizeBefore is 0, so the file is empty again.
  file_->Truncate(sizeBefore);
  return false;
}

bool SettingsFile::Holds(const Settings& settings) const {
  if (!file_) return false;
  const auto wanted = SettingsBytes(settings);
  std::array<std::uint8_t, kSettingsRecords * kSettingsRecordBytes> held{};
  // Compares the raw bytes, so a record holding an out-of-range value never matches, even though
  // it decodes to the same setting.
  return file_->ReadAt(0, held) && held == wanted;
}

}  // namespace gw
