// The readable sources of a season and the data files built from them.
//
//   teams.csv            team,name,conference
//   games1994.csv        week,visitor,home,<eight statistics>,spread,block   (SCHED94C.DAT)
//   games1993.csv        the same columns                                     (GRD1993.DAT)
//   weeks.csv            season,week,date
//   homefield.csv        team,points
//   bowls.csv            bowl,name,visitor,home,spread
//   help.txt             "#topic N" lines, each followed by the topic's lines
//   opening.txt          the opening screen: 25 rows of 80 characters
//   opening-colors.txt   "K = hh" legend lines and 25 rows of 80 colour keys
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "domain/help_topics.h"
#include "platform/console.h"
#include "season/season_writer.h"
#include "storage/replace_files.h"
#include "wagers/wager_files.h"

namespace gw::data {

inline constexpr const char* kTeamsCsv = "teams.csv";
inline constexpr const char* kCurrentGamesCsv = "games1994.csv";
inline constexpr const char* kPriorGamesCsv = "games1993.csv";
inline constexpr const char* kWeeksCsv = "weeks.csv";
inline constexpr const char* kHomeFieldCsv = "homefield.csv";
inline constexpr const char* kBowlsCsv = "bowls.csv";
inline constexpr const char* kHelpSource = "help.txt";
inline constexpr const char* kOpeningSource = "opening.txt";
inline constexpr const char* kOpeningColorsSource = "opening-colors.txt";
inline constexpr const char* kHelpMarker = "#topic ";
inline constexpr int kCurrentYear = 1994;
inline constexpr int kPriorYear = 1993;

extern const std::vector<std::string> kTeamColumns;
// The game columns are an import's and "block", in that order.
const std::vector<std::string>& GameColumns();
extern const std::vector<std::string> kWeekColumns;
extern const std::vector<std::string> kHomeFieldColumns;
extern const std::vector<std::string> kBowlColumns;

// The topics the program's screens ask the help viewer for: a help text must have each of them.
inline constexpr const auto& kProgramTopics = gw::kHelpTopics;

// The widest help line the viewer's box holds, and the most lines it reads of a topic.
inline constexpr std::size_t kHelpLineWidth = 59;
inline constexpr std::size_t kHelpTopicLines = 85;
// The opening screen's size: the program's screen.
using gw::kScreenRows;
inline constexpr int kScreenColumns = gw::kScreenCols;

struct SourceSet {
  TeamsImage teams;
  SeasonImage current;
  SeasonImage prior;
  BowlsImage bowls;
  std::vector<HelpTopic> help;
  std::array<std::uint16_t, 2000> opening{};
};

// Reads every source of `dir`. Each problem adds one line to `errors` naming the file, the
// line and the field; the result is nullopt when there was any.
std::optional<SourceSet> ReadSources(const std::filesystem::path& dir,
                                     std::vector<std::string>& errors);

struct DataFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};
std::vector<DataFile> BuildDataFiles(const SourceSet& sources);

// Writes the files into `dir` (created when missing), all of them or none: each is written
// beside its old self under a temporary name first, and only then are they renamed over the old
// ones, so that a disk that fills up, or a target that cannot be replaced, leaves the old files
// as they were.
ReplaceOutcome WriteDataFiles(const std::filesystem::path& dir, const std::vector<DataFile>& files);

}  // namespace gw::data
