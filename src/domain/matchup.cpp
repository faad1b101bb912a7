#include "domain/matchup.h"

#include <cstdlib>

#include "domain/numbers.h"

namespace gw {

namespace {

bool IsDatabaseTeam(int team) {
  return team >= 1 && team <= kDatabaseTeams;
}

using Wide = std::int64_t;

// Figures are 16-bit numbers; a value out of their range wraps as a 16-bit store does.
std::int16_t To16(Wide value) {
  return static_cast<std::int16_t>(value);
}
std::int16_t Round16(float value) {
  return To16(RoundToInt(value));
}

// Reals are single precision: every quotient below is a float.
float Quotient(Wide dividend, Wide divisor) {
  return divisor == 0 ? 0.0f : static_cast<float>(dividend) / static_cast<float>(divisor);
}
// The division of the ratio method falls back to the dividend alone when the divisor is 0.
float RatioTerm(Wide dividend, Wide divisor) {
  return divisor == 0 ? static_cast<float>(dividend)
                      : static_cast<float>(dividend) / static_cast<float>(divisor);
}

// How the attacking side's yards and points measure against what the defending side allows, the
// factor held in single precision after each step.
float RatioFactor(const TeamSums& attack, const TeamSums& defence) {
  float f = RatioTerm(attack.rushYards, defence.rushYardsAllowed);
  f = RatioTerm(attack.passYards, defence.passYardsAllowed) + f;
  f = (RatioTerm(attack.points, defence.pointsAllowed) + f) / 3.0f;
  return f;
}

// Points from the expected yards at the side's own points per yard; the + 0.5 makes an exact
// whole quotient land on a half, which then goes to the even neighbour.
Wide YardPoints(Wide expectedYards, const TeamSums& side) {
  if (side.Yards() == 0) return side.points * expectedYards;
  return RoundToInt(static_cast<float>(expectedYards) * static_cast<float>(side.points) /
                        static_cast<float>(side.Yards()) +
                    0.5f);
}

}  // namespace

// --- seasons in memory

SeasonInMemory SeasonInMemory::Load(const SeasonFile& file) {
  SeasonInMemory season;
  for (int t = 1; t <= kDatabaseTeams; ++t) {
    std::vector<GameRecord>& block = season.games_[static_cast<std::size_t>(t)];
    const int count = file.GameCount(t);
    block.reserve(static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n) block.push_back(file.ReadGame(t, n));
    season.homeField_[static_cast<std::size_t>(t)] = file.ReadHomeFieldAdvantage(t);
  }
  return season;
}

SeasonInMemory SeasonInMemory::FromImage(const SeasonImage& image) {
  SeasonInMemory season;
  for (int t = 1; t <= kDatabaseTeams; ++t) {
    const auto i = static_cast<std::size_t>(t);
    season.games_[i] = image.games[i];
    if (image.season == Season::kCurrent) season.homeField_[i] = image.homeField[i];
  }
  return season;
}

int SeasonInMemory::GameCount(int team) const {
  return IsDatabaseTeam(team) ? static_cast<int>(games_[static_cast<std::size_t>(team)].size()) : 0;
}

int SeasonInMemory::HomeFieldAdvantage(int team) const {
  return IsDatabaseTeam(team) ? homeField_[static_cast<std::size_t>(team)] : 0;
}

std::vector<GameRecord>* SeasonInMemory::Block(int team) {
  return IsDatabaseTeam(team) ? &games_[static_cast<std::size_t>(team)] : nullptr;
}

void SeasonInMemory::SetHomeFieldAdvantage(int team, int points) {
  if (IsDatabaseTeam(team)) homeField_[static_cast<std::size_t>(team)] = points;
}

GameRecord SeasonInMemory::Game(int team, int n) const {
  if (n < 1 || n > GameCount(team)) return {};
  return games_[static_cast<std::size_t>(team)][static_cast<std::size_t>(n - 1)];
}

// --- sums

void TeamSums::Add(const GameRecord& game, int team) {
  const GameFromSide s = SeenFrom(game, team);
  ++gamesUsed;
  points += s.points;
  rushYards += s.rushYards;
  passYards += s.passYards;
  giveaways += s.giveaways;
  pointsAllowed += s.opponentPoints;
  rushYardsAllowed += s.opponentRushYards;
  passYardsAllowed += s.opponentPassYards;
  takeaways += s.opponentGiveaways;
}

TeamSums GatherSeasonSums(int team, int currentWeek, int previousGamesUsed,
                          const SeasonGames& season) {
  TeamSums sums;
  for (int n = season.GameCount(team); n >= 1; --n) {
    const GameRecord game = season.ReadGame(team, n);
    // Games of the week being handicapped and later are not played yet; a past game whose
    // statistics were never entered still counts, with zeros.
    if (game.week < currentWeek) sums.Add(game, team);
    if (sums.gamesUsed >= previousGamesUsed) break;
  }
  return sums;
}

void TopUpFromPriorSeason(TeamSums& sums, int team, int need, const SeasonGames& prior) {
  const int last = prior.GameCount(team);
  for (int n = last; n >= 1 && n > last - need; --n) sums.Add(prior.ReadGame(team, n), team);
}

// --- figures

MatchupFigures FiguresFromSums(const TeamSums& home, const TeamSums& visitor,
                               int homeFieldAdvantage, int previousGamesUsed) {
  MatchupFigures f;
  f.homeFieldAdvantage = To16(homeFieldAdvantage);
  f.homeGamesUsed = To16(home.gamesUsed);
  f.visitorGamesUsed = To16(visitor.gamesUsed);
  f.homeNetTurnovers = To16(home.takeaways - home.giveaways);
  f.visitorNetTurnovers = To16(visitor.takeaways - visitor.giveaways);

  // Four points per turnover of difference in the per-game turnover margins, in the home
  // team's favour when positive.
  const Wide homeTakeaways = RoundToInt(Quotient(home.takeaways, home.gamesUsed));
  const Wide homeGiveaways = RoundToInt(Quotient(home.giveaways, home.gamesUsed));
  const Wide visitorTakeaways = RoundToInt(Quotient(visitor.takeaways, visitor.gamesUsed));
  const Wide visitorGiveaways = RoundToInt(Quotient(visitor.giveaways, visitor.gamesUsed));
  const Wide edge = 4 * ((homeTakeaways - homeGiveaways) - (visitorTakeaways - visitorGiveaways));
  const Wide weight =
      ((visitorGiveaways + visitorTakeaways + homeTakeaways + homeGiveaways) / 9 + 1) *
      previousGamesUsed;

  const Wide games = Wide{home.gamesUsed} + visitor.gamesUsed;  // N
  const Wide visitorYards = RoundToInt(Quotient(home.YardsAllowed() + visitor.Yards(), games));
  const Wide homeYards = RoundToInt(Quotient(visitor.YardsAllowed() + home.Yards(), games));
  f.visitorYardPoints = To16(YardPoints(visitorYards, visitor));
  f.homeYardPoints = To16(YardPoints(homeYards, home) + homeFieldAdvantage + edge);

  const float visitorFactor = RatioFactor(visitor, home);
  const float homeFactor = RatioFactor(home, visitor);
  f.visitorRatioPoints =
      Round16(Quotient(home.pointsAllowed + visitor.points, games) * visitorFactor);
  f.homeRatioPoints =
      To16(Wide{RoundToInt(Quotient(visitor.pointsAllowed + home.points, games) * homeFactor +
                           static_cast<float>(homeFieldAdvantage))} +
           edge);

  // The turnover term is a 16-bit integer product.
  const std::int16_t turnoverTerm = To16(std::abs(edge) * weight);
  f.predictedTotal = Round16(Quotient(turnoverTerm + homeFieldAdvantage + visitor.points +
                                          visitor.pointsAllowed + home.points + home.pointsAllowed,
                                      games));
  return f;
}

MatchupFigures GatherMatchupFigures(int homeTeam, int visitingTeam, const MatchupSettings& settings,
                                    const SeasonGames& current, const SeasonGames* prior) {
  const int advantage = settings.currentWeek < kBowlWeek ? current.HomeFieldAdvantage(homeTeam) : 0;
  const int wanted = settings.previousGamesUsed;
  TeamSums home = GatherSeasonSums(homeTeam, settings.currentWeek, wanted, current);
  TeamSums visitor = GatherSeasonSums(visitingTeam, settings.currentWeek, wanted, current);
  if (settings.lastYearStats && prior != nullptr) {
    if (home.gamesUsed < wanted)
      TopUpFromPriorSeason(home, homeTeam, wanted - home.gamesUsed, *prior);
    if (visitor.gamesUsed < wanted) {
      TopUpFromPriorSeason(visitor, visitingTeam, wanted - visitor.gamesUsed, *prior);
    }
  }
  return FiguresFromSums(home, visitor, advantage, wanted);
}

}  // namespace gw
