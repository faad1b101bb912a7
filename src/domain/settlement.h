// Settlement of a game: its statistics are written to one team's copy in the season file, then
// the open bets on it are won, lost or pushed and its picks receive the final points. Data entry
// and the import of a week's results both settle through SettleGame, so they cannot disagree.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "season/season_file.h"
#include "wagers/wager_files.h"

namespace gw {

// The game with the two sides' statistics (points, rushing and passing yards, giveaways)
// exchanged when `team` is its visitor, so that the `home…` fields hold the team's own figures;
// unchanged when `team` is the home team. Applied twice it gives the game back, so data entry
// uses it both to show the team's side and to return the record to its stored orientation.
GameRecord OrientToTeam(const GameRecord& game, int team);

enum class PlayGrade { kWon, kLost, kPush };

// Against the spread, from the backed team's side: its margin plus its line above 0 wins, below
// 0 loses, exactly 0 is a push. Reals in single precision, as the stored results were always
// settled. Bets, the picks report and the method's record all grade by it.
PlayGrade GradeAgainstSpread(int teamPoints, int opponentPoints, int lineTenths);

// Settles one bet from the final points of its game (home and visiting team as stored): writes
// the points and the result into the bet. The bet is settled whatever its result was before, so
// a game entered again settles it again. A deleted bet is left as it is.
void SettleBet(BetRecord& bet, int homePoints, int visitorPoints);

// Writes the final points of its game into a pick: the picked team's points into
// pickTeamPoints. A withdrawn pick is left as it is.
void FillPickPoints(PickRecord& pick, int homePoints, int visitorPoints);

struct SettlementResult {
  bool gameWritten = false;
  bool betFileUsed = false;     // only a game between two database teams can carry bets
  int betsSettled = 0;          // bet records that hold the game's result on the disk
  int picksFilled = 0;          // pick records that hold the game's points
  int failedWrites = 0;         // bet or pick records that could not be written back
  bool unreadableFile = false;  // a bet or pick file there but not to be read: none of it settled
  // The numbers of the records counted in betsSettled and picksFilled, in file order.
  std::vector<std::int64_t> settledBets, filledPicks;
  bool AllWritten() const { return gameWritten && failedWrites == 0 && !unreadableFile; }
};

// Writes `game` (in the file's orientation: `home…` fields are the home team's) over position
// `position` of `team`'s block and, once that is stored, settles the bets of the game's week that
// name the team (only when the opponent is a database team; otherwise the bet file is not even
// opened) and fills the points of the week's picks that name it. Only the team's copy changes:
// the opponent's copy keeps its statistics until the opponent's own data are entered. When the
// game cannot be written nothing is settled, so no bet carries scores the database lacks.
SettlementResult SettleGame(SeasonFile& season, int team, int position, const GameRecord& game);

// The bet and pick files for a run of settlements: each opened and read once, when first needed,
// and kept open; bet writes are pushed to the disk once per game copy settled. The import holds
// one for all its games, so that a week does not open the files for every record it reads.
// Neither is created: a missing file has nothing to settle.
class SettlementFiles {
 public:
  HeldBetFile* Bets();  // nullptr when the file is there but cannot be opened or read
  HeldPickFile* Picks();

 private:
  std::optional<HeldBetFile> bets_;
  std::optional<HeldPickFile> picks_;
  bool betsOpened_ = false, picksOpened_ = false;
};

// SettleGame through files held open across calls; the same settlement, byte for byte.
SettlementResult SettleGame(SeasonFile& season, int team, int position, const GameRecord& game,
                            SettlementFiles& files);

}  // namespace gw
