/*
 * Reads and writes the season database. Game records are twelve signed 16-bit fields in a fixed
 * order, turned into bytes and back by EncodeGame and DecodeGame. SeasonFile reads the team index
 * once when it is opened and keeps it in index_. Every game count, position and record number is
 * worked out from that index, so a team's block is reached without scanning the file. Writes go
 * only to the current season, and only onto game records and home-field slots already inside the
 * file. Free helpers read a game from one team's side and turn YYMMDD week dates into numbers that
 * compare across the century.
 */
#include "season/season_file.h"

#include <cctype>

namespace gw {

namespace {

// Only teams 1-80 own a block in the index; 81-137 are names only.
bool IsDatabaseTeam(int team) {
  return team >= 1 && team <= kDatabaseTeams;
}

// Team 1's advantage is at byte 162 and team 80's at 320.
std::int64_t HomeFieldOffset(int team) {
  return kHomeFieldOffset + 2 * (team - 1);
}

}  // namespace

// Field i fills bytes 2i and 2i+1, so this order is the on-disk order: week comes first at 0-1 and
// spreadTenths last at 22-23, which fills the 24 bytes.
std::array<std::uint8_t, kGameRecordBytes> EncodeGame(const GameRecord& g) {
  std::array<std::uint8_t, kGameRecordBytes> b{};
  const std::int16_t fields[12] = {g.week,
                                   g.visitor,
                                   g.visitorPoints,
                                   g.visitorRushYards,
                                   g.visitorPassYards,
                                   g.visitorGiveaways,
                                   g.home,
                                   g.homePoints,
                                   g.homeRushYards,
                                   g.homePassYards,
                                   g.homeGiveaways,
                                   g.spreadTenths};
  for (int i = 0; i < 12; ++i) PutI16(b, static_cast<std::size_t>(2 * i), fields[i]);
  return b;
}

// Must list the fields in the same order as EncodeGame, or every field after a mismatch is read
// into the wrong member.
GameRecord DecodeGame(std::span<const std::uint8_t> b) {
  GameRecord g;
  std::int16_t* fields[12] = {&g.week,
                              &g.visitor,
                              &g.visitorPoints,
                              &g.visitorRushYards,
                              &g.visitorPassYards,
                              &g.visitorGiveaways,
                              &g.home,
                              &g.homePoints,
                              &g.homeRushYards,
                              &g.homePassYards,
                              &g.homeGiveaways,
                              &g.spreadTenths};
  for (int i = 0; i < 12; ++i) *fields[i] = GetI16(b, static_cast<std::size_t>(2 * i));
  return g;
}

// A game that is 0-0 with 0 visitor rushing yards counts as not entered, whatever its other fields
// hold; so does the all-zero record that ReadGame returns for an out-of-range position.
bool DataPresent(const GameRecord& g) {
  return g.homePoints + g.visitorPoints + g.visitorRushYards != 0;
}

// Both signs count because SeenFrom negates the spread for the visitor's side.
bool IsNoLine(int spreadTenths) {
  return spreadTenths == kNoLine || spreadTenths == -kNoLine;
}

GameFromSide SeenFrom(const GameRecord& g, int team) {
  GameFromSide s;
  s.home = g.home == team;
  s.team = team;
  if (s.home) {
    s.opponent = g.visitor;
    s.points = g.homePoints;
    s.rushYards = g.homeRushYards;
    s.passYards = g.homePassYards;
    s.giveaways = g.homeGiveaways;
    s.opponentPoints = g.visitorPoints;
    s.opponentRushYards = g.visitorRushYards;
    s.opponentPassYards = g.visitorPassYards;
    s.opponentGiveaways = g.visitorGiveaways;
    s.spreadTenths = g.spreadTenths;
  } else {
    s.opponent = g.home;
    s.points = g.visitorPoints;
    s.rushYards = g.visitorRushYards;
    s.passYards = g.visitorPassYards;
    s.giveaways = g.visitorGiveaways;
    s.opponentPoints = g.homePoints;
    s.opponentRushYards = g.homeRushYards;
    s.opponentPassYards = g.homePassYards;
    s.opponentGiveaways = g.homeGiveaways;
    s.spreadTenths = -g.spreadTenths;
  }
  return s;
}

// Leading blanks are skipped and digits are read up to the first non-digit. "940903" gives 940903,
// and six blanks give 0.
std::int32_t ParseWeekDate(std::span<const std::uint8_t> six) {
  std::int32_t value = 0;
  std::size_t i = 0;
  while (i < six.size() && six[i] == ' ') ++i;
  for (; i < six.size() && std::isdigit(six[i]); ++i) value = value * 10 + (six[i] - '0');
  return value;
}

// 940903 gives year 94, so 19940903; 50110 (written "050110") gives year 5, so 20050110. The % 100
// keeps only two year digits even if the value has more than six digits.
std::int32_t FullDate(std::int32_t yymmdd) {
  if (yymmdd <= 0) return 0;
  const std::int32_t year = yymmdd / 10000 % 100;
  const std::int32_t century = year >= 50 ? 1900 : 2000;
  return (century + year) * 10000 + yymmdd % 10000;
}

// A writable request for the prior season opens it read only, so a later write there fails.
std::optional<SeasonFile> SeasonFile::Open(Season season, bool writable) {
  const char* name = season == Season::kCurrent ? kCurrentSeasonFile : kPriorSeasonFile;
  const FileAccess access =
      writable && season == Season::kCurrent ? FileAccess::kReadWrite : FileAccess::kReadOnly;
  auto file = RecordFile::Open(name, access);
  if (!file) return std::nullopt;
  return SeasonFile(season, std::move(*file));
}

// The 162 bytes at the start of the file fill index_[1..81]. Entry 81 marks the end of team 80's
// block, and index_[0] stays 0.
SeasonFile::SeasonFile(Season season, RecordFile file) : season_(season), file_(std::move(file)) {
  std::array<std::uint8_t, 2 * kTeamIndexEntries> bytes{};
  file_.ReadAt(0, bytes);
  for (int t = 1; t <= kTeamIndexEntries; ++t)
    index_[static_cast<std::size_t>(t)] = GetI16(bytes, static_cast<std::size_t>(2 * (t - 1)));
}

// The count is the next team's index entry minus this team's, so team 80 relies on entry 81.
// Example: idx[5]=40 and idx[6]=52 give 12 games. A difference of zero or less gives 0.
int SeasonFile::GameCount(int team) const {
  if (!IsDatabaseTeam(team)) return 0;
  const int count =
      index_[static_cast<std::size_t>(team + 1)] - index_[static_cast<std::size_t>(team)];
  return count > 0 ? count : 0;
}

// idx[team] is the team's first game number (counted from 1), and the header's whole records are
// added on top. In the current layout the header is 432/24 = 18 records, so idx=40 and n=3 give
// 40-1+3+18 = 60. Positions are not checked here; the callers check them.
std::int64_t SeasonFile::GameRecordNumber(int team, int n) const {
  return static_cast<std::int64_t>(index_[static_cast<std::size_t>(team)]) - 1 + n +
         GameRecordBase(LayoutOf(season_));
}

// A position out of range yields the all-zero record, which DataPresent reads as not entered.
GameRecord SeasonFile::ReadGame(int team, int n) const {
  if (n < 1 || n > GameCount(team)) return {};
  std::array<std::uint8_t, kGameRecordBytes> bytes{};
  file_.ReadRecord(GameRecordNumber(team, n), bytes);
  return DecodeGame(bytes);
}

bool SeasonFile::WriteGame(int team, int n, const GameRecord& game) {
  if (season_ != Season::kCurrent || n < 1 || n > GameCount(team)) return false;
  const std::int64_t record = GameRecordNumber(team, n);
  // Never write into the header, nor past the end: the file's size does not change.
  if (record <= GameRecordBase(kCurrentSeasonLayout) ||
      record > file_.RecordCount(kGameRecordBytes)) {
    return false;
  }
  return file_.WriteRecord(record, EncodeGame(game));
}

// Returns the first position of that week, so a later copy with the same week is never found. Each
// record is read from the file in turn.
std::optional<int> SeasonFile::FindGameOfWeek(int team, int week) const {
  const int count = GameCount(team);
  for (int n = 1; n <= count; ++n) {
    if (ReadGame(team, n).week == week) return n;
  }
  return std::nullopt;
}

// Week w's date lies at weekDateOffset + 6(w-1): bytes 324-413 in the current season and 162-251
// in the prior one.
std::array<std::int32_t, 16> SeasonFile::ReadWeekDates() const {
  std::array<std::int32_t, 16> dates{};
  for (int w = 1; w <= kWeeks; ++w) {
    std::array<std::uint8_t, kWeekDateBytes> bytes{};
    file_.ReadAt(LayoutOf(season_).weekDateOffset + kWeekDateBytes * (w - 1), bytes);
    dates[static_cast<std::size_t>(w)] = ParseWeekDate(bytes);
  }
  return dates;
}

// The prior season has no advantages, so it reads 0, as does any team outside 1-80.
int SeasonFile::ReadHomeFieldAdvantage(int team) const {
  if (!LayoutOf(season_).homeField || !IsDatabaseTeam(team)) return 0;
  std::array<std::uint8_t, 2> bytes{};
  file_.ReadAt(HomeFieldOffset(team), bytes);
  return GetI16(bytes, 0);
}

bool SeasonFile::WriteHomeFieldAdvantage(int team, int value) {
  if (season_ != Season::kCurrent || !IsDatabaseTeam(team)) return false;
  // A file cut short before its header ends does not grow: its size never changes.
  if (HomeFieldOffset(team) + 2 > file_.Size()) return false;
  std::array<std::uint8_t, 2> before{};
  file_.ReadAt(HomeFieldOffset(team), before);
  std::array<std::uint8_t, 2> bytes{};
  PutI16(bytes, 0, static_cast<std::int16_t>(value));
  if (file_.WriteAt(HomeFieldOffset(team), bytes) && file_.Sync()) return true;
  file_.WriteAt(HomeFieldOffset(team), before);
  return false;
}

}  // namespace gw
