// "Picks...": the week's games (or the bowls), the spread, totals line and vigorish of the chosen
// game, the pick on the game window and in the pick file, and up to two bets on the game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "domain/pick_rule.h"
#include "domain/run_state.h"
#include "domain/settings.h"
#include "tui/colors.h"

namespace gw {

// Runs the command until the user leaves the game list (or a line entry) with Esc. The
// settings give the vigorish and the number of games the figures use.
void RunPicks(RunState& run, const Settings& settings, const SeasonTables& tables,
              const ScreenColors& colors);

// The pick of a game whose lines are entered: figures from both seasons' files, the decision
// stored in the pick file and shown on rows 13-20 of the game window (with a box after it when
// the pick file would not take it). A game already entered (`entered`) gives the stored pick its
// final points at once.
Pick MakePick(int homeTeam, int visitingTeam, const GameLines& lines, const RunState& run,
              const Settings& settings, const TeamNames& names, const ScreenColors& colors,
              const std::optional<GameRecord>& entered = std::nullopt);

// What the bet entry needs of the game window.
struct BetEntryGame {
  int homeTeam = 0;
  int visitingTeam = 0;
  GameLines lines;
  bool totalsEntered = false;
  std::string totalsText;  // the totals line as the window shows it
  int gameVigTenths = 0;
  SideLabels labels;
  // The game's final score when its statistics are already entered: a bet placed on it is
  // settled as it is stored, as the data entry settles the bets it finds.
  std::optional<GameRecord> entered;
  // Rows 10 and 11 as the window opens: the bets already on the game, as far as they fit.
  std::array<std::string, 2> betRows;
};

// Up to two bets (one without a totals line) on the game, each shown on rows 10-11, added to the
// week's total on row 9 and appended to the bet file, settled already on a game entered. A bet the
// file will not take is told in a box and not placed: it is asked for afresh. `lineRow` is row 9's
// text, kept up to date with the total.
void EnterBets(const BetEntryGame& game, std::int32_t& weekBetTotal, std::string& lineRow, int week,
               const TeamNames& names, const ScreenColors& colors);

// A question on the prompt row: keys are taken in capitals until one of `allowed` or Esc comes.
std::string AskKey(const std::string& prompt, const std::string& allowed,
                   const ScreenColors& colors);

}  // namespace gw
