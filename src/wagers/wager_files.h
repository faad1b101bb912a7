// The three files the wager features add to the season database: every bet the user records
// (BETS94C.DAT), every pick the program makes (PICKS94C.DAT) and the season's bowl games
// (BOWLS94.DAT). Records are fixed length, numbered from 1, with no header; a partial record at
// the end of the bet or pick file is not counted and the next append overwrites it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "season/season_file.h"
#include "storage/record_file.h"

namespace gw {

constexpr const char* kBetFile = "BETS94C.DAT";
constexpr const char* kPickFile = "PICKS94C.DAT";
constexpr int kBetRecordBytes = 22;
constexpr int kPickRecordBytes = 20;

enum class BetType : std::int16_t { kDeleted = 0, kSide = -1, kUnder = 1, kOver = 2 };
enum class BetResult : std::int16_t { kOpen = 0, kWon = -1, kLost = 1, kPush = 2 };
// Which team the bet backs: the home team, the visitor, or neither (an under or over bet).
enum class BetSide : std::int16_t { kHome = -1, kVisitor = 0, kTotal = 1 };

struct BetRecord {
  std::int16_t betWeek = 0;
  BetType betType = BetType::kDeleted;
  BetResult betResult = BetResult::kOpen;
  std::int16_t betTeam = 0;  // the team bet on; the home team for an under or over bet
  std::int16_t betTeamPoints = 0;
  std::int16_t betOpponent = 0;  // the other team; the visitor for an under or over bet
  std::int16_t betOpponentPoints = 0;
  BetSide betSide = BetSide::kVisitor;
  std::int16_t betLineTenths = 0;  // spread from betTeam's side, or the totals line
  std::int16_t betAmount = 0;      // whole dollars
  std::int16_t betVigTenths = 0;   // tenths of a percent
  bool operator==(const BetRecord&) const = default;
};

enum class PickSide : std::int16_t { kHome = -1, kVisitor = 0, kWithdrawn = 1 };

struct PickRecord {
  std::int16_t pickWeek = 0;
  PickSide pickSide = PickSide::kVisitor;
  std::int16_t pickTeam = 0;      // the team picked; the home team of a withdrawn pick
  std::int16_t pickOpponent = 0;  // the other team; the visitor of a withdrawn pick
  std::int16_t pickLineTenths = 0;
  std::int16_t pickStrength = 0;  // never computed: always 0
  bool pickLastYearStats = false;
  std::int16_t pickGamesUsed = 0;
  std::int16_t pickTeamPoints = 0;
  std::int16_t pickOpponentPoints = 0;
  bool operator==(const PickRecord&) const = default;
};

// Weeks 1-15 and the bowls' week 16, the weeks a bet or pick can be made in: the record and the
// reports pass over a record of any other week.
constexpr bool IsWagerWeek(int week) {
  return week >= 1 && week <= kBowlWeek;
}

// The codes travel through the files as their raw 16-bit values: a value the program never
// writes still reads back unchanged (and is simply not one of the named codes).
std::array<std::uint8_t, kBetRecordBytes> EncodeBet(const BetRecord& bet);
BetRecord DecodeBet(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, kPickRecordBytes> EncodePick(const PickRecord& pick);
PickRecord DecodePick(std::span<const std::uint8_t> bytes);

// BETS94C.DAT, opened for each operation and created empty on first use.
class BetFile {
 public:
  static std::int64_t CountBets();
  // Record n from 1 to CountBets(); anything else reads as a blank (deleted) record.
  static BetRecord ReadBet(std::int64_t n);
  // Every whole record, in file order.
  static std::vector<BetRecord> ReadBets();
  static bool WriteBet(std::int64_t n, const BetRecord& bet);
  static bool AppendBet(const BetRecord& bet);
  // The sum of betAmount over the week's bets that are not deleted.
  static std::int32_t WeekBetTotal(int week);
  static bool DeleteBet(std::int64_t n);
};

// Which side a pick takes: the home team, the visitor, or no play (the pick is withdrawn).
enum class PickDecision { kHome, kVisitor, kNone };

// PICKS94C.DAT, opened for each operation and created empty on first use.
class PickFile {
 public:
  static std::int64_t CountPicks();
  static PickRecord ReadPick(std::int64_t n);
  static bool WritePick(std::int64_t n, const PickRecord& pick);
  // Keeps one pick per game and week: replaces the earlier pick of the game, appends a new one,
  // or, with no play, turns an earlier pick into a withdrawn one (and writes nothing when there
  // was none). For kNone, `team` is the home team and `opponent` the visitor.
  // `teamPoints` and `opponentPoints` are the game's final points from the picked team's side
  // when its score is already entered (0 and 0 while it is to be played).
  static bool StorePick(int week, PickDecision side, int team, int opponent, int lineTenths,
                        bool lastYearStats, int gamesUsed, int teamPoints = 0,
                        int opponentPoints = 0);
};

// A bet or pick file held open for a run of settlements (the games of an import), its whole
// records read once: a record is written back only when it changes, and each write is checked.
// Reading never creates the file: a missing one holds no records. One that may only be read
// still shows its records, but none of them can change: writing one that differs fails.
template <typename Record>
class HeldWagerFile {
 public:
  // nullopt when the file is there but cannot be opened or read: its records are not known.
  static std::optional<HeldWagerFile> Open(const char* name);

  std::int64_t Count() const { return static_cast<std::int64_t>(records_.size()); }
  // Record n from 1 to Count().
  const Record& At(std::int64_t n) const { return records_[static_cast<std::size_t>(n - 1)]; }

  enum class Put { kUnchanged, kWritten, kFailed };
  // Writes record n (from 1 to Count()) unless it already holds `record`.
  Put Write(std::int64_t n, const Record& record);
  bool Sync() { return writable_ && file_->Sync(); }

 private:
  HeldWagerFile(std::optional<RecordFile> file, bool writable, std::vector<std::uint8_t> image,
                std::vector<Record> records)
      : file_(std::move(file)),
        writable_(writable),
        image_(std::move(image)),
        records_(std::move(records)) {}
  std::optional<RecordFile> file_;  // none: the file is missing
  bool writable_ = false;
  std::vector<std::uint8_t> image_;  // the records' bytes as the file holds them
  std::vector<Record> records_;
};

using HeldBetFile = HeldWagerFile<BetRecord>;
using HeldPickFile = HeldWagerFile<PickRecord>;

// BOWLS94.DAT: 18 bowl names of 12 characters, then the 18 bowl games as game records.
constexpr const char* kBowlsFile = "BOWLS94.DAT";
constexpr int kBowls = 18;
constexpr int kBowlNameBytes = 12;
constexpr int kFirstBowlGameRecord = kBowls * kBowlNameBytes / kGameRecordBytes;  // bowl b: b + 9
constexpr int kBowlsFileBytes = kBowls * (kBowlNameBytes + kGameRecordBytes);

class BowlFile {
 public:
  // Element b (1-18): the name as stored, 12 characters; all blank when the file is missing.
  static std::array<std::string, kBowls + 1> ReadBowlNames();
  static GameRecord ReadBowlGame(int bowl);
  static bool WriteBowlGame(int bowl, const GameRecord& game);
};

// The bowl file's bytes, for the data tool and the tests' fixtures.
struct BowlsImage {
  std::array<std::string, kBowls + 1> names;   // element b (1-18); cut or padded to 12 characters
  std::array<GameRecord, kBowls + 1> games{};  // element b (1-18)
};
std::vector<std::uint8_t> BuildBowlsBytes(const BowlsImage& bowls);

}  // namespace gw
