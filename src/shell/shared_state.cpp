/*
 * Keeps the colour-scheme table and the attribute setup, and moves the five settings between
 * SharedState and CONFIG.DAT. ClaimSettingsFile opens and locks the file once; LoadSettings and
 * SaveSettings work only through that open file. SettingsRecords and SetSettingsRecord define the
 * record order 1-5, one for writing and one for reading.
 */
#include "shell/shared_state.h"

namespace gw {

namespace {

// Each record is one signed 16-bit value.
constexpr int kSettingsRecordBytes = 2;

// The settings in their record order, as 16-bit file values (flags are -1 yes, 0 no).
std::array<std::int16_t, 5> SettingsRecords(const SharedState& s) {
  // The order here must match the record numbers in SetSettingsRecord. The flags become -1 or 0.
  return {static_cast<std::int16_t>(s.colorScheme), static_cast<std::int16_t>(s.vigTenths),
          static_cast<std::int16_t>(s.autoVig ? -1 : 0),
          static_cast<std::int16_t>(s.previousGamesUsed),
          static_cast<std::int16_t>(s.deleteImportFile ? -1 : 0)};
}

// Any nonzero flag value reads as yes. Record numbers outside 1-5 change nothing.
void SetSettingsRecord(SharedState& s, int record, std::int16_t value) {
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

}  // namespace

const std::array<ColorScheme, kColorSchemes + 1> kColorSchemeTable = {{
    {"", 0, 0, 0, 0, 0, 0, 0},
    {"Monochrome", 0x70, 0x70, 0x70, 0x70, 0x0F, 0x0F, 0x07},
    {"Reverse Monochrome", 0x0F, 0x0F, 0x0F, 0x0F, 0x70, 0x70, 0x70},
    {"Navy / Azure", 0x30, 0x31, 0x30, 0x37, 0x1F, 0x40, 0x27},
    {"White / Navy", 0x1F, 0x1F, 0x1F, 0x18, 0x79, 0x47, 0x30},
    {"Gray / Red", 0x48, 0x48, 0x48, 0x43, 0x0C, 0x5E, 0x57},
    {"Purple / White", 0x75, 0x75, 0x75, 0x78, 0x5F, 0x5E, 0x27},
    {"Yellow / Green", 0x2E, 0x2E, 0x2E, 0x27, 0x0A, 0x25, 0x70},
}};

// The colour values match neither scheme row entirely, so this setup counts as a scheme of its
// own.
void SetStartupAttributes(ScreenColors& c, bool colorDisplay) {
  if (colorDisplay) {
    c.barAttr = 0x30;
    c.frameAttr = 0x31;
    c.textAttr = 0x30;
    c.disabledAttr = 0x34;
    c.highlightAttr = 0x1F;
    c.alertAttr = 0x40;
    c.desktopAttr = 0x1E;
  } else {
    c.barAttr = 0x70;
    c.frameAttr = 0x70;
    c.textAttr = 0x70;
    c.disabledAttr = 0x70;
    c.highlightAttr = 0x0F;
    c.alertAttr = 0x50;
    c.desktopAttr = 0x07;
  }
}

void ApplyColorScheme(ScreenColors& c, int colorScheme) {
  // Scheme 0 (the empty row) and numbers past 7 are refused here, so a bad value from the file
  // never indexes the table.
  if (colorScheme < 1 || colorScheme > kColorSchemes) return;
  const ColorScheme& s = kColorSchemeTable[static_cast<std::size_t>(colorScheme)];
  c.barAttr = s.barAttr;
  c.frameAttr = s.frameAttr;
  c.textAttr = s.textAttr;
  c.disabledAttr = s.disabledAttr;
  c.highlightAttr = s.highlightAttr;
  c.alertAttr = s.alertAttr;
  c.desktopAttr = s.desktopAttr;
}

void ApplyColorScheme(SharedState& state) {
  ApplyColorScheme(state.screenColors, state.colorScheme);
}

SettingsClaim ClaimSettingsFile(SharedState& state) {
  // A file already held is not opened a second time.
  if (state.configFile) return SettingsClaim::kClaimed;
  auto file = RecordFile::Open(kSettingsFile, FileAccess::kReadWriteCreate);
  if (!file) return SettingsClaim::kUnavailable;
  // The lock is taken without waiting. On failure the local handle goes away, configFile stays
  // empty, and SaveSettings later returns false.
  if (!file->TryLockExclusive()) return SettingsClaim::kInUse;
  state.configFile = std::move(file);
  return SettingsClaim::kClaimed;
}

void LoadSettings(SharedState& state) {
  if (!state.configFile) ClaimSettingsFile(state);
  // With no file, or an empty one, every setting keeps its default.
  if (!state.configFile || state.configFile->Size() == 0) return;
  for (int record = 1; record <= 5; ++record) {
    std::array<std::uint8_t, kSettingsRecordBytes> bytes{};
    // A short file leaves the records past its end at their present values.
    if (state.configFile->ReadRecord(record, bytes)) {
      // The file's values are stored unchecked; ApplyColorScheme ignores a scheme outside 1-7.
      SetSettingsRecord(state, record, GetI16(bytes, 0));
    }
  }
}

bool SaveSettings(SharedState& state) {
  if (!state.configFile) return false;
  // All five records are packed into one 10-byte buffer and written in a single call starting at
  // record 1.
  std::array<std::uint8_t, 5 * kSettingsRecordBytes> bytes{};
  const auto records = SettingsRecords(state);
  for (std::size_t i = 0; i < records.size(); ++i)
    PutI16(bytes, i * kSettingsRecordBytes, records[i]);
  const bool written = state.configFile->WriteRecord(1, bytes);
  // Sync comes first in the expression, so it runs even after a failed write; the result is true
  // only when both succeed.
  return state.configFile->Sync() && written;
}

}  // namespace gw
