// The pick rule: which side of a game to play against the spread (only when both methods agree)
// and which side of the total to play, with the texts the pick screen shows. Nothing is drawn;
// the pick screen and a replay of the season apply the same rule.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "domain/matchup.h"
#include "season/team_files.h"
#include "wagers/wager_files.h"

namespace gw {

// The lines keyed in for a game.
struct GameLines {
  float spread = 0;  // from the home team's side: negative when the home team gives points
  bool spreadEntered = false;  // false: left empty, a pick 'em
  float totalsLine = 0;        // 0 when left empty
};

struct SidePick {
  PickDecision side = PickDecision::kNone;
  int pickedTeam = 0;      // with no play: the home team
  int otherTeam = 0;       // with no play: the visiting team
  int pickLineTenths = 0;  // the spread from the picked team's side; 0 with no play
  bool operator==(const SidePick&) const = default;
};

enum class TotalsPlay { kNone, kOver, kUnder };

// Whether the home team covers by a margin: strictly, so a margin that exactly offsets the
// spread is a failure to cover.
bool HomeCovers(int margin, float spread);

// The home team when it covers by both methods, the visitor when it covers by neither (both
// predictions exactly on the spread included), no play when the methods disagree.
SidePick DecideSide(const MatchupFigures& figures, int homeTeam, int visitingTeam, float spread);

// Over or under when the line differs from the predicted total; none for no line, a line that
// rounds to 0, or a line equal to the prediction.
TotalsPlay DecideTotals(int predictedTotal, float totalsLine);

// The blank that stands in the sign cell of a side label when there is no plus sign.
constexpr char kSignCellBlank = ' ';
constexpr const char* kPickEmText = "Pick 'em";

// The two sides as the pick and the bets name them: the home team in capitals with the spread,
// the visitor as stored with the spread from its side.
struct SideLabels {
  std::string spreadText;
  std::string homeSideLabel;
  std::string visitorSideLabel;
  bool operator==(const SideLabels&) const = default;
};
SideLabels MakeSideLabels(std::string_view homeName, std::string_view visitorName,
                          const GameLines& lines);

// Rows 13 to 20 of the game window, each to be written at column 11; rows 17 and 19 are empty
// (they stay blank).
constexpr int kFirstPickRow = 13;
constexpr int kPickColumn = 11;
using PickRows = std::array<std::string, 8>;

struct Pick {
  MatchupFigures figures;
  SidePick side;
  TotalsPlay totals = TotalsPlay::kNone;
  SideLabels labels;
  PickRows rows;
};

// The texts of the pick rows for the figures, decisions and labels.
PickRows MakePickRows(const MatchupFigures& figures, const SidePick& side, TotalsPlay totals,
                      const SideLabels& labels, std::string_view homeName,
                      std::string_view visitorName);

// The whole pick of a game from its figures (names from the shared team table).
Pick DecidePick(const MatchupFigures& figures, int homeTeam, int visitingTeam,
                const GameLines& lines, const TeamNames& names);

// Records the side pick in the pick file: a pick replaces an earlier one of the game, no play
// withdraws it. The settings are kept with the pick. A game whose final score is already entered
// (`entered`, a copy holding its statistics) gives the pick its points at once, as the data
// entry of the game would.
bool StoreSidePick(const SidePick& side, int week, bool lastYearStats, int previousGamesUsed,
                   const std::optional<GameRecord>& entered = std::nullopt);

// A team name in capitals (letters a-z only: the names are code-page-437 text).
std::string UpperCaseName(std::string_view name);

}  // namespace gw
