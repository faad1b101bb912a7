// A season of ours from the public exports of one season and the season before (public_data.h):
// which teams the database holds and their numbers, their names in 14 characters, the weeks and
// their dates, the games of both seasons as game records, the bowls, and the lines.
//
// - Database teams: the conferences asked (at most 10, at most 80 teams), or the largest of the
//   season that fit (in order of size, up to the first that does not; never one the data puts in
//   the lower division); numbered by conference in that order, by name within each. Numbers
//   left over have no name.
// - Opponents outside: the 57 the database teams meet most (in the regular seasons, so that the
//   numbers do not move when the bowls come) get a number of their own (81-137);
//   when there are more, the last number or two stand for the rest: "FCS Opponent" for the teams
//   the data puts in the lower division, "Other" for any others. A game between two teams
//   outside is not kept.
// - Weeks: the data's regular-season weeks, moved up by one when they start at week 0; each
//   week's date is the Saturday of its games.
// - Bowls: the postseason games of database teams, those between two of them first, then by
//   date, up to 18, a team in one bowl at most.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/public_data.h"
#include "season/season_file.h"
#include "wagers/wager_files.h"

namespace gw {

inline constexpr int kMostConferences = 10;
inline constexpr std::size_t kBowlNameWidth = 12;
inline constexpr const char* kOtherOpponent = "Other";
inline constexpr const char* kFcsOpponent = "FCS Opponent";

// A short name the user gave a team of the data, and the line that gave it.
struct GivenName {
  std::string name;  // UTF-8
  int line = 0;
};

struct SeasonChoices {
  std::vector<std::string> conferences;    // empty: the largest of the season that fit
  std::map<std::string, GivenName> names;  // the data's name -> the name to use
  std::string namesFile;                   // as problems name it
};

// A names file: CSV "name,short", the data's name and the name to use (at most 14 characters of
// the data files' code page). nullopt with the problems, each with its line and field.
std::optional<std::map<std::string, GivenName>> ReadGivenNames(const std::filesystem::path& file,
                                                               std::vector<std::string>& problems);

struct SeasonTeam {
  int number = 0;
  std::string name;      // UTF-8; at most 14 characters of the data files' code page
  std::string dataName;  // as the data names it; empty for a team that stands for several
  int conference = 0;    // 1-10 for a database team
  int meetings = 0;      // an opponent outside: its games against database teams
};

struct SeasonGame {
  GameRecord record;
  std::optional<long> totalTenths;
  int line = 0;  // in the games file
};

struct PlannedSeason {
  int year = 0;
  int firstWeek = 1;              // the data's number of week 1 (0 when its weeks start at 0)
  std::vector<SeasonGame> games;  // the games kept, in the order of the file
  // Element w (1-15): the Saturday of week w's games.
  std::array<std::optional<std::chrono::sys_days>, kWeeks + 1> weekDates{};
  int played = 0;               // games kept with their final score
  int withoutStatistics = 0;    // of them, those written with zeros for a team's statistics
  int lined = 0;                // games kept with a spread
  int betweenOutsideTeams = 0;  // games not kept
};

struct PlannedBowl {
  std::string name;  // UTF-8, at most 12 characters
  int visitor = 0, home = 0;
  int spreadTenths = kNoLine;
};

struct SeasonPlan {
  std::vector<std::string> conferences;  // element c - 1: conference c as the data names it
  std::vector<SeasonTeam> teams;         // every team given a number, in number order
  PlannedSeason current, prior;
  std::array<PlannedBowl, kBowls + 1> bowls{};  // element b (1-18)
  int postseasonGames = 0;                      // of database teams
  // What the user should know: bowls left out, games written without statistics, names given
  // that no team has.
  std::vector<std::string> notes;
};

std::optional<SeasonPlan> PlanSeason(const PublicSeason& current, const PublicSeason& prior,
                                     const SeasonChoices& choices,
                                     std::vector<std::string>& problems);

// The data's name of a team in the 14 characters a name has: characters the code page lacks
// become their look-alikes or are dropped; then, while the name is too long, the words of
// kShortWords are shortened one entry after another; what is still too long is cut. (A name that
// another team already has then ends in " 2", " 3"...)
std::string ShortTeamName(std::string_view dataName);
struct ShortWord {
  const char* word;
  const char* shortened;
};
extern const std::vector<ShortWord> kShortWords;

// A bowl's name in 12 characters from the notes of its game: the capitalised words before "Bowl"
// with the small words between them ("Hall of Fame Bowl" gives "Hall of Fame"), the sponsor's
// words dropped from the front while it is too long ("Northwind Insurance Sugar Bowl" gives
// "Sugar"); without "Bowl" the first words that fit; empty when the notes give nothing.
std::string BowlName(std::string_view notes);

// The Saturday a game day belongs to: a game from Tuesday to Saturday to the Saturday that ends
// its week, a Sunday or Monday game (a late kick-off written in UTC, a holiday game) to the
// Saturday before.
std::chrono::sys_days SaturdayOf(std::chrono::sys_days day);

}  // namespace gw
