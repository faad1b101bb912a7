/*
 * Builds the texts of the game list and of the bet window's rows. GatherWeekGames reads at most
 * one game of the week from each database team's list and turns it into a list entry. BowlList
 * does the same from the stored bowl games. The row functions lay out fixed columns.
 * WithTotalsLineText and WithBetTotal then rewrite parts of an existing line row, so that row must
 * first come from LineRowText.
 */
#include "domain/game_selection.h"

#include <algorithm>

#include "domain/numbers.h"
#include "domain/pick_rule.h"
#include "domain/pictures.h"

namespace gw {

namespace {

constexpr const char* kVersus = " vs. ";
constexpr const char* kNoLineText = "  NL";
constexpr const char* kPickText = "  Pick";
constexpr const char* kBowlSuffix = " Bowl";
constexpr const char* kNoTotalsLine = " No Line";

constexpr const char* kDateLabel = " Gm Date:  ";
constexpr const char* kWeekLabel = "Week #: ";
constexpr std::size_t kWeekLabelStart = 39;  // "Week #: " is the 40th character on
constexpr const char* kSpreadRow = "  Spread:                                 Vig:";
constexpr const char* kLineRowStart = "U/O Line:                                 BTW:  $";
constexpr std::size_t kTotalsTextStart = 10;  // column 18
constexpr std::size_t kBetTotalStart = 49;    // after "BTW:  $"
// The entered texts run up to the blank before "Vig:" / "BTW:" and the window's right edge.
constexpr std::size_t kSpreadLabelWidth = 31;  // columns 19-49
constexpr std::size_t kTotalsTextWidth = 32;   // columns 18-49
constexpr std::size_t kVigorishWidth = 19;     // columns 55-73
constexpr const char* kAutoVigLabel = "%  (Auto Vig)";
constexpr const char* kManualVigLabel = "%  (Manual Vig)";

// Cuts the name to kTeamNameLength, or pads it to that length, so that " vs. " and the line start
// in the same column on every entry.
std::string NameColumn(std::string_view name) {
  std::string column(name.substr(0, std::min<std::size_t>(name.size(), kTeamNameLength)));
  column.resize(kTeamNameLength, ' ');
  return column;
}

// Only lengthens the text. A longer text is returned whole and pushes any later columns to the
// right.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

// The no-line value is checked before 0, and 0 shows as "Pick". Any other value goes through the
// spread picture in whole units, so -35 tenths becomes -3.5.
std::string StoredLineText(int spreadTenths) {
  if (IsNoLine(spreadTenths)) return kNoLineText;
  if (spreadTenths == 0) return kPickText;
  return FormatPicture(static_cast<float>(spreadTenths) / 10.0f, kSpreadPicture);
}

std::string MatchupText(std::string_view visitorName, std::string_view homeName) {
  // The visitor comes first, and the home team's name is upper-cased.
  return NameColumn(visitorName) + kVersus + UpperCaseName(NameColumn(homeName));
}

std::string GameEntryText(std::string_view visitorName, std::string_view homeName,
                          int spreadTenths) {
  return MatchupText(visitorName, homeName) + ' ' + StoredLineText(spreadTenths);
}

// Keeps the entry's text up to kEntryLineStart and puts the new spread after it. The spread here
// is a float, not tenths, so only 0 is special.
std::string EntryAfterVisit(std::string_view entryText, float spread) {
  std::string text(entryText.substr(0, std::min(entryText.size(), kEntryLineStart)));
  return text + (spread == 0 ? std::string(kPickText) : FormatPicture(spread, kSpreadPicture));
}

// Trailing blanks of the stored fixed-width name are dropped before " Bowl" is added. An all-blank
// name gives " Bowl" alone.
std::string BowlTitle(std::string_view storedName) {
  const std::size_t end = storedName.find_last_not_of(' ');
  const std::string_view name =
      end == std::string_view::npos ? std::string_view() : storedName.substr(0, end + 1);
  return std::string(name) + kBowlSuffix;
}

std::vector<GameListEntry> GatherWeekGames(const SeasonFile& season, int week,
                                           const TeamNames& names) {
  std::vector<GameListEntry> entries;
  // The loop breaks after the first game of the week in a team's list, whether or not that game is
  // kept. A later game of the same week is never looked at.
  for (int team = 1; team <= kDatabaseTeams; ++team) {
    const int count = season.GameCount(team);
    for (int n = 1; n <= count; ++n) {
      const GameRecord game = season.ReadGame(team, n);
      if (game.week != week) continue;
      // Games against the other opponents are not offered for a pick.
      if (game.visitor <= kDatabaseTeams && game.home <= kDatabaseTeams) {
        GameListEntry entry;
        entry.visitor = game.visitor;
        entry.home = game.home;
        entry.spreadTenths = game.spreadTenths;
        entry.text =
            GameEntryText(names.Name(game.visitor), names.Name(game.home), game.spreadTenths);
        entries.push_back(std::move(entry));
      }
      break;
    }
  }
  return entries;
}

// Element 0 of both arrays is unused, and there is one entry per bowl, in order. A visitor of 0
// means the teams are not yet chosen, so the entry shows only the bowl's title.
std::vector<GameListEntry> BowlList(const std::array<std::string, kBowls + 1>& storedNames,
                                    const std::array<GameRecord, kBowls + 1>& games,
                                    const TeamNames& names) {
  std::vector<GameListEntry> entries;
  for (int b = 1; b <= kBowls; ++b) {
    const GameRecord& game = games[static_cast<std::size_t>(b)];
    GameListEntry entry;
    entry.bowlName = BowlTitle(storedNames[static_cast<std::size_t>(b)]);
    entry.text = entry.bowlName;
    entry.teamsKnown = false;
    if (game.visitor != 0) {
      entry.visitor = game.visitor;
      entry.home = game.home;
      entry.spreadTenths = game.spreadTenths;
      entry.text =
          GameEntryText(names.Name(game.visitor), names.Name(game.home), game.spreadTenths);
      entry.teamsKnown = true;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// True when the two teams are the same, or when either one already plays in any of the bowls.
bool BowlTeamsWrong(int first, int second, const std::array<GameRecord, kBowls + 1>& games) {
  if (first == second) return true;
  for (int b = 1; b <= kBowls; ++b) {
    const GameRecord& game = games[static_cast<std::size_t>(b)];
    for (int team : {first, second}) {
      if (game.visitor == team || game.home == team) return true;
    }
  }
  return false;
}

// The date part is padded to 39 characters, so "Week #: " starts at the 40th character. The week
// number follows it.
std::string GameDateRowText(std::string_view dateOrBowl, int week) {
  return Padded(kDateLabel + std::string(dateOrBowl), kWeekLabelStart) + kWeekLabel +
         IntegerText(week);
}

std::string SpreadRowText() {
  return kSpreadRow;
}

std::string LineRowText(std::int32_t weekBetTotal) {
  return kLineRowStart + IntegerText(weekBetTotal);
}

// Writes the padded totals text over the row from position 10, lengthening the row when it is too
// short. The 32-wide field clears the old text up to the blank before "BTW:".
std::string WithTotalsLineText(std::string_view lineRow, std::string_view totalsText) {
  std::string row(lineRow);
  const std::string field = TotalsLineField(totalsText);
  if (row.size() < kTotalsTextStart + field.size())
    row.resize(kTotalsTextStart + field.size(), ' ');
  row.replace(kTotalsTextStart, field.size(), field);
  return row;
}

// Cuts the row right after "$" and appends the new total, so a shorter total leaves no digits of
// the old one behind.
std::string WithBetTotal(std::string_view lineRow, std::int32_t weekBetTotal) {
  std::string row(lineRow.substr(0, std::min(lineRow.size(), kBetTotalStart)));
  return row + IntegerText(weekBetTotal);
}

std::string SpreadLabelField(std::string_view homeSideLabel) {
  return Padded(std::string(homeSideLabel), kSpreadLabelWidth);
}

std::string TotalsLineField(std::string_view totalsText) {
  return Padded(std::string(totalsText), kTotalsTextWidth);
}

// Vigorish is held in tenths of a percent but shown in whole percent. For example, 105 tenths
// shows "10", because integer division drops the half. The label then follows, and the field is
// padded to 19.
std::string VigorishField(int gameVigTenths, bool autoVig) {
  return Padded(IntegerText(gameVigTenths / 10) + (autoVig ? kAutoVigLabel : kManualVigLabel),
                kVigorishWidth);
}

// When entered is false the text is " No Line", whatever the value.
std::string TotalsLineText(float totalsLine, bool entered) {
  return entered ? DecimalText(totalsLine) : std::string(kNoTotalsLine);
}

}  // namespace gw
