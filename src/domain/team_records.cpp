/*
 * Builds the team schedule and the conference turnover table from season-file game records,
 * turning counts and tenths into fixed-width screen text. Both builders read a team's block
 * through GamesOf and view each game from the team's side with SeenFrom. They then accumulate
 * counts and format each line with the small text helpers; TenthsText and RoundHalfEvenToInt
 * underlie every percentage and average.
 */
#include "domain/team_records.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "domain/run_state.h"

namespace gw {

namespace {

// The shortest decimal text of tenths / 10: a leading blank when not negative, no 0 before the
// point (" .5"), no point for a whole number (" 7").
std::string TenthsText(int tenths) {
  // For example, 5 gives " .5", 70 gives " 7", -35 gives "-3.5" and 0 gives " 0". The whole part
  // is written only when it is nonzero or the value itself is 0.
  const int magnitude = std::abs(tenths);
  std::string text = tenths < 0 ? "-" : " ";
  if (magnitude >= 10 || magnitude == 0) text += std::to_string(magnitude / 10);
  if (magnitude % 10 != 0) text += "." + std::to_string(magnitude % 10);
  return text;
}

// A whole number's decimal text with its leading blank when not negative.
std::string IntText(int value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Rounded to the nearest whole number in single precision, an exact half to the even neighbour.
int RoundHalfEvenToInt(float value) {
  // std::nearbyint follows the current rounding mode, which by default rounds to nearest with ties
  // to even.
  return static_cast<int>(std::nearbyint(value));
}

std::string Name14(const TeamNames& names, int team) {
  std::string name = names.Name(team);
  // Pads with blanks or truncates to exactly kTeamNameLength characters, so the columns after the
  // name line up.
  name.resize(kTeamNameLength, ' ');
  return name;
}

std::string Capitals(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::int32_t DateOfWeek(std::span<const std::int32_t> weekDates, int week) {
  // A week outside weekDates gives date 0 instead of reading past the span.
  return week >= 0 && static_cast<std::size_t>(week) < weekDates.size()
             ? weekDates[static_cast<std::size_t>(week)]
             : 0;
}

std::vector<GameRecord> GamesOf(const SeasonFile& file, int team) {
  std::vector<GameRecord> games;
  const int count = file.GameCount(team);
  games.reserve(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) games.push_back(file.ReadGame(team, n));
  return games;
}

}  // namespace

// --- team schedule

std::string PercentText(const WonLostTied& record) {
  // Ties stay out of the denominator. For a 2-1-0 record, 2/3 * 1000 = 666.67 rounds to 667, which
  // gives " 66.7".
  const int counted = record.won + record.lost;
  if (counted == 0) return " 0";
  const float share = static_cast<float>(record.won) / static_cast<float>(counted);
  return TenthsText(RoundHalfEvenToInt(share * 1000.0f));
}

std::string RecordText(const WonLostTied& record) {
  return IntText(record.won) + "-" + IntText(record.lost) + "-" + IntText(record.tied) + "  (" +
         PercentText(record).substr(1) + "%)";
}

std::string SpreadText(int spreadTenths) {
  if (IsNoLine(spreadTenths)) return "      NL";
  if (spreadTenths == 0) return "    Pick";
  return RightAligned(TenthsText(spreadTenths), 8);
}

TeamSchedule BuildTeamSchedule(Season season, int team, std::span<const GameRecord> games,
                               std::span<const std::int32_t> weekDates, const TeamNames& names) {
  TeamSchedule s;
  s.title = std::string(season == Season::kCurrent ? "1994" : "1993") + " Schedule For " +
            TrimmedName(names.Name(team));
  for (const GameRecord& game : games) {
    const GameFromSide side = SeenFrom(game, team);
    ScheduleLine line;
    line.week = game.week;
    line.opponent = side.opponent;
    line.home = side.home;
    line.points = side.points;
    line.opponentPoints = side.opponentPoints;
    line.spreadTenths = side.spreadTenths;

    // A game counts as played only when its two scores sum to nonzero, so a 0-0 game is left out
    // of both records.
    const bool played = side.points + side.opponentPoints != 0;
    if (played) {
      if (side.points > side.opponentPoints) {
        ++s.straightUp.won;
      } else if (side.points < side.opponentPoints) {
        ++s.straightUp.lost;
      } else {
        ++s.straightUp.tied;
      }
    }
    if (played && !IsNoLine(side.spreadTenths)) {
      const float spread = static_cast<float>(side.spreadTenths) / 10.0f;
      // For example, 17 points and 20 against with a spread of 35 tenths gives 17 + (3.5 - 20) =
      // 0.5, a W.
      const float margin =
          static_cast<float>(side.points) + (spread - static_cast<float>(side.opponentPoints));
      if (margin > 0.0f) {
        line.atsLetter = 'W';
        ++s.ats.won;
      } else if (margin < 0.0f) {
        line.atsLetter = 'L';
        ++s.ats.lost;
      } else {
        line.atsLetter = 'T';
        ++s.ats.tied;
      }
    }
    // The point sums take every game in the block, played or not.
    s.pointsFor += side.points;
    s.pointsAgainst += side.opponentPoints;

    const std::string opponent = Name14(names, side.opponent);
    // The opponent's name goes in capitals when the viewed team is away. The letter column is left
    // empty when no grade was made.
    line.text = MonthDay(DateOfWeek(weekDates, game.week)) + "  " +
                (side.home ? opponent : Capitals(opponent)) +
                RightAligned(IntText(side.points), 5) +
                RightAligned(IntText(side.opponentPoints), 5) + SpreadText(side.spreadTenths) +
                "     " + (line.atsLetter == ' ' ? "" : std::string(1, line.atsLetter));
    s.games.push_back(std::move(line));
  }
  // The current season's record against the spread is not shown while the season runs; the
  // letters of its games are.
  s.atsShown = season == Season::kCurrent ? WonLostTied{} : s.ats;
  s.recordText = RecordText(s.straightUp);
  s.atsText = RecordText(s.atsShown);
  s.pointsForText = IntText(s.pointsFor);
  s.pointsAgainstText = RightAligned(IntText(s.pointsAgainst), 5);
  return s;
}

TeamSchedule BuildTeamSchedule(const SeasonFile& file, int team,
                               std::span<const std::int32_t> weekDates, const TeamNames& names) {
  const std::vector<GameRecord> games = GamesOf(file, team);
  return BuildTeamSchedule(file.Which(), team, games, weekDates, names);
}

// --- turnover table

const std::array<int, 11> kConferenceRows = {0, 9, 7, 8, 10, 6, 10, 6, 6, 8, 10};

int TurnoverTableRows(int conference, int teamsInConference) {
  const int fixed = conference >= 1 && conference <= 10
                        ? kConferenceRows[static_cast<std::size_t>(conference)]
                        : 0;
  // For example, a fixed count of 7 with 9 teams in the conference sizes the table for 9 rows. A
  // conference outside 1-10 uses its team count alone.
  return std::max(fixed, teamsInConference);
}

std::string TurnoverTitle(int conference) {
  const char* name = conference >= 1 && conference <= 10
                         ? kConferenceNames[static_cast<std::size_t>(conference)]
                         : "";
  return std::string(name) + " Conference";
}

std::string TurnoverAverageText(int sum, int games) {
  // Sum 11 over 5 games: 2.2 * 10 = 22 gives " 2.2". Sum 5 over 5: 10 gives " 1", which gains
  // ".0". Sum 1 over 2: 5 gives " .5", and a 0 is inserted after the sign position to make " 0.5".
  if (sum == 0 || games == 0) return " 0.0";
  const float perGame = static_cast<float>(sum) / static_cast<float>(games);
  std::string text = TenthsText(RoundHalfEvenToInt(perGame * 10.0f));
  const std::size_t point = text.find('.');
  if (point == std::string::npos) {
    text += ".0";
  } else if (point == 1) {
    text.insert(1, "0");
  }
  return text;
}

TurnoverRow BuildTurnoverRow(int team, std::span<const GameRecord> games, const TeamNames& names) {
  TurnoverRow row;
  row.team = team;
  for (const GameRecord& game : games) {
    // Only games with statistics entered add to the sums and to the game count that the averages
    // divide by.
    if (!DataPresent(game)) continue;
    const GameFromSide side = SeenFrom(game, team);
    row.giveaways += side.giveaways;
    row.takeaways += side.opponentGiveaways;
    ++row.games;
  }
  const int difference = row.takeaways - row.giveaways;
  std::string differenceText = IntText(difference);
  // A positive difference shows its sign in place of the leading blank, so 3 becomes "+3"; zero
  // keeps its blank.
  if (difference > 0) differenceText[0] = '+';
  row.text = Name14(names, team) + RightAligned(IntText(row.giveaways), 4) +
             RightAligned(IntText(row.takeaways), 4) + "  " + RightAligned(differenceText, 4) +
             RightAligned(IntText(row.games), 5) + "    " +
             TurnoverAverageText(row.giveaways, row.games) + "     " +
             TurnoverAverageText(row.takeaways, row.games);
  return row;
}

std::vector<TurnoverRow> BuildTurnoverTable(const SeasonFile& file, int conference,
                                            std::span<const int> conferenceOf,
                                            const TeamNames& names) {
  std::vector<TurnoverRow> rows;
  // The bound on conferenceOf's size keeps a short table from being read past its end, and teams
  // beyond it are skipped.
  for (int t = 1; t <= kDatabaseTeams && static_cast<std::size_t>(t) < conferenceOf.size(); ++t) {
    if (conferenceOf[static_cast<std::size_t>(t)] != conference) continue;
    const std::vector<GameRecord> games = GamesOf(file, t);
    rows.push_back(BuildTurnoverRow(t, games, names));
  }
  return rows;
}

}  // namespace gw
