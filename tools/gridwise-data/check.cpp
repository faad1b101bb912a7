#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "commands.h"
#include "domain/settings.h"
#include "season/screen_image.h"
#include "season/season_file.h"
#include "season/season_writer.h"
#include "season/team_files.h"
#include "sources.h"
#include "storage/data_files.h"
#include "storage/record_file.h"
#include "wagers/wager_files.h"

namespace gw::data {

namespace {

constexpr std::int64_t kTeamsBytes = 2086;
constexpr int kHelpEntryBytes = 6;

class Report {
 public:
  void Add(const std::string& file, const std::string& message) {
    problems.push_back(file + ": " + message);
  }
  std::vector<std::string> problems;
};

std::string N(std::int64_t value) {
  return std::to_string(value);
}

std::int64_t SizeOf(const char* name) {
  auto file = RecordFile::Open(name, FileAccess::kReadOnly);
  return file ? file->Size() : -1;
}

bool IsTeam(int team) {
  return team >= 1 && team <= kAllTeams;
}

std::string GameText(int team, int n, const GameRecord& g) {
  return "team " + N(team) + ", game " + N(n) + " (week " + N(g.week) + ", " + N(g.visitor) +
         " at " + N(g.home) + ")";
}

// The index, the file length, and every game of every block.
void CheckSeason(Season season, Report& report) {
  const bool current = season == Season::kCurrent;
  const char* name = current ? kCurrentSeasonFile : kPriorSeasonFile;
  const std::int64_t headerRecords = GameRecordBase(LayoutOf(season));
  const std::int64_t size = SizeOf(name);
  auto file = SeasonFile::Open(season);
  if (!file || size < 0) return;  // reported as missing
  if (size < headerRecords * kGameRecordBytes) {
    report.Add(name, N(size) + " bytes, shorter than its " + N(headerRecords * kGameRecordBytes) +
                         "-byte header");
    return;
  }

  const auto& idx = file->ReadTeamIndex();
  bool ascending = idx[1] == 1;
  if (idx[1] != 1) report.Add(name, "the team index starts at " + N(idx[1]) + ", not 1");
  for (int t = 1; t <= kDatabaseTeams; ++t) {
    if (idx[static_cast<std::size_t>(t + 1)] < idx[static_cast<std::size_t>(t)]) {
      report.Add(name, "the team index falls from " + N(idx[static_cast<std::size_t>(t)]) +
                           " (team " + N(t) + ") to " + N(idx[static_cast<std::size_t>(t + 1)]) +
                           " (team " + N(t + 1) + ")");
      ascending = false;
    }
  }
  const std::int64_t expected = (idx[81] - 1 + headerRecords) * kGameRecordBytes;
  const bool lengthOk = size == expected;
  if (ascending && !lengthOk) {
    report.Add(name, N(size) + " bytes, but its index holds " + N(idx[81] - 1) +
                         " games, which take " + N(expected) + " bytes");
  }
  if (!ascending) return;  // the blocks cannot be told apart

  // Every block read once: the games wholly inside the file, and the first game of each week.
  const std::int64_t wholeRecords = size / kGameRecordBytes;
  std::array<std::vector<GameRecord>, 81> blocks;
  std::map<std::pair<int, int>, GameRecord> firstOfWeek;
  for (int t = 1; t <= kDatabaseTeams; ++t) {
    auto& block = blocks[static_cast<std::size_t>(t)];
    for (int n = 1; n <= file->GameCount(t) && file->GameRecordNumber(t, n) <= wholeRecords; ++n) {
      block.push_back(file->ReadGame(t, n));
      firstOfWeek.emplace(std::pair{t, static_cast<int>(block.back().week)}, block.back());
    }
  }
  auto gameOfWeek = [&](int team, int week) -> std::optional<GameRecord> {
    const auto found = firstOfWeek.find({team, week});
    if (found == firstOfWeek.end()) return std::nullopt;
    return found->second;
  };

  for (int t = 1; t <= kDatabaseTeams; ++t) {
    int lastWeek = 0;
    const auto& block = blocks[static_cast<std::size_t>(t)];
    for (int n = 1; n <= static_cast<int>(block.size()); ++n) {
      const GameRecord& g = block[static_cast<std::size_t>(n - 1)];
      const std::string where = GameText(t, n, g);
      if (g.week < 1 || g.week > kWeeks) {
        report.Add(name, where + ": week " + N(g.week) + " is not 1-15");
      } else if (g.week == lastWeek) {
        report.Add(name, where + ": a second game in week " + N(g.week));
      } else if (g.week < lastWeek) {
        report.Add(name, where + ": week " + N(g.week) + " stands after week " + N(lastWeek));
      }
      lastWeek = std::max<int>(lastWeek, g.week);
      bool teamsOk = true;
      for (int side : {static_cast<int>(g.visitor), static_cast<int>(g.home)}) {
        if (!IsTeam(side)) {
          report.Add(name, where + ": team number " + N(side) + " is not 1-137");
          teamsOk = false;
        }
      }
      if (teamsOk && g.visitor != t && g.home != t) {
        report.Add(name, where + ": the game in team " + N(t) + "'s block does not involve it");
        teamsOk = false;
      }
      if (teamsOk && g.visitor == g.home) {
        report.Add(name, where + ": the team plays itself");
        teamsOk = false;
      }
      const int other = g.visitor + g.home - t;
      // With the index and the length at odds, blocks have lost or gained games at their ends:
      // their copies cannot be compared.
      if (!teamsOk || other > kDatabaseTeams || !lengthOk) continue;

      // The other database team keeps its own copy of the game, in the same week, same way round.
      const auto copy = gameOfWeek(other, g.week);
      const bool copyOfThisGame = copy && (copy->visitor == t || copy->home == t);
      if (copyOfThisGame) {
        if ((copy->visitor != g.visitor || copy->home != g.home) && t < other) {
          report.Add(name, where + ": team " + N(other) + "'s copy has it the other way round (" +
                               N(copy->visitor) + " at " + N(copy->home) + ")");
        }
        continue;
      }
      // Not in that week: a copy in another week means the two disagree on the week.
      std::optional<int> otherWeek;
      for (const GameRecord& o : blocks[static_cast<std::size_t>(other)]) {
        if ((o.visitor == t || o.home == t) && o.visitor != o.home) {
          const auto mine = gameOfWeek(t, o.week);
          if (!mine || (mine->visitor != other && mine->home != other)) otherWeek = o.week;
        }
      }
      if (!otherWeek) {
        report.Add(name, where + ": team " + N(other) + "'s block has no copy of the game");
      } else if (t < other) {
        report.Add(name, where + ": team " + N(other) + "'s copy is in week " + N(*otherWeek));
      }
    }
  }

  // Week dates: six digits or blank.
  const std::int64_t dateOffset = LayoutOf(season).weekDateOffset;
  auto raw = RecordFile::Open(name, FileAccess::kReadOnly);
  for (int w = 1; raw && w <= kWeeks; ++w) {
    std::array<std::uint8_t, kWeekDateBytes> bytes{};
    raw->ReadAt(dateOffset + kWeekDateBytes * (w - 1), bytes);
    const std::string text(bytes.begin(), bytes.end());
    if (text != "      " && text.find_first_not_of("0123456789") != std::string::npos) {
      report.Add(name, "the date of week " + N(w) + " is neither six digits YYMMDD nor blank");
    }
  }
  for (int t = 1; current && t <= kDatabaseTeams; ++t) {
    const int advantage = file->ReadHomeFieldAdvantage(t);
    if (advantage < 0 || advantage > 9) {
      report.Add(name, "team " + N(t) + "'s home-field advantage " + N(advantage) + " is not 0-9");
    }
  }
}

void CheckTeams(Report& report) {
  const std::int64_t size = SizeOf(kTeamsFile);
  if (size < 0) return;
  if (size != kTeamsBytes)
    report.Add(kTeamsFile, N(size) + " bytes; the file has " + N(kTeamsBytes));
  const auto conferences = ReadConferences();
  for (int t = 1; t <= kDatabaseTeams; ++t) {
    const int c = conferences[static_cast<std::size_t>(t)];
    if (c < 1 || c > 10)
      report.Add(kTeamsFile, "team " + N(t) + "'s conference " + N(c) + " is not 1-10");
  }
}

void CheckBowls(Report& report) {
  const std::int64_t size = SizeOf(kBowlsFile);
  if (size < 0) return;
  if (size != kBowlsFileBytes)
    report.Add(kBowlsFile, N(size) + " bytes; the file has " + N(kBowlsFileBytes));
  std::set<int> playing;
  for (int b = 1; b <= kBowls; ++b) {
    const GameRecord g = BowlFile::ReadBowlGame(b);
    if (g.visitor == 0 && g.home == 0) continue;
    for (int side : {static_cast<int>(g.visitor), static_cast<int>(g.home)}) {
      if (!IsTeam(side)) {
        report.Add(kBowlsFile, "bowl " + N(b) + ": team number " + N(side) + " is not 1-137");
      } else if (!playing.insert(side).second) {
        report.Add(kBowlsFile,
                   "bowl " + N(b) + ": team " + N(side) + " already plays in another bowl");
      }
    }
  }
}

void CheckHelp(Report& report) {
  const std::int64_t size = SizeOf(kHelpIndexFile);
  const std::int64_t textSize = SizeOf(kHelpTextFile);
  if (size < 0) return;
  if (size % kHelpEntryBytes != 0) {
    report.Add(kHelpIndexFile, N(size) + " bytes is not a whole number of 6-byte entries");
  }
  const auto entries = ReadHelpIndex();
  std::set<int> topics;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    topics.insert(entries[i].topic);
    if (textSize >= 0 && (entries[i].offset < 0 || entries[i].offset >= textSize)) {
      report.Add(kHelpIndexFile, "entry " + N(static_cast<std::int64_t>(i) + 1) + " (topic " +
                                     N(entries[i].topic) + ") points at byte " +
                                     N(entries[i].offset) + ", outside the " + N(textSize) +
                                     " bytes of " + kHelpTextFile);
    }
  }
  for (int topic : kProgramTopics) {
    if (!topics.contains(topic)) report.Add(kHelpIndexFile, "no entry for help topic " + N(topic));
  }
}

void CheckRecords(const char* name, int length, const char* what, Report& report) {
  const std::int64_t size = SizeOf(name);
  if (size > 0 && size % length != 0) {
    report.Add(name, N(size) + " bytes: " + N(size / length) + " whole " + what + " records and " +
                         N(size % length) + " bytes of a partial one");
  }
}

// The settings file, when there is one: the program reads a value out of its range as the
// setting's default.
void CheckSettings(Report& report) {
  const auto file = RecordFile::Open(kSettingsFile, FileAccess::kReadOnly);
  if (!file) return;
  const std::int64_t size = file->Size();
  constexpr std::int64_t kBytes = kSettingsRecords * kSettingsRecordBytes;
  if (size != 0 && size != kBytes) {
    report.Add(kSettingsFile, N(size) + " bytes; the file has " + N(kBytes));
  }
  for (int record = 1; record <= kSettingsRecords; ++record) {
    std::array<std::uint8_t, kSettingsRecordBytes> bytes{};
    if (!file->ReadRecord(record, bytes)) break;
    const std::int16_t value = GetI16(bytes, 0);
    if (SettingsRecordInRange(record, value)) continue;
    const SettingsRecordRange& range = kSettingsRecordRanges[static_cast<std::size_t>(record - 1)];
    const std::string allowed = range.low == -1 && range.high == 0
                                    ? std::string("-1 or 0")
                                    : N(range.low) + "-" + N(range.high);
    report.Add(kSettingsFile, std::string(range.name) + " " + N(value) + " is not " + allowed +
                                  " (read as " + N(range.defaultValue) + ")");
  }
}

}  // namespace

std::vector<std::string> CheckDataFiles() {
  Report report;
  for (const char* name : {kCurrentSeasonFile, kPriorSeasonFile, kTeamsFile, kBowlsFile,
                           kHelpTextFile, kHelpIndexFile, kOpeningScreenFile}) {
    if (!FindDataFile(name)) report.Add(name, "missing");
  }
  CheckSeason(Season::kCurrent, report);
  CheckSeason(Season::kPrior, report);
  CheckTeams(report);
  CheckBowls(report);
  CheckHelp(report);
  const std::int64_t screen = SizeOf(kOpeningScreenFile);
  if (screen >= 0 && screen != kScreenImageBytes) {
    report.Add(kOpeningScreenFile,
               N(screen) + " bytes; a screen image has " + N(kScreenImageBytes));
  }
  CheckRecords(kBetFile, kBetRecordBytes, "bet", report);
  CheckRecords(kPickFile, kPickRecordBytes, "pick", report);
  CheckSettings(report);
  return report.problems;
}

}  // namespace gw::data
