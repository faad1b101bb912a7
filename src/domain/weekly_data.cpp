/*
 * Turns a team's games in the season file into what the weekly entry, missing-data and database
 * screens show. That covers the week list with its marks, the table of fields the entry lines
 * edit, a check of the opponent's copy for a differing score, the teams still lacking statistics,
 * and the database lines. Games are viewed from the team's side through SeenFrom.
 */
#include "domain/weekly_data.h"

#include "domain/numbers.h"
#include "domain/pick_rule.h"
#include "domain/run_state.h"

namespace gw {

namespace {

constexpr char kCheckMark = static_cast<char>(251);
constexpr char kNotEntered = '\0';  // shown as a blank
constexpr char kNoGame = '-';

std::string Name14(const TeamNames& names, int team) {
  std::string name = names.Name(team);
  name.resize(kTeamNameLength, ' ');
  return name;
}

// Three figures joined by "-", each with its leading blank when not negative.
std::string Figures(int a, int b, int c) {
  return IntegerText(a) + "-" + IntegerText(b) + "-" + IntegerText(c);
}

}  // namespace

// --- weekly data entry

WeekList BuildWeekList(std::span<const GameRecord> games, int team) {
  WeekList list;
  // There are kWeeks + 1 elements so that a week number indexes its own item. Every week starts as
  // its number padded to 4 plus the no-game mark, and games below overwrite that mark at index 4;
  // week 3, for example, starts as "3   -".
  list.items.assign(kWeeks + 1, "");
  for (int w = 1; w <= kWeeks; ++w) {
    std::string text = std::to_string(w);
    text.resize(4, ' ');
    list.items[static_cast<std::size_t>(w)] = text + kNoGame;
  }
  for (const GameRecord& game : games) {
    if (game.week < 1 || game.week > kWeeks) continue;
    const bool entered = DataPresent(game);
    // kNotEntered puts a NUL character into the string, so its length stays at 5.
    list.items[static_cast<std::size_t>(game.week)][4] = entered ? kCheckMark : kNotEntered;
    list.opponentOfWeek[static_cast<std::size_t>(game.week)] = game.visitor + game.home - team;
    // This is set only while it is still 0, so the first unentered game in block order decides it.
    if (!entered && list.preselectedWeek == 0) list.preselectedWeek = game.week;
  }
  return list;
}

// The offense and points-for lines edit the home fields and the defense and against lines the
// visitor fields, because entry works on the record as turned to the team's side by OrientToTeam.
const std::array<EntryLine, kEntryLines> kEntryLineTable = {{
    {"Yards Rushing Offense [", &GameRecord::homeRushYards},
    {"Yards Passing Offense [", &GameRecord::homePassYards},
    {"Yards Rushing Defense [", &GameRecord::visitorRushYards},
    {"Yards Passing Defense [", &GameRecord::visitorPassYards},
    {"Points Scored For     [", &GameRecord::homePoints},
    {"Points Scored Against [", &GameRecord::visitorPoints},
    {"Turnovers - Giveaways [", &GameRecord::homeGiveaways},
    {"Turnovers - Takeaways [", &GameRecord::visitorGiveaways},
}};

std::optional<GameRecord> DifferingOpponentCopy(const SeasonFile& season, int team,
                                                const GameRecord& entered) {
  const int opponent = entered.visitor + entered.home - team;
  if (opponent < 1 || opponent > kDatabaseTeams || opponent == team) return std::nullopt;
  const std::optional<int> position = season.FindGameOfWeek(opponent, entered.week);
  if (!position) return std::nullopt;
  const GameRecord copy = season.ReadGame(opponent, *position);
  // The week's game found in the opponent's block must pair the same two teams; otherwise it is
  // another game and nothing is compared.
  const bool sameGame = (copy.home == team && copy.visitor == opponent) ||
                        (copy.home == opponent && copy.visitor == team);
  if (!sameGame || !DataPresent(copy)) return std::nullopt;
  const GameFromSide ours = SeenFrom(entered, team);
  // Both copies are seen from team's side, so the scores compare correctly whichever copy stores
  // the team as home.
  const GameFromSide theirs = SeenFrom(copy, team);
  if (ours.points == theirs.points && ours.opponentPoints == theirs.opponentPoints) {
    return std::nullopt;
  }
  return copy;
}

// --- missing-data report

std::vector<int> TeamsMissingData(const SeasonFile& season, int week) {
  std::vector<int> teams;
  for (int team = 1; team <= kDatabaseTeams; ++team) {
    if (const auto position = season.FindGameOfWeek(team, week)) {
      if (!DataPresent(season.ReadGame(team, *position))) teams.push_back(team);
    }
  }
  return teams;
}

// --- database view

std::string DatabaseTitle(const TeamNames& names, int team) {
  return "Database For " + Name14(names, team);
}

std::string DatabaseLine(const GameRecord& game, int team, std::span<const std::int32_t> weekDates,
                         const TeamNames& names) {
  const GameFromSide side = SeenFrom(game, team);
  const std::int32_t date = game.week >= 0 && static_cast<std::size_t>(game.week) < weekDates.size()
                                ? weekDates[static_cast<std::size_t>(game.week)]
                                : 0;
  std::string opponent = Name14(names, side.opponent);
  if (!side.home) opponent = UpperCaseName(opponent);

  std::string spread;
  // NL and Pick are decided from the stored spread, while the figure shown comes from the team's
  // side.
  if (IsNoLine(game.spreadTenths)) {
    spread = "     NL";
  } else if (game.spreadTenths == 0) {
    spread = "   Pick";
  } else {
    spread = RightAligned(DecimalText(static_cast<float>(side.spreadTenths) / 10.0f), 7);
  }

  return MonthDay(date) + "  " + opponent + spread +
         RightAligned(IntegerText(side.points) + "-" + IntegerText(side.opponentPoints), 10) +
         RightAligned(Figures(side.rushYards, side.passYards, side.giveaways), 14) +
         RightAligned(
             Figures(side.opponentRushYards, side.opponentPassYards, side.opponentGiveaways), 14);
}

}  // namespace gw
