/*
 * Stores wagers as fixed-size records of 16-bit fields in the bet and pick files, and bowl names
 * and games in the bowls file. The encode and decode functions fix the field order of each record.
 * BetFile, PickFile and BowlFile open the file anew on each call and number records from 1, while
 * HeldWagerFile reads a whole file once, keeps its bytes and decoded records in memory and writes
 * back only records whose bytes change. Writes that must not be left half done either sync to the
 * disk or, on failure, truncate or put the old bytes back.
 */
#include "wagers/wager_files.h"

#include <algorithm>

#include "storage/data_files.h"

namespace gw {

namespace {

std::int16_t FlagToFile(bool flag) {
  // True is stored as -1 and false as 0; DecodePick reads any nonzero value back as true.
  return flag ? -1 : 0;
}

template <typename E>
std::int16_t Raw(E code) {
  // Enum codes are stored as their raw 16-bit values, and the decoders cast them back without
  // checking them.
  return static_cast<std::int16_t>(code);
}

std::optional<RecordFile> OpenGrowing(const char* name) {
  // Every writing path for bets and picks opens this way, so an absent file is created instead of
  // refused.
  return RecordFile::Open(name, FileAccess::kReadWriteCreate);
}

// For reading only: a file the user may not write still shows its bets and picks.
std::optional<RecordFile> OpenForReading(const char* name) {
  auto file = OpenGrowing(name);
  // The creating open is tried first, so a missing file can come into being even on a read;
  // read-only is only the fallback.
  return file ? std::move(file) : RecordFile::Open(name, FileAccess::kReadOnly);
}

bool InFile(std::int64_t n, std::int64_t count) {
  // Record numbers start at 1: with 4 records, 1 to 4 pass and 0 or 5 fail.
  return n >= 1 && n <= count;
}

// Adds a record after the last whole one (over any partial one). One that cannot be wholly
// written, or pushed to the disk when `sync` asks it, is taken back, so the file never counts a
// record its user was told is not saved.
bool AppendRecord(RecordFile& file, std::span<const std::uint8_t> record, bool sync) {
  const std::int64_t size = file.Size();
  // With 20-byte records and a 50-byte file there are 2 whole records, so the new one goes in as
  // record 3, over the 10 partial bytes.
  const std::int64_t n = file.RecordCount(static_cast<int>(record.size())) + 1;
  if (file.WriteRecord(n, record) && (!sync || file.Sync())) return true;
  // Cutting back to the size taken before the write drops the new record's bytes, whether the
  // write itself failed or only the sync did.
  file.Truncate(size);
  return false;
}

}  // namespace

std::array<std::uint8_t, kBetRecordBytes> EncodeBet(const BetRecord& b) {
  // Value-initialised, so any bytes past the 11 fields are zero.
  std::array<std::uint8_t, kBetRecordBytes> bytes{};
  // This order is the file layout: field i sits at byte 2 * i, and DecodeBet must read the fields
  // in the same order.
  const std::int16_t fields[11] = {b.betWeek,           Raw(b.betType),  Raw(b.betResult),
                                   b.betTeam,           b.betTeamPoints, b.betOpponent,
                                   b.betOpponentPoints, Raw(b.betSide),  b.betLineTenths,
                                   b.betAmount,         b.betVigTenths};
  for (int i = 0; i < 11; ++i) PutI16(bytes, static_cast<std::size_t>(2 * i), fields[i]);
  return bytes;
}

BetRecord DecodeBet(std::span<const std::uint8_t> bytes) {
  auto at = [&](int i) { return GetI16(bytes, static_cast<std::size_t>(2 * i)); };
  BetRecord b;
  b.betWeek = at(0);
  b.betType = static_cast<BetType>(at(1));
  b.betResult = static_cast<BetResult>(at(2));
  b.betTeam = at(3);
  b.betTeamPoints = at(4);
  b.betOpponent = at(5);
  b.betOpponentPoints = at(6);
  b.betSide = static_cast<BetSide>(at(7));
  b.betLineTenths = at(8);
  b.betAmount = at(9);
  b.betVigTenths = at(10);
  return b;
}

std::array<std::uint8_t, kPickRecordBytes> EncodePick(const PickRecord& p) {
  std::array<std::uint8_t, kPickRecordBytes> bytes{};
  // Ten fields at bytes 0 to 19 in this order, read back in the same order by DecodePick.
  const std::int16_t fields[10] = {p.pickWeek,
                                   Raw(p.pickSide),
                                   p.pickTeam,
                                   p.pickOpponent,
                                   p.pickLineTenths,
                                   p.pickStrength,
                                   FlagToFile(p.pickLastYearStats),
                                   p.pickGamesUsed,
                                   p.pickTeamPoints,
                                   p.pickOpponentPoints};
  for (int i = 0; i < 10; ++i) PutI16(bytes, static_cast<std::size_t>(2 * i), fields[i]);
  return bytes;
}

PickRecord DecodePick(std::span<const std::uint8_t> bytes) {
  auto at = [&](int i) { return GetI16(bytes, static_cast<std::size_t>(2 * i)); };
  PickRecord p;
  p.pickWeek = at(0);
  p.pickSide = static_cast<PickSide>(at(1));
  p.pickTeam = at(2);
  p.pickOpponent = at(3);
  p.pickLineTenths = at(4);
  p.pickStrength = at(5);
  p.pickLastYearStats = at(6) != 0;
  p.pickGamesUsed = at(7);
  p.pickTeamPoints = at(8);
  p.pickOpponentPoints = at(9);
  return p;
}

// --- bets

std::int64_t BetFile::CountBets() {
  auto file = OpenForReading(kBetFile);
  // Answers 0 when the file opens neither way; a partial record at the end is not counted.
  return file ? file->RecordCount(kBetRecordBytes) : 0;
}

BetRecord BetFile::ReadBet(std::int64_t n) {
  auto file = OpenForReading(kBetFile);
  // A number outside 1 to the count, or no file, gives a default BetRecord instead of an error.
  if (!file || !InFile(n, file->RecordCount(kBetRecordBytes))) return {};
  std::array<std::uint8_t, kBetRecordBytes> bytes{};
  file->ReadRecord(n, bytes);
  return DecodeBet(bytes);
}

std::vector<BetRecord> BetFile::ReadBets() {
  std::vector<BetRecord> bets;
  auto file = OpenForReading(kBetFile);
  if (!file) return bets;
  const std::int64_t count = file->RecordCount(kBetRecordBytes);
  std::array<std::uint8_t, kBetRecordBytes> bytes{};
  // Every whole record is returned, deleted ones included, so list position i is record i + 1.
  for (std::int64_t n = 1; n <= count; ++n) {
    file->ReadRecord(n, bytes);
    bets.push_back(DecodeBet(bytes));
  }
  return bets;
}

bool BetFile::WriteBet(std::int64_t n, const BetRecord& bet) {
  auto file = OpenGrowing(kBetFile);
  // Only an existing record is replaced: an n past the end fails instead of growing the file, and
  // success needs the sync as well.
  if (!file || !InFile(n, file->RecordCount(kBetRecordBytes))) return false;
  return file->WriteRecord(n, EncodeBet(bet)) && file->Sync();
}

bool BetFile::AppendBet(const BetRecord& bet) {
  auto file = OpenGrowing(kBetFile);
  if (!file) return false;
  // Synced, so a bet reported as saved is on the disk.
  return AppendRecord(*file, EncodeBet(bet), true);
}

std::int32_t BetFile::WeekBetTotal(int week) {
  auto file = OpenForReading(kBetFile);
  if (!file) return 0;
  std::int32_t total = 0;
  const std::int64_t count = file->RecordCount(kBetRecordBytes);
  std::array<std::uint8_t, kBetRecordBytes> bytes{};
  for (std::int64_t n = 1; n <= count; ++n) {
    file->ReadRecord(n, bytes);
    const BetRecord bet = DecodeBet(bytes);
    // Deleted bets are left out; the amounts are summed in 32 bits.
    if (bet.betWeek == week && bet.betType != BetType::kDeleted) total += bet.betAmount;
  }
  return total;
}

bool BetFile::DeleteBet(std::int64_t n) {
  auto file = OpenGrowing(kBetFile);
  if (!file || !InFile(n, file->RecordCount(kBetRecordBytes))) return false;
  std::array<std::uint8_t, kBetRecordBytes> bytes{};
  file->ReadRecord(n, bytes);
  BetRecord bet = DecodeBet(bytes);
  // Deleting only marks the type, so the record stays and the bets after it keep their numbers.
  bet.betType = BetType::kDeleted;
  if (file->WriteRecord(n, EncodeBet(bet)) && file->Sync()) return true;
  file->WriteRecord(n, bytes);  // a bet still listed keeps its whole record
  return false;
}

// --- picks

std::int64_t PickFile::CountPicks() {
  auto file = OpenForReading(kPickFile);
  return file ? file->RecordCount(kPickRecordBytes) : 0;
}

PickRecord PickFile::ReadPick(std::int64_t n) {
  auto file = OpenForReading(kPickFile);
  if (!file || !InFile(n, file->RecordCount(kPickRecordBytes))) return {};
  std::array<std::uint8_t, kPickRecordBytes> bytes{};
  file->ReadRecord(n, bytes);
  return DecodePick(bytes);
}

bool PickFile::WritePick(std::int64_t n, const PickRecord& pick) {
  auto file = OpenGrowing(kPickFile);
  if (!file || !InFile(n, file->RecordCount(kPickRecordBytes))) return false;
  // Replaces only an existing record; the answer is that of the write alone.
  return file->WriteRecord(n, EncodePick(pick));
}

bool PickFile::StorePick(int week, PickDecision side, int team, int opponent, int lineTenths,
                         bool lastYearStats, int gamesUsed, int teamPoints, int opponentPoints) {
  auto file = OpenGrowing(kPickFile);
  if (!file) return false;

  // The earlier pick of the same game: the first of the week that names the team.
  const std::int64_t count = file->RecordCount(kPickRecordBytes);
  std::int64_t found = 0;
  std::array<std::uint8_t, kPickRecordBytes> bytes{};
  // The scan stops at the first match, and the team may stand on either side of an earlier record:
  // a pick stored with team 7 as its opponent is found when team 7 is picked again in the same
  // week.
  for (std::int64_t n = 1; n <= count && found == 0; ++n) {
    file->ReadRecord(n, bytes);
    const PickRecord old = DecodePick(bytes);
    if (old.pickWeek == week && (old.pickTeam == team || old.pickOpponent == team)) found = n;
  }

  PickRecord pick;
  pick.pickWeek = static_cast<std::int16_t>(week);
  // Any decision other than home or visitor, kNone included, is stored as withdrawn.
  pick.pickSide = side == PickDecision::kHome      ? PickSide::kHome
                  : side == PickDecision::kVisitor ? PickSide::kVisitor
                                                   : PickSide::kWithdrawn;
  pick.pickTeam = static_cast<std::int16_t>(team);
  pick.pickOpponent = static_cast<std::int16_t>(opponent);
  pick.pickLineTenths = static_cast<std::int16_t>(lineTenths);
  // Strength is always stored as 0 here.
  pick.pickStrength = 0;
  pick.pickLastYearStats = lastYearStats;
  pick.pickGamesUsed = static_cast<std::int16_t>(gamesUsed);
  // With no decision the points keep a default PickRecord's values.
  if (side != PickDecision::kNone) {
    pick.pickTeamPoints = static_cast<std::int16_t>(teamPoints);
    pick.pickOpponentPoints = static_cast<std::int16_t>(opponentPoints);
  }

  // A game that loses its play keeps a withdrawn record; one never picked gets none.
  if (side == PickDecision::kNone && found == 0) return true;
  // With no earlier pick a new record is appended and synced; an earlier pick is overwritten in
  // place, even by a withdrawal.
  if (found == 0) return AppendRecord(*file, EncodePick(pick), true);
  // A pick replaced in place that the disk would not take is given its old bytes back.
  const std::vector<std::uint8_t> before = file->ReadRecord(found, kPickRecordBytes);
  if (file->WriteRecord(found, EncodePick(pick)) && file->Sync()) return true;
  file->WriteRecord(found, before);
  return false;
}

// --- held open for a run of settlements

namespace {

// These overloads are chosen by a null pointer of the record type, so the template gets its record
// size, decoder and encoder at compile time.
constexpr int RecordBytes(const BetRecord*) {
  return kBetRecordBytes;
}
constexpr int RecordBytes(const PickRecord*) {
  return kPickRecordBytes;
}
BetRecord Decode(std::span<const std::uint8_t> bytes, const BetRecord*) {
  return DecodeBet(bytes);
}
PickRecord Decode(std::span<const std::uint8_t> bytes, const PickRecord*) {
  return DecodePick(bytes);
}
auto Encode(const BetRecord& bet) {
  return EncodeBet(bet);
}
auto Encode(const PickRecord& pick) {
  return EncodePick(pick);
}

}  // namespace

template <typename Record>
std::optional<HeldWagerFile<Record>> HeldWagerFile<Record>::Open(const char* name) {
  // Opened without create, so an absent file is never made here; writable records whether the
  // read-write open worked, and every later Write checks it.
  std::optional<RecordFile> file = RecordFile::Open(name, FileAccess::kReadWrite);
  const bool writable = file.has_value();
  if (!file) file = RecordFile::Open(name, FileAccess::kReadOnly);
  if (!file) {
    // A file that exists but will not open is a failure; one that does not exist gives an empty
    // held file with no file behind it.
    if (FindDataFile(name)) return std::nullopt;
    return HeldWagerFile(std::nullopt, false, {}, {});  // nothing to settle, nothing created
  }
  constexpr int bytes = RecordBytes(static_cast<const Record*>(nullptr));
  // One read of the whole records; a partial record at the end stays out of reach, as ever.
  const std::int64_t count = file->RecordCount(bytes);
  std::vector<std::uint8_t> image(static_cast<std::size_t>(count) * bytes);
  // A failed read of the image fails the whole open instead of holding part of the file.
  if (!file->ReadAt(0, image)) return std::nullopt;
  std::vector<Record> records;
  records.reserve(static_cast<std::size_t>(count));
  // Each slice of one record's length decodes to one record, so records_ entry n - 1 matches the
  // image bytes at offset (n - 1) times the record size.
  for (std::size_t at = 0; at < image.size(); at += bytes)
    records.push_back(
        Decode(std::span(image).subspan(at, bytes), static_cast<const Record*>(nullptr)));
  return HeldWagerFile(std::move(file), writable, std::move(image), std::move(records));
}

template <typename Record>
typename HeldWagerFile<Record>::Put HeldWagerFile<Record>::Write(std::int64_t n,
                                                                 const Record& record) {
  if (!InFile(n, Count())) return Put::kFailed;
  // Bytes, not fields, are compared: a raw code the program would normalise is still rewritten.
  const auto bytes = Encode(record);
  // Record n's bytes start at (n - 1) times the record size: with 20-byte records, record 3 starts
  // at byte 40.
  const auto stored = image_.begin() + static_cast<std::ptrdiff_t>((n - 1) * bytes.size());
  // An identical record costs no disk write and succeeds even on a read-only file.
  if (std::equal(bytes.begin(), bytes.end(), stored)) return Put::kUnchanged;
  // On failure the image and the records are left as they were before the call.
  if (!writable_ || !file_->WriteRecord(n, bytes)) return Put::kFailed;
  std::copy(bytes.begin(), bytes.end(), stored);
  // The record is decoded back from the written bytes, so records_ holds what the file holds, not
  // the caller's object.
  records_[static_cast<std::size_t>(n - 1)] = Decode(bytes, static_cast<const Record*>(nullptr));
  return Put::kWritten;
}

// The explicit instantiations let the template bodies stay in this file for the two record types.
template class HeldWagerFile<BetRecord>;
template class HeldWagerFile<PickRecord>;

// --- bowls

std::array<std::string, kBowls + 1> BowlFile::ReadBowlNames() {
  std::array<std::string, kBowls + 1> names;
  // Slot 0 is never filled from the file; every slot starts as blanks, which is also what a
  // missing file returns.
  names.fill(std::string(kBowlNameBytes, ' '));
  auto file = RecordFile::Open(kBowlsFile, FileAccess::kReadOnly);
  if (!file) return names;
  // A name cut off by the end of the file is padded with blanks, as every name is.
  const std::int64_t size = file->Size();
  for (int b = 1; b <= kBowls; ++b) {
    const auto bytes = file->ReadRecord(b, kBowlNameBytes);
    // The bytes of name b that lie inside the file: with 30-byte names and a 75-byte file, name 3
    // has 75 - 60 = 15 bytes and name 4 has none.
    const std::int64_t present = std::clamp<std::int64_t>(
        size - static_cast<std::int64_t>(b - 1) * kBowlNameBytes, 0, kBowlNameBytes);
    names[static_cast<std::size_t>(b)] =
        GetText(std::span(bytes).first(static_cast<std::size_t>(present)), 0, kBowlNameBytes);
  }
  return names;
}

GameRecord BowlFile::ReadBowlGame(int bowl) {
  // Bowls run from 1 to kBowls; anything else, or no file, gives a default GameRecord.
  if (bowl < 1 || bowl > kBowls) return {};
  auto file = RecordFile::Open(kBowlsFile, FileAccess::kReadOnly);
  if (!file) return {};
  std::array<std::uint8_t, kGameRecordBytes> bytes{};
  // Bowl b's game is record kFirstBowlGameRecord + b in units of kGameRecordBytes, counted from 1.
  file->ReadRecord(bowl + kFirstBowlGameRecord, bytes);
  return DecodeGame(bytes);
}

bool BowlFile::WriteBowlGame(int bowl, const GameRecord& game) {
  if (bowl < 1 || bowl > kBowls) return false;
  // Read-write without create: an absent bowls file is not made here.
  auto file = RecordFile::Open(kBowlsFile, FileAccess::kReadWrite);
  if (!file) return false;
  // A record the disk would not take is given its old bytes back.
  const std::int64_t n = bowl + kFirstBowlGameRecord;
  const std::vector<std::uint8_t> before = file->ReadRecord(n, kGameRecordBytes);
  if (file->WriteRecord(n, EncodeGame(game)) && file->Sync()) return true;
  file->WriteRecord(n, before);
  return false;
}

std::vector<std::uint8_t> BuildBowlsBytes(const BowlsImage& bowls) {
  // Zero-filled, so any byte not written below stays 0.
  std::vector<std::uint8_t> bytes(kBowlsFileBytes, 0);
  for (int b = 1; b <= kBowls; ++b) {
    PutText(bytes, static_cast<std::size_t>(kBowlNameBytes * (b - 1)), kBowlNameBytes,
            bowls.names[static_cast<std::size_t>(b)]);
    const auto record = EncodeGame(bowls.games[static_cast<std::size_t>(b)]);
    // Game b lands at the same offset that ReadBowlGame reads it from, record kFirstBowlGameRecord
    // + b counted from 1; names fill the front of the buffer at kBowlNameBytes each.
    std::copy(record.begin(), record.end(),
              bytes.begin() + kGameRecordBytes * (kFirstBowlGameRecord + b - 1));
  }
  return bytes;
}

}  // namespace gw
