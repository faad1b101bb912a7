// The season database: for each of the 80 database teams its block of games, the dates of the
// 15 weeks and a home-field advantage per team. SCHED94C.DAT is the current season (read and
// written in place); GRD1993.DAT the prior season (read only, shorter header).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "storage/record_file.h"

namespace gw {

constexpr int kDatabaseTeams = 80;  // teams 1-80 have games, names, conferences
constexpr int kAllTeams = 137;      // 81-137 are other opponents, names only
constexpr int kWeeks = 15;
constexpr int kBowlWeek = 16;
constexpr int kNoLine = 1000;  // a spread of 1000 or -1000 means no line
constexpr int kGameRecordBytes = 24;

constexpr const char* kCurrentSeasonFile = "SCHED94C.DAT";
constexpr const char* kPriorSeasonFile = "GRD1993.DAT";

struct GameRecord {
  std::int16_t week = 0;
  std::int16_t visitor = 0;
  std::int16_t visitorPoints = 0;
  std::int16_t visitorRushYards = 0;
  std::int16_t visitorPassYards = 0;
  std::int16_t visitorGiveaways = 0;
  std::int16_t home = 0;
  std::int16_t homePoints = 0;
  std::int16_t homeRushYards = 0;
  std::int16_t homePassYards = 0;
  std::int16_t homeGiveaways = 0;
  std::int16_t spreadTenths = 0;  // from the home team's side; negative: home favoured
  bool operator==(const GameRecord&) const = default;
};

std::array<std::uint8_t, kGameRecordBytes> EncodeGame(const GameRecord& game);
GameRecord DecodeGame(std::span<const std::uint8_t> bytes);

// A game counts as entered when homePoints + visitorPoints + visitorRushYards is not 0.
bool DataPresent(const GameRecord& game);
bool IsNoLine(int spreadTenths);

// A game read from the side of one of its teams.
struct GameFromSide {
  bool home = false;  // the team is the home team
  int team = 0;
  int opponent = 0;
  int points = 0, rushYards = 0, passYards = 0, giveaways = 0;
  int opponentPoints = 0, opponentRushYards = 0, opponentPassYards = 0, opponentGiveaways = 0;
  int spreadTenths = 0;  // from the team's side (negated for the visitor)
};
// Reads the game from the side of `team` (the home side when `team` is the home team, else the
// visitor's side).
GameFromSide SeenFrom(const GameRecord& game, int team);

// Week dates are six ASCII digits YYMMDD; blank reads as 0.
std::int32_t ParseWeekDate(std::span<const std::uint8_t> sixBytes);

// A YYMMDD date as the full number YYYYMMDD, for comparing dates across the century: a two-digit
// year of 50 or more is 19YY, below 50 it is 20YY. A blank date (0) stays 0, before every date.
std::int32_t FullDate(std::int32_t yymmdd);

enum class Season { kCurrent, kPrior };

// Where the parts of a season file lie. Both files begin with the team index (81 signed 16-bit
// entries); the current season then holds the home-field advantages (80 of them); then come the
// 15 week dates of six characters; the game records follow the header.
struct SeasonLayout {
  int headerBytes;     // the game record numbered g (from 1) is record g + headerBytes / 24
  int weekDateOffset;  // byte offset of week 1's date
  bool homeField;      // the header holds the home-field advantages
};
constexpr int kTeamIndexEntries = 81;
constexpr int kHomeFieldOffset = 2 * kTeamIndexEntries;  // team t's advantage at 162 + 2 (t-1)
constexpr int kWeekDateBytes = 6;
// The current season: index at 0-161, home-field advantages at 162-323 (room for 81), dates at
// 324-413. The prior season: index at 0-161, dates at 162-251.
constexpr SeasonLayout kCurrentSeasonLayout{432, 324, true};
constexpr SeasonLayout kPriorSeasonLayout{264, kHomeFieldOffset, false};
static_assert(kCurrentSeasonLayout.weekDateOffset + kWeekDateBytes * kWeeks <=
              kCurrentSeasonLayout.headerBytes);
static_assert(kPriorSeasonLayout.weekDateOffset + kWeekDateBytes * kWeeks <=
              kPriorSeasonLayout.headerBytes);
constexpr const SeasonLayout& LayoutOf(Season season) {
  return season == Season::kCurrent ? kCurrentSeasonLayout : kPriorSeasonLayout;
}
// The header in 24-byte records: game number g is record g + this.
constexpr int GameRecordBase(const SeasonLayout& layout) {
  return layout.headerBytes / kGameRecordBytes;
}

class SeasonFile {
 public:
  // Opens the season's file; the prior season is always read only.
  static std::optional<SeasonFile> Open(Season season, bool writable = false);

  Season Which() const { return season_; }
  // idx[1..81]; element 0 unused.
  const std::array<std::int16_t, 82>& ReadTeamIndex() const { return index_; }
  int GameCount(int team) const;
  // Position n from 1 to GameCount(team); anything else reads as a blank record.
  GameRecord ReadGame(int team, int n) const;
  bool WriteGame(int team, int n, const GameRecord& game);
  std::optional<int> FindGameOfWeek(int team, int week) const;
  // Element w (1-15) is the date of week w as YYMMDD; element 0 unused.
  std::array<std::int32_t, 16> ReadWeekDates() const;
  int ReadHomeFieldAdvantage(int team) const;
  // Puts a team's home-field advantage down and pushes it to the disk; one that cannot be is
  // taken back (as far as the disk allows) and answers false.
  bool WriteHomeFieldAdvantage(int team, int value);
  // Pushes what was written to the disk; false when the disk refused it.
  bool Sync() { return file_.Sync(); }

  // The 24-byte record number of position n of a team's block.
  std::int64_t GameRecordNumber(int team, int n) const;

 private:
  SeasonFile(Season season, RecordFile file);
  Season season_;
  RecordFile file_;
  std::array<std::int16_t, 82> index_{};
};

}  // namespace gw
