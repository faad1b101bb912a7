/*
 * Builds and describes bets on one game. MakeBetRecord turns the user's choice and the game's
 * lines into an open bet record, and BetLabel and BetText give the texts the game window shows.
 * StoredBetText rebuilds those texts from a stored record, so an old bet reads as it did when it
 * was placed. StandsOnGame matches stored bets to a week's game, and EnteredCopy finds the team
 * copy whose entered score settles a new bet.
 */
#include "domain/bet_entry.h"

#include "domain/game_selection.h"
#include "domain/numbers.h"

namespace gw {

BetRecord MakeBetRecord(BetChoice choice, int week, int homeTeam, int visitingTeam,
                        const BetLines& lines, int amount, int vigTenths) {
  BetRecord bet;
  bet.betWeek = static_cast<std::int16_t>(week);
  bet.betResult = BetResult::kOpen;
  bet.betTeam = static_cast<std::int16_t>(homeTeam);
  bet.betOpponent = static_cast<std::int16_t>(visitingTeam);
  bet.betAmount = static_cast<std::int16_t>(amount);
  bet.betVigTenths = static_cast<std::int16_t>(vigTenths);
  // The home team is named first by default. The visitor case swaps team and opponent and negates
  // the spread, so the line is read from the chosen team's side. For example, a home spread of
  // -3.5 gives a visitor bet with a line of 35 tenths.
  switch (choice) {
    case BetChoice::kHomeSide:
      bet.betType = BetType::kSide;
      bet.betSide = BetSide::kHome;
      bet.betLineTenths = static_cast<std::int16_t>(RoundToInt(lines.spread * 10.0f));
      break;
    case BetChoice::kVisitorSide:
      bet.betType = BetType::kSide;
      bet.betTeam = static_cast<std::int16_t>(visitingTeam);
      bet.betOpponent = static_cast<std::int16_t>(homeTeam);
      bet.betSide = BetSide::kVisitor;
      bet.betLineTenths = static_cast<std::int16_t>(RoundToInt(lines.spread * -10.0f));
      break;
    // Totals bets keep the home team as betTeam, and their line is the totals line in tenths: 41.5
    // is stored as 415.
    case BetChoice::kUnder:
    case BetChoice::kOver:
      bet.betType = choice == BetChoice::kUnder ? BetType::kUnder : BetType::kOver;
      bet.betSide = BetSide::kTotal;
      bet.betLineTenths = static_cast<std::int16_t>(RoundToInt(lines.totalsLine * 10.0f));
      break;
  }
  return bet;
}

std::string BetLabel(BetChoice choice, const SideLabels& labels, const BetLines& lines) {
  switch (choice) {
    case BetChoice::kHomeSide:
      return labels.homeSideLabel;
    case BetChoice::kVisitorSide:
      return labels.visitorSideLabel;
    case BetChoice::kUnder:
      return "Under" + lines.totalsText;
    case BetChoice::kOver:
      return "Over" + lines.totalsText;
  }
  // Reached only for a value outside the four enumerators.
  return {};
}

std::string BetText(int amount, std::string_view label) {
  return "$" + IntegerText(amount) + "   " + std::string(label);
}

bool StandsOnGame(const BetRecord& bet, int week, int homeTeam, int visitingTeam) {
  // Either order of the two teams matches, because visitor side bets store the teams swapped.
  if (bet.betType == BetType::kDeleted || bet.betWeek != week) return false;
  return (bet.betTeam == homeTeam && bet.betOpponent == visitingTeam) ||
         (bet.betTeam == visitingTeam && bet.betOpponent == homeTeam);
}

std::string StoredBetText(const BetRecord& bet, std::string_view homeName,
                          std::string_view visitorName) {
  const float line = static_cast<float>(bet.betLineTenths) / 10.0f;
  std::string label;
  if (bet.betType == BetType::kUnder || bet.betType == BetType::kOver) {
    // The totals label comes from the stored line, shown as entered. The spread figure plays no
    // part in an under or over label.
    const BetLines lines{0, line, TotalsLineText(line, true)};
    label =
        BetLabel(bet.betType == BetType::kUnder ? BetChoice::kUnder : BetChoice::kOver, {}, lines);
  } else {
    // The side's label from the home team's spread; a line of 0 is a pick 'em from either side.
    const float spread = bet.betSide == BetSide::kVisitor ? -line : line;
    const SideLabels labels = MakeSideLabels(homeName, visitorName, {spread, spread != 0, 0});
    label = bet.betSide == BetSide::kVisitor ? labels.visitorSideLabel : labels.homeSideLabel;
  }
  return BetText(bet.betAmount, label);
}

std::optional<GameRecord> EnteredCopy(const SeasonFile& season, int week, int homeTeam,
                                      int visitingTeam) {
  // The home copy is tried first, so it wins when both copies hold data. A copy counts only when
  // it names the same home and visitor.
  for (const int team : {homeTeam, visitingTeam}) {
    const std::optional<int> n = season.FindGameOfWeek(team, week);
    if (!n) continue;
    const GameRecord game = season.ReadGame(team, *n);
    if (DataPresent(game) && game.home == homeTeam && game.visitor == visitingTeam) return game;
  }
  return std::nullopt;
}

}  // namespace gw
