// The figures a pick is made from: both teams' predicted points by two independent methods
// (points per yard, and the ratio of each side's output to what the other side allows), the
// predicted total, the games behind them, the net turnovers and the home-field advantage. They
// come from each team's most recent games before the week of the game, topped up from the prior
// season early in the year. Nothing is written.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "season/season_file.h"
#include "season/season_writer.h"

namespace gw {

// A season's games as the figures read them, one team's block at a time. The season file and an
// in-memory copy of it both serve, so that a whole season can be replayed from one read of the
// file; every game handed out is counted.
class SeasonGames {
 public:
  virtual ~SeasonGames() = default;
  // Games in the team's block (0 for a team outside 1-80).
  virtual int GameCount(int team) const = 0;
  // Position n from 1 to GameCount(team), in week order.
  GameRecord ReadGame(int team, int n) const {
    ++gamesRead_;
    return Game(team, n);
  }
  // Points 0-9 added to the team's figures at home; 0 for a season that keeps none.
  virtual int HomeFieldAdvantage(int team) const = 0;

  std::int64_t GamesRead() const { return gamesRead_; }
  void ResetGamesRead() const { gamesRead_ = 0; }

 protected:
  virtual GameRecord Game(int team, int n) const = 0;

 private:
  mutable std::int64_t gamesRead_ = 0;
};

// Reads each game from the open season file when it is asked for, and nothing else.
class SeasonFileGames : public SeasonGames {
 public:
  explicit SeasonFileGames(const SeasonFile& file) : file_(file) {}
  int GameCount(int team) const override { return file_.GameCount(team); }
  int HomeFieldAdvantage(int team) const override { return file_.ReadHomeFieldAdvantage(team); }

 protected:
  GameRecord Game(int team, int n) const override { return file_.ReadGame(team, n); }

 private:
  const SeasonFile& file_;
};

// A whole season held in memory: every team's block and the home-field advantages.
class SeasonInMemory : public SeasonGames {
 public:
  SeasonInMemory() = default;
  // Reads every block of the file once.
  static SeasonInMemory Load(const SeasonFile& file);
  static SeasonInMemory FromImage(const SeasonImage& image);

  int GameCount(int team) const override;
  int HomeFieldAdvantage(int team) const override;
  // The team's block, to change in place (a replay fills in results week by week); null for a
  // team outside 1-80.
  std::vector<GameRecord>* Block(int team);
  void SetHomeFieldAdvantage(int team, int points);

 protected:
  GameRecord Game(int team, int n) const override;

 private:
  std::array<std::vector<GameRecord>, kDatabaseTeams + 1> games_;  // element 0 unused
  std::array<int, kDatabaseTeams + 1> homeField_{};
};

// What the figures depend on besides the games.
struct MatchupSettings {
  int currentWeek = 1;         // week of the game, 16 for a bowl game
  int previousGamesUsed = 11;  // games per team in the sample
  bool lastYearStats = false;  // whether prior-season games may fill a short sample
};

// One team's sums over the games gathered for it, from its own side of each game. They are held
// wide so that no block of a data file, however long or wild, can overflow them.
struct TeamSums {
  int gamesUsed = 0;  // n
  std::int64_t points = 0;
  std::int64_t rushYards = 0;
  std::int64_t passYards = 0;
  std::int64_t giveaways = 0;
  std::int64_t pointsAllowed = 0;
  std::int64_t rushYardsAllowed = 0;
  std::int64_t passYardsAllowed = 0;
  std::int64_t takeaways = 0;

  void Add(const GameRecord& game, int team);
  std::int64_t Yards() const { return rushYards + passYards; }
  std::int64_t YardsAllowed() const { return rushYardsAllowed + passYardsAllowed; }
  bool operator==(const TeamSums&) const = default;
};

struct MatchupFigures {
  std::int16_t homeRatioPoints = 0;
  std::int16_t visitorRatioPoints = 0;
  std::int16_t homeYardPoints = 0;
  std::int16_t visitorYardPoints = 0;
  std::int16_t predictedTotal = 0;
  std::int16_t homeGamesUsed = 0;
  std::int16_t visitorGamesUsed = 0;
  std::int16_t homeNetTurnovers = 0;
  std::int16_t visitorNetTurnovers = 0;
  std::int16_t homeFieldAdvantage = 0;
  bool operator==(const MatchupFigures&) const = default;
};

// The team's games of the season before `currentWeek`, most recent first, until
// `previousGamesUsed` have been gathered or the block is exhausted. Later games are passed over.
TeamSums GatherSeasonSums(int team, int currentWeek, int previousGamesUsed,
                          const SeasonGames& season);

// Adds the team's last `need` games of the prior season, from its last game backwards, with no
// week test; a shorter block gives all it has.
void TopUpFromPriorSeason(TeamSums& sums, int team, int need, const SeasonGames& prior);

// The figures from the two teams' sums. A team with no games gathered gives 0 for each average
// that would divide by its count, and so does a matchup with none at all for what divides by
// the two counts together.
MatchupFigures FiguresFromSums(const TeamSums& home, const TeamSums& visitor,
                               int homeFieldAdvantage, int previousGamesUsed);

// The figures of a game: the home team's advantage (none in the bowl season), both teams'
// samples from the current season, the prior-season top-up when allowed (home team first), then
// the figures. `prior` may be null when the prior season is not at hand.
MatchupFigures GatherMatchupFigures(int homeTeam, int visitingTeam, const MatchupSettings& settings,
                                    const SeasonGames& current, const SeasonGames* prior);

}  // namespace gw
