#include "domain/settings.h"

namespace gw {

std::array<std::int16_t, kSettingsRecords> EncodeSettings(const Settings& s) {
  return {static_cast<std::int16_t>(s.colorScheme), static_cast<std::int16_t>(s.vigTenths),
          static_cast<std::int16_t>(s.autoVig ? -1 : 0),
          static_cast<std::int16_t>(s.previousGamesUsed),
          static_cast<std::int16_t>(s.deleteImportFile ? -1 : 0)};
}

void DecodeSettingsRecord(Settings& s, int record, std::int16_t value) {
  switch (record) {
    case 1:
      s.colorScheme = value;
      break;
    case 2:
      s.vigTenths = value;
      break;
    case 3:
      s.autoVig = value != 0;
      break;
    case 4:
      s.previousGamesUsed = value;
      break;
    case 5:
      s.deleteImportFile = value != 0;
      break;
    default:
      break;
  }
}

SettingsClaim SettingsFile::Claim() {
  if (file_) return SettingsClaim::kClaimed;
  auto file = RecordFile::Open(kSettingsFile, FileAccess::kReadWriteCreate);
  if (!file) return SettingsClaim::kUnavailable;
  if (!file->TryLockExclusive()) return SettingsClaim::kInUse;
  file_ = std::move(file);
  return SettingsClaim::kClaimed;
}

void SettingsFile::Load(Settings& settings) {
  if (!file_) Claim();
  if (!file_ || file_->Size() == 0) return;
  for (int record = 1; record <= kSettingsRecords; ++record) {
    std::array<std::uint8_t, kSettingsRecordBytes> bytes{};
    // A short file leaves the records past its end at their present values.
    if (file_->ReadRecord(record, bytes)) DecodeSettingsRecord(settings, record, GetI16(bytes, 0));
  }
}

bool SettingsFile::Save(const Settings& settings) {
  if (!file_) return false;
  std::array<std::uint8_t, kSettingsRecords * kSettingsRecordBytes> bytes{};
  const auto records = EncodeSettings(settings);
  for (std::size_t i = 0; i < records.size(); ++i) {
    PutI16(bytes, i * kSettingsRecordBytes, records[i]);
  }
  const bool written = file_->WriteRecord(1, bytes);
  return file_->Sync() && written;
}

}  // namespace gw
