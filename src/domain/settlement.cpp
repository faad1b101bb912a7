/*
 * Stores a game in the season file, then settles the wagers that depend on it. SettleGame writes
 * the game and syncs it before touching any wager; if that fails, it writes back the old record
 * and stops. If it succeeds, it walks the bet file and then the pick file for records of the same
 * week that name the team. SettleBet grades each matching bet and FillPickPoints copies the final
 * points into each pick. SettlementFiles opens each wager file at most once, so one instance can
 * serve a whole run of games.
 */
#include "domain/settlement.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace gw {

namespace {

bool IsDatabaseTeam(int team) {
  return team >= 1 && team <= kDatabaseTeams;
}

// A line in tenths of a point as the single-precision real the comparisons are made on.
float LinePoints(std::int16_t lineTenths) {
  return static_cast<float>(lineTenths) / 10.0f;
}

}  // namespace

// The line is added to the team's points in single precision. For example, 20 points to 24 with a
// line of 35 tenths gives 20 + 3.5 - 24 = -0.5, which is lost; with a line of 40 tenths the margin
// is exactly 0, a push.
PlayGrade GradeAgainstSpread(int teamPoints, int opponentPoints, int lineTenths) {
  const float margin = static_cast<float>(teamPoints) + static_cast<float>(lineTenths) / 10.0f -
                       static_cast<float>(opponentPoints);
  if (margin > 0.0f) return PlayGrade::kWon;
  if (margin < 0.0f) return PlayGrade::kLost;
  return PlayGrade::kPush;
}

GameRecord OrientToTeam(const GameRecord& game, int team) {
  GameRecord g = game;
  if (g.visitor == team) {
    std::swap(g.visitorPoints, g.homePoints);
    std::swap(g.visitorRushYards, g.homeRushYards);
    std::swap(g.visitorPassYards, g.homePassYards);
    std::swap(g.visitorGiveaways, g.homeGiveaways);
  }
  return g;
}

void SettleBet(BetRecord& bet, int homePoints, int visitorPoints) {
  if (bet.betType == BetType::kDeleted) return;
  bet.betTeamPoints = static_cast<std::int16_t>(homePoints);
  bet.betOpponentPoints = static_cast<std::int16_t>(visitorPoints);
  // Lost is the starting result, and only a win or push found below replaces it. A bet type that
  // is neither a side nor a total therefore ends up lost, with the home and visitor points stored.
  bet.betResult = BetResult::kLost;
  if (bet.betType == BetType::kSide) {
    // betTeamPoints ends up holding the backed team's points.
    if (bet.betSide == BetSide::kVisitor) std::swap(bet.betTeamPoints, bet.betOpponentPoints);
    switch (GradeAgainstSpread(bet.betTeamPoints, bet.betOpponentPoints, bet.betLineTenths)) {
      case PlayGrade::kWon:
        bet.betResult = BetResult::kWon;
        break;
      case PlayGrade::kPush:
        bet.betResult = BetResult::kPush;
        break;
      case PlayGrade::kLost:
        break;
    }
  } else if (bet.betType == BetType::kUnder || bet.betType == BetType::kOver) {
    // The total is the combined points minus the line. Home 24 and visitor 20 against a line of
    // 445 tenths gives 44 - 44.5 = -0.5, which wins an under and leaves an over lost; a total of
    // exactly 0 pushes either.
    const float total =
        static_cast<float>(homePoints + visitorPoints) - LinePoints(bet.betLineTenths);
    if (total == 0.0f) {
      bet.betResult = BetResult::kPush;
    } else if ((total < 0.0f) == (bet.betType == BetType::kUnder)) {
      bet.betResult = BetResult::kWon;
    }
  }
}

void FillPickPoints(PickRecord& pick, int homePoints, int visitorPoints) {
  if (pick.pickSide == PickSide::kWithdrawn) return;
  const bool visitorPicked = pick.pickSide == PickSide::kVisitor;
  pick.pickTeamPoints = static_cast<std::int16_t>(visitorPicked ? visitorPoints : homePoints);
  pick.pickOpponentPoints = static_cast<std::int16_t>(visitorPicked ? homePoints : visitorPoints);
}

