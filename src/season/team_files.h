// TEAMS.DAT (conference numbers and the 137 team names) and GRD.IDX (the help index).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gw {

constexpr int kTeamNameLength = 14;
constexpr int kOtherTeams = 57;
constexpr const char* kTeamsFile = "TEAMS.DAT";
constexpr const char* kHelpIndexFile = "GRD.IDX";
constexpr const char* kHelpTextFile = "GRD.TXT";

struct TeamNames {
  // Element 0 unused; names are 14 characters as stored, trailing blanks included.
  std::array<std::string, 81> teamNames;
  std::array<std::string, 58> otherTeamNames;
  // The name of team 1-137; blanks for any other number.
  const std::string& Name(int team) const;
};

struct HelpIndexEntry {
  std::int32_t offset = 0;  // byte offset in GRD.TXT
  std::int16_t topic = 0;
};

// The conference names of the turnover table, numbers 1-10 (element 0 unused).
extern const std::array<const char*, 11> kConferenceNames;

TeamNames ReadTeamNames();
// Element t (1-80) is team t's conference number; element 0 unused.
std::array<int, 81> ReadConferences();
std::vector<HelpIndexEntry> ReadHelpIndex();
// The name with its trailing blanks removed.
std::string TrimmedName(const std::string& name);

}  // namespace gw
