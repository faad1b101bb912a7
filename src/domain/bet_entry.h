// A bet on a game as the user places it: which side or total, the record the bet file gets and
// the texts the game window shows for it. Nothing is drawn or written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "domain/pick_rule.h"
#include "wagers/wager_files.h"

namespace gw {

enum class BetChoice { kHomeSide, kVisitorSide, kUnder, kOver };

// The lines a bet is placed against.
struct BetLines {
  float spread = 0;        // from the home team's side
  float totalsLine = 0;    // 0 when none was entered
  std::string totalsText;  // the totals line's shortest decimal text
};

// The highest amount a bet may have; a larger one is asked for again.
constexpr int kMaxBetAmount = 32750;

// The open bet: side bets against the spread from the chosen team's side, under and over bets
// against the totals line, named by the home team with the visitor as the opponent.
BetRecord MakeBetRecord(BetChoice choice, int week, int homeTeam, int visitingTeam,
                        const BetLines& lines, int amount, int vigTenths);

// What the bet is on: the side's label, or "Under" / "Over" and the totals line's text.
std::string BetLabel(BetChoice choice, const SideLabels& labels, const BetLines& lines);

// "$", the amount's decimal text, three spaces and the label.
std::string BetText(int amount, std::string_view label);

// Whether a stored bet stands on the game of the week: not deleted, and naming its two teams.
bool StandsOnGame(const BetRecord& bet, int week, int homeTeam, int visitingTeam);

// A stored bet's text as the game window showed it when the bet was placed: its amount and the
// label of the line it was placed against.
std::string StoredBetText(const BetRecord& bet, std::string_view homeName,
                          std::string_view visitorName);

// The copy of a week's game whose final score a bet placed now is settled from: the home team's
// when its statistics are entered, else the visitor's; none while neither copy holds them.
std::optional<GameRecord> EnteredCopy(const SeasonFile& season, int week, int homeTeam,
                                      int visitingTeam);

}  // namespace gw