HeldBetFile* SettlementFiles::Bets() {
  if (!betsOpened_) {
    betsOpened_ = true;
    // The flag is set before opening, so a file that fails to open is not tried again by this
    // SettlementFiles, and later calls keep returning nullptr.
    bets_ = HeldBetFile::Open(kBetFile);
  }
  return bets_ ? &*bets_ : nullptr;
}

HeldPickFile* SettlementFiles::Picks() {
  if (!picksOpened_) {
    picksOpened_ = true;
    picks_ = HeldPickFile::Open(kPickFile);
  }
  return picks_ ? &*picks_ : nullptr;
}

SettlementResult SettleGame(SeasonFile& season, int team, int position, const GameRecord& game) {
  // A fresh SettlementFiles for each call means the files are opened for this one game and
  // released when it goes out of scope.
  SettlementFiles files;
  return SettleGame(season, team, position, game, files);
}

SettlementResult SettleGame(SeasonFile& season, int team, int position, const GameRecord& game,
                            SettlementFiles& files) {
  SettlementResult result;
  // The game goes to the disk before anything is settled from it; one the disk will not take is
  // given its old record back.
  const GameRecord before = season.ReadGame(team, position);
  result.gameWritten = season.WriteGame(team, position, game) && season.Sync();
  if (!result.gameWritten) {
    season.WriteGame(team, position, before);
    return result;
  }

  const int week = game.week;
  // namesTeam accepts a record that names the team on either side. Because team is one of the
  // game's two teams, visitor + home - team below is the opponent's number.
  auto namesTeam = [team](int a, int b) { return a == team || b == team; };

  // Bets are only ever made on games between two database teams. A bet the game leaves as it
  // was counts as settled without being written again; one that must change in a file that
  // cannot be written is a failure, like any write the disk refuses.
  if (IsDatabaseTeam(game.visitor + game.home - team)) {
    result.betFileUsed = true;
    if (HeldBetFile* bets = files.Bets()) {
      std::vector<std::int64_t> written;
      for (std::int64_t n = 1; n <= bets->Count(); ++n) {
        BetRecord bet = bets->At(n);
        if (bet.betType == BetType::kDeleted || bet.betWeek != week ||
            !namesTeam(bet.betTeam, bet.betOpponent)) {
          continue;
        }
        SettleBet(bet, game.homePoints, game.visitorPoints);
        // Write reports whether the record actually changed. Unchanged bets count as settled at
        // once, while written ones wait for the single Sync after the loop.
        switch (bets->Write(n, bet)) {
          case HeldBetFile::Put::kWritten:
            written.push_back(n);
            break;
          case HeldBetFile::Put::kUnchanged:
            result.settledBets.push_back(n);
            break;
          case HeldBetFile::Put::kFailed:
            ++result.failedWrites;
            break;
        }
      }
      // Bets written but not on the disk are not settled.
      if (!written.empty() && !bets->Sync()) {
        result.failedWrites += static_cast<int>(written.size());
      } else {
        result.settledBets.insert(result.settledBets.end(), written.begin(), written.end());
        // Unchanged and written record numbers were gathered in separate lists, so the merged list
        // is sorted to put them back in file order.
        std::sort(result.settledBets.begin(), result.settledBets.end());
      }
    } else {
      result.unreadableFile = true;
    }
  }

  if (HeldPickFile* picks = files.Picks()) {
    for (std::int64_t n = 1; n <= picks->Count(); ++n) {
      PickRecord pick = picks->At(n);
      if (pick.pickSide == PickSide::kWithdrawn || pick.pickWeek != week ||
          !namesTeam(pick.pickTeam, pick.pickOpponent)) {
        continue;
      }
      FillPickPoints(pick, game.homePoints, game.visitorPoints);
      // A pick counts as filled whether it was written or already held these points. The pick file
      // gets no Sync here.
      if (picks->Write(n, pick) == HeldPickFile::Put::kFailed) {
        ++result.failedWrites;
      } else {
        result.filledPicks.push_back(n);
      }
    }
  } else {
    result.unreadableFile = true;
  }
  result.betsSettled = static_cast<int>(result.settledBets.size());
  result.picksFilled = static_cast<int>(result.filledPicks.size());
  return result;
}

}  // namespace gw
