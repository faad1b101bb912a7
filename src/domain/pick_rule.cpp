/*
 * Turns a game's figures and keyed lines into a side decision, a totals decision, the side labels
 * and the eight pick rows, and stores the side pick. DecidePick runs these steps in order:
 * DecideSide and DecideTotals first, then MakeSideLabels, then MakePickRows, which reads the side
 * and totals decisions and places one of the labels on the play row. StoreSidePick is called on
 * its own with a SidePick and hands the pick file the picked team's score when the game's result
 * is already entered.
 */
#include "domain/pick_rule.h"

#include "domain/numbers.h"

namespace gw {

namespace {

// The column widths of this heading match TeamRow: a 14-character name, then fields of 7, 12, 12
// and 12 characters.
constexpr const char* kPickHeading = "  Team           Pts/Yd     Sum/Avg       #GMS       Net TO";
constexpr const char* kPickRule = "  ----           ------     -------       ----       ------";
constexpr const char* kNoPlayLine = "Play:  None                            PSR:  0";
constexpr const char* kPlayLabel = "Play:  ";
// The strength figure is not computed: a play shows question marks in its place.
constexpr const char* kStrengthOfPlay = "PSR: ???";
constexpr const char* kTotalsLabel = " U/O: ";
constexpr const char* kPlayOver = "    (Play Over) ";
constexpr const char* kPlayUnder = "    (Play Under)";
constexpr const char* kNoPlay = "    (No Play)";
constexpr const char* kHomeFieldLabel = "HFA: ";
// Where "PSR" and "HFA" start in their lines: spaces fill the line up to this length.
constexpr std::size_t kSecondColumn = 39;

// Drops trailing spaces only. An empty name or one made only of spaces comes back empty, because
// find_last_not_of then gives npos.
std::string TrimmedCopy(std::string_view name) {
  const std::size_t end = name.find_last_not_of(' ');
  return std::string(name.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// A name in its 14-character column.
std::string NameColumn(std::string_view name) {
  // A longer name is cut to the column, and a shorter one is padded with spaces.
  std::string column(name.substr(0, kTeamNameLength));
  column.resize(kTeamNameLength, ' ');
  return column;
}

// A text already at or past `length` is returned unchanged, so an overlong label pushes the second
// column right instead of being cut.
std::string PadTo(std::string text, std::size_t length) {
  if (text.size() < length) text.append(length - text.size(), ' ');
  return text;
}

std::string TeamRow(std::string_view name, int yardPoints, int ratioPoints, int gamesUsed,
                    int netTurnovers) {
  return NameColumn(name) + RightAligned(IntegerText(yardPoints), 7) +
         RightAligned(IntegerText(ratioPoints), 12) + RightAligned(IntegerText(gamesUsed), 12) +
         RightAligned(IntegerText(netTurnovers), 12);
}

}  // namespace

// A margin of 3 against a spread of -3.0 gives 0, which does not cover; a margin of 4 gives 1 and
// covers.
bool HomeCovers(int margin, float spread) {
  return static_cast<float>(margin) + spread > 0;
}

SidePick DecideSide(const MatchupFigures& figures, int homeTeam, int visitingTeam, float spread) {
  // Each method's margin is tested on its own against the same spread, so the two can disagree.
  const auto yardMargin =
      static_cast<std::int16_t>(figures.homeYardPoints - figures.visitorYardPoints);
  const auto ratioMargin =
      static_cast<std::int16_t>(figures.homeRatioPoints - figures.visitorRatioPoints);
  const bool coversByYards = HomeCovers(yardMargin, spread);
  const bool coversByRatio = HomeCovers(ratioMargin, spread);
  if (coversByYards && coversByRatio) {
    // Tenths from the picked team's side: a home spread of -3.5 is stored as -35, and the visitor
    // would get 35.
    return {PickDecision::kHome, homeTeam, visitingTeam, RoundToInt(spread * 10.0f)};
  }
  if (!coversByYards && !coversByRatio) {
    return {PickDecision::kVisitor, visitingTeam, homeTeam, RoundToInt(-spread * 10.0f)};
  }
  return {PickDecision::kNone, homeTeam, visitingTeam, 0};
}

TotalsPlay DecideTotals(int predictedTotal, float totalsLine) {
  const auto predicted = static_cast<float>(predictedTotal);
  // A line of 0.4 or 0.5 rounds to 0 (half to even), so it counts as no line. Otherwise a
  // prediction of 45 against 44.5 plays over.
  if (totalsLine == predicted || RoundToInt(totalsLine) == 0) return TotalsPlay::kNone;
  return predicted > totalsLine ? TotalsPlay::kOver : TotalsPlay::kUnder;
}

std::string UpperCaseName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

SideLabels MakeSideLabels(std::string_view homeName, std::string_view visitorName,
                          const GameLines& lines) {
  SideLabels labels;
  const float spread = lines.spread;
  // An empty spread still signs the label by its value, which is 0 here, so the sign cell stays
  // blank.
  labels.spreadText = lines.spreadEntered ? DecimalText(spread) : kPickEmText;
  // The sign cell holds '+' only for a positive spread. A negative spread brings its own '-' in
  // the number text, and zero or positive brings a leading space.
  labels.homeSideLabel = UpperCaseName(TrimmedCopy(homeName)) + ' ' +
                         (spread > 0 ? '+' : kSignCellBlank) + labels.spreadText;
  // From the visitor's side a spread typed as 0 is a pick 'em as well.
  const float visitorSpread = -spread;
  // The visitor's text comes from the negated spread, not from spreadText, and its name keeps its
  // stored case, unlike the home name.
  labels.visitorSideLabel =
      TrimmedCopy(visitorName) + ' ' + (visitorSpread > 0 ? '+' : kSignCellBlank) +
      (visitorSpread == 0 ? std::string(kPickEmText) : DecimalText(visitorSpread));
  return labels;
}

PickRows MakePickRows(const MatchupFigures& f, const SidePick& side, TotalsPlay totals,
                      const SideLabels& labels, std::string_view homeName,
                      std::string_view visitorName) {
  PickRows rows;
  rows[0] = kPickHeading;
  rows[1] = kPickRule;
  // The visitor goes on the first team row and the home team on the second, in capitals; rows 4
  // and 6 stay empty.
  rows[2] = TeamRow(visitorName, f.visitorYardPoints, f.visitorRatioPoints, f.visitorGamesUsed,
                    f.visitorNetTurnovers);
  rows[3] = TeamRow(UpperCaseName(NameColumn(homeName)), f.homeYardPoints, f.homeRatioPoints,
                    f.homeGamesUsed, f.homeNetTurnovers);
  switch (side.side) {
    case PickDecision::kNone:
      rows[5] = kNoPlayLine;
      break;
    case PickDecision::kHome:
      // Padding to kSecondColumn makes "PSR" start where "HFA" starts on the totals row.
      rows[5] = PadTo(kPlayLabel + labels.homeSideLabel, kSecondColumn) + kStrengthOfPlay;
      break;
    case PickDecision::kVisitor:
      rows[5] = PadTo(kPlayLabel + labels.visitorSideLabel, kSecondColumn) + kStrengthOfPlay;
      break;
  }
  const char* play = totals == TotalsPlay::kOver    ? kPlayOver
                     : totals == TotalsPlay::kUnder ? kPlayUnder
                                                    : kNoPlay;
  rows[7] = PadTo(kTotalsLabel + IntegerText(f.predictedTotal) + play, kSecondColumn) +
            kHomeFieldLabel + IntegerText(f.homeFieldAdvantage);
  return rows;
}

Pick DecidePick(const MatchupFigures& figures, int homeTeam, int visitingTeam,
                const GameLines& lines, const TeamNames& names) {
  Pick pick;
  pick.figures = figures;
  pick.side = DecideSide(figures, homeTeam, visitingTeam, lines.spread);
  pick.totals = DecideTotals(figures.predictedTotal, lines.totalsLine);
  const std::string& homeName = names.Name(homeTeam);
  const std::string& visitorName = names.Name(visitingTeam);
  pick.labels = MakeSideLabels(homeName, visitorName, lines);
  pick.rows = MakePickRows(figures, pick.side, pick.totals, pick.labels, homeName, visitorName);
  return pick;
}

bool StoreSidePick(const SidePick& side, int week, bool lastYearStats, int previousGamesUsed,
                   const std::optional<GameRecord>& entered) {
  // Both scores stay 0 with no play or no entered result. SeenFrom puts the picked team's points
  // first.
  int teamPoints = 0, opponentPoints = 0;
  if (entered && side.side != PickDecision::kNone) {
    const GameFromSide picked = SeenFrom(*entered, side.pickedTeam);
    teamPoints = picked.points;
    opponentPoints = picked.opponentPoints;
  }
  return PickFile::StorePick(week, side.side, side.pickedTeam, side.otherTeam, side.pickLineTenths,
                             lastYearStats, previousGamesUsed, teamPoints, opponentPoints);
}

}  // namespace gw
