/*
 * Reads the team file and the help index into memory. Each reader opens its own file. When the
 * file cannot be opened, the result is blank names, zero conferences or no help entries, so
 * callers never see an error. Names are found by 14-byte record number and conferences by 2-byte
 * record number within the same file.
 */
#include "season/team_files.h"

#include <algorithm>
#include <span>

#include "storage/record_file.h"

namespace gw {

namespace {
// Team 1's name is record 13, at byte 168, just past the conference numbers.
constexpr int kFirstNameRecord = 12;       // 14-byte record of team t (1-80) is t + 12
// Team 81 (k=1) is record 93, right after team 80's record 92.
constexpr int kFirstOtherNameRecord = 92;  // 14-byte record of team 80 + k is k + 92
constexpr int kHelpEntryBytes = 6;
const std::string kBlankName(kTeamNameLength, ' ');
}  // namespace

const std::array<const char*, 11> kConferenceNames = {"",
                                                      "Atlantic Coast",
                                                      "Big East",
                                                      "Big Eight",
                                                      "Big Ten",
                                                      "Independents",
                                                      "Pacific Ten",
                                                      "SouthEastern East",
                                                      "SouthEastern West",
                                                      "SouthWest",
                                                      "Western Athletic"};

// Returns a reference into this object, or to a shared blank name, so the TeamNames must outlive
// it.
const std::string& TeamNames::Name(int team) const {
  if (team >= 1 && team <= 80) return teamNames[static_cast<std::size_t>(team)];
  if (team >= 81 && team <= 137) return otherTeamNames[static_cast<std::size_t>(team - 80)];
  return kBlankName;
}

TeamNames ReadTeamNames() {
  TeamNames names;
  names.teamNames.fill(kBlankName);
  names.otherTeamNames.fill(kBlankName);
  auto file = RecordFile::Open(kTeamsFile, FileAccess::kReadOnly);
  if (!file) return names;
  // A name cut off by the end of the file is padded with blanks, as every name is.
  const std::int64_t size = file->Size();
  // present is how many of the record's 14 bytes lie inside the file, clamped to 0-14. Example: a
  // 2080-byte file and record 149 (team 137, starting at 2072) give 8.
  auto read = [&](int record) {
    const auto bytes = file->ReadRecord(record, kTeamNameLength);
    const std::int64_t present = std::clamp<std::int64_t>(
        size - static_cast<std::int64_t>(record - 1) * kTeamNameLength, 0, kTeamNameLength);
    return GetText(std::span(bytes).first(static_cast<std::size_t>(present)), 0, kTeamNameLength);
  };
  for (int t = 1; t <= 80; ++t)
    names.teamNames[static_cast<std::size_t>(t)] = read(t + kFirstNameRecord);
  for (int k = 1; k <= kOtherTeams; ++k) {
    names.otherTeamNames[static_cast<std::size_t>(k)] = read(k + kFirstOtherNameRecord);
  }
  return names;
}

std::array<int, 81> ReadConferences() {
  std::array<int, 81> conferences{};
  auto file = RecordFile::Open(kTeamsFile, FileAccess::kReadOnly);
  if (!file) return conferences;
  // Conference t is 2-byte record t, at byte 2(t-1). The value is not checked against 1-10.
  for (int t = 1; t <= 80; ++t) {
    conferences[static_cast<std::size_t>(t)] = GetI16(file->ReadRecord(t, 2), 0);
  }
  return conferences;
}

std::vector<HelpIndexEntry> ReadHelpIndex() {
  std::vector<HelpIndexEntry> entries;
  auto file = RecordFile::Open(kHelpIndexFile, FileAccess::kReadOnly);
  if (!file) return entries;
  const std::int64_t count = file->RecordCount(kHelpEntryBytes);
  entries.reserve(static_cast<std::size_t>(count));
  // Each 6-byte record gives a 32-bit text offset followed by a 16-bit topic number.
  for (std::int64_t n = 1; n <= count; ++n) {
    const auto bytes = file->ReadRecord(n, kHelpEntryBytes);
    entries.push_back({GetI32(bytes, 0), GetI16(bytes, 4)});
  }
  return entries;
}

// Only trailing blanks are removed. An all-blank or empty name gives the empty string.
std::string TrimmedName(const std::string& name) {
  const auto end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

}  // namespace gw
