/*
 * Replays a stored season game by game the way the Picks screen would have judged it, tallies the
 * plays against the spread, and renders the tallies and the user's own pick and bet records as
 * text tables. RunBacktest collects each game between database teams once, JudgeGame gathers
 * figures from earlier games and decides a side, and MethodTally sums the results by week and for
 * the season. SweepBacktest repeats the whole run for every previous-games setting. WilsonInterval
 * and BreakEvenRate supply the rates shown beside each record. BuildOwnRecord grades the user's
 * picks and sums their bets week by week.
 */
#include "domain/backtest.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "domain/numbers.h"
#include "domain/pictures.h"
#include "domain/run_state.h"
#include "storage/record_file.h"

namespace gw {

namespace {

// Games involving any team number outside 1..kDatabaseTeams are left out of the backtest.
bool IsDatabaseTeam(int team) {
  return team >= 1 && team <= kDatabaseTeams;
}

// The copy of the week's game between the two teams in `team`'s block.
std::optional<GameRecord> CopyInBlock(const SeasonGames& season, int team, int week, int home,
                                      int visitor) {
  const int count = season.GameCount(team);
  // Games in a team's block are numbered 1..GameCount; the first record matching week, home and
  // visitor is returned.
  for (int n = 1; n <= count; ++n) {
    const GameRecord game = season.ReadGame(team, n);
    if (game.week == week && game.home == home && game.visitor == visitor) return game;
  }
  return std::nullopt;
}

// A final score both copies agree on: each entered, with the same points.
bool SettledAlike(const std::optional<GameRecord>& a, const std::optional<GameRecord>& b) {
  // Scores entered in only one block, or different in the two, do not count as settled.
  return a && b && DataPresent(*a) && DataPresent(*b) && a->homePoints == b->homePoints &&
         a->visitorPoints == b->visitorPoints;
}

JudgedGame JudgeGame(const SeasonGames& season, const SeasonGames* earlier,
                     const BacktestSettings& settings, int week, int home, int visitor) {
  JudgedGame judged;
  judged.week = week;
  judged.home = home;
  judged.visitor = visitor;
  const std::optional<GameRecord> homeCopy = CopyInBlock(season, home, week, home, visitor);
  const std::optional<GameRecord> visitorCopy = CopyInBlock(season, visitor, week, home, visitor);
  // The line keyed in for the game is written into both copies; the home team's is taken.
  const GameRecord& lineCopy = homeCopy ? *homeCopy : *visitorCopy;
  judged.spreadTenths = lineCopy.spreadTenths;
  judged.homePoints = lineCopy.homePoints;
  judged.visitorPoints = lineCopy.visitorPoints;
  // A missing line is checked before the score, so an unscored game without a line counts as
  // kNoLine rather than kUnsettled.
  if (IsNoLine(judged.spreadTenths)) {
    judged.judged = GameJudged::kNoLine;
    return judged;
  }
  if (!SettledAlike(homeCopy, visitorCopy)) {
    judged.judged = GameJudged::kUnsettled;
    return judged;
  }

  // As the Picks screen judges the game in its week: only earlier games count, and in the
  // first weeks last season's games always fill the samples.
  MatchupSettings figureSettings;
  figureSettings.currentWeek = week;
  figureSettings.previousGamesUsed = settings.previousGamesUsed;
  figureSettings.lastYearStats = settings.lastYearStats || week < kFirstWeekWithoutLastYear;
  judged.figures = GatherMatchupFigures(home, visitor, figureSettings, season, earlier);
  // With no game at all behind a team its figures are only the advantage and the spread: a
  // play from them would be graded as if the method had judged the game.
  if (judged.figures.homeGamesUsed == 0 || judged.figures.visitorGamesUsed == 0) {
    judged.judged = GameJudged::kNoFigures;
    return judged;
  }

  // The spread is stored in tenths of a point: 35 becomes 3.5.
  const float spread = static_cast<float>(judged.spreadTenths) / 10.0f;
  judged.side = DecideSide(judged.figures, home, visitor, spread);
  if (judged.side.side == PickDecision::kNone) {
    judged.judged = GameJudged::kNoPlay;
    return judged;
  }
  judged.judged = GameJudged::kPlayed;
  // The picked side's points go first. For a visitor pick where the home team scored 20 and the
  // visitor 17, the game is graded as 17 against 20 at the line DecideSide returned.
  const bool homePicked = judged.side.side == PickDecision::kHome;
  judged.grade = GradeAgainstSpread(homePicked ? judged.homePoints : judged.visitorPoints,
                                    homePicked ? judged.visitorPoints : judged.homePoints,
                                    judged.side.pickLineTenths);
  return judged;
}

// --- text columns

constexpr int kLabelWidth = 7;
constexpr int kRecordWidth = 9;  // won-lost-push: "104-127-3"
constexpr int kUnitsWidth = 7;   // "-105.60"

// The counts are joined by dashes with no padding, e.g. "104-127-3".
std::string WonLostPushText(const WonLostPush& r) {
  return std::to_string(r.won) + '-' + std::to_string(r.lost) + '-' + std::to_string(r.push);
}

std::string Column(const std::string& text, int width) {
  return ' ' + RightAligned(text, width);
}

std::string RateColumns(const WonLostPush& r) {
  // With no decided play, both rate columns show a dash instead of 0 %.
  if (r.Decided() == 0) return Column("-", 5) + Column("-", 11);
  const RateInterval interval = WilsonInterval(r.won, r.Decided());
  // Each bound is right-aligned to 5 characters and the two are joined by a dash, filling the
  // 11-wide column, e.g. "45.2- 64.4".
  return Column(PercentColumn(r.WinRate()), 5) +
         Column(RightAligned(PercentColumn(interval.low), 5) + '-' +
                    RightAligned(PercentColumn(interval.high), 5),
                11);
}

// Label, plays, won-lost-push, win rate, interval, units.
std::string RecordColumns(const std::string& label, const WonLostPush& r, int vigTenths) {
  std::string text = label;
  // resize pads a short label and cuts a long one to kLabelWidth characters.
  text.resize(kLabelWidth, ' ');
  return text + Column(std::to_string(r.Plays()), 5) + Column(WonLostPushText(r), kRecordWidth) +
         RateColumns(r) + Column(SignedUnits(r.Units(vigTenths)), kUnitsWidth);
}

std::string TableRow(const std::string& label, const MethodTally& t, int vigTenths,
                     const std::string& running) {
  return RecordColumns(label, t.plays, vigTenths) + Column(running, 7) +
         Column(WonLostPushText(t.homePlays), 8) + Column(WonLostPushText(t.visitorPlays), 8);
}

std::string VigorishText(int vigTenths) {
  std::string text = DecimalText(static_cast<float>(vigTenths) / 10.0f);
  // A leading space from DecimalText is dropped, so vigTenths 45 reads "4.5%".
  if (!text.empty() && text.front() == ' ') text.erase(text.begin());
  return text + '%';
}

std::string Trimmed(std::string text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string MoneyColumn(float amount, int width) {
  return Column(Trimmed(FormatFixed(amount, "#######.##")), width);
}

std::string SignedMoney(float amount) {
  const std::string text = Trimmed(FormatFixed(amount, "#######.##"));
  // A positive amount that rounds to 0.00 gets no plus sign.
  return amount > 0 && text != "0.00" ? '+' + text : text;
}

}  // namespace

void WonLostPush::Add(PlayGrade grade) {
  switch (grade) {
    case PlayGrade::kWon:
      ++won;
      break;
    case PlayGrade::kLost:
      ++lost;
      break;
    case PlayGrade::kPush:
      ++push;
      break;
  }
}

void WonLostPush::Add(const WonLostPush& other) {
  won += other.won;
  lost += other.lost;
  push += other.push;
}

double WonLostPush::WinRate() const {
  return Decided() == 0 ? 0.0 : static_cast<double>(won) / Decided();
}

// Each win pays one unit and each loss costs one unit plus the vigorish, with vigTenths in tenths
// of a percent. For example, 10 won and 8 lost at vigTenths 100 gives 10 - 8 * 1.1 = 1.2 units;
// pushes cost nothing.
double WonLostPush::Units(int vigTenths) const {
  return won - lost * (1.0 + vigTenths / 1000.0);
}

RateInterval WilsonInterval(int wins, int trials) {
  // With no trials the interval is left default-built.
  if (trials <= 0) return {};
  constexpr double z = 1.959963984540054;  // the two-sided 95 % point of the normal law
  const double n = trials;
  const double p = wins / n;
  const double z2 = z * z;
  // Wilson score interval. For example, 55 wins in 100 trials gives a centre of about 0.548 and a
  // half-width of about 0.096, so 45.2 % to 64.4 %.
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  // Both bounds are clamped to the range 0 to 1.
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double BreakEvenRate(int vigTenths) {
  // Wins equal losses times (1 + v) at break-even, so the win rate w / (w + l) is (1 + v) / (2 +
  // v). At vigTenths 100 that is 1.1 / 2.1, about 52.38 %.
  const double v = vigTenths / 1000.0;
  return (1 + v) / (2 + v);
}

void MethodTally::Add(const JudgedGame& game) {
  switch (game.judged) {
    case GameJudged::kPlayed:
      plays.Add(game.grade);
      (game.side.side == PickDecision::kHome ? homePlays : visitorPlays).Add(game.grade);
      break;
    case GameJudged::kNoPlay:
      ++noPlay;
      break;
    case GameJudged::kNoLine:
      ++noLine;
      break;
    case GameJudged::kUnsettled:
      ++unsettled;
      break;
    case GameJudged::kNoFigures:
      ++noFigures;
      break;
  }
}

void MethodTally::Add(const MethodTally& other) {
  plays.Add(other.plays);
  homePlays.Add(other.homePlays);
  visitorPlays.Add(other.visitorPlays);
  noPlay += other.noPlay;
  noLine += other.noLine;
  unsettled += other.unsettled;
  noFigures += other.noFigures;
}

Backtest RunBacktest(const SeasonGames& season, const SeasonGames* earlier,
                     const BacktestSettings& settings) {
  Backtest backtest;
  backtest.settings = settings;

  // Every game between two database teams once, whichever copies of it are stored, in the
  // order of the Picks screen's list: by week, then by visiting team.
  std::vector<std::tuple<int, int, int>> keys;  // week, visitor, home
  // Every block is read, so a game stored under both of its teams is found twice; the sort and
  // unique calls below keep a single key for it.
  for (int t = 1; t <= kDatabaseTeams; ++t) {
    const int count = season.GameCount(t);
    for (int n = 1; n <= count; ++n) {
      const GameRecord game = season.ReadGame(t, n);
      if (game.week < 1 || game.week > kWeeks) continue;
      if (!IsDatabaseTeam(game.home) || !IsDatabaseTeam(game.visitor)) continue;
      // This skips records in team t's block for games t is not part of. It also ensures JudgeGame
      // finds a copy in one of the two teams' blocks.
      if (game.home != t && game.visitor != t) continue;
      keys.emplace_back(game.week, game.visitor, game.home);
    }
  }
  // Tuples sort by week, then by visitor, then by home, and unique drops the second copy of each
  // game.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

  // A week's row counts every game of the week, those before its first settled game included;
  // a week with nothing settled has no row.
  for (std::size_t i = 0; i < keys.size();) {
    BacktestWeek row{std::get<0>(keys[i]), {}, 0};
    bool anySettled = false;
    // i advances only here, so each pass of the outer loop takes the run of keys for one week.
    for (; i < keys.size() && std::get<0>(keys[i]) == row.week; ++i) {
      const auto& [week, visitor, home] = keys[i];
      JudgedGame game = JudgeGame(season, earlier, settings, week, home, visitor);
      // Every game counts in the season tally, including games of weeks that get no row.
      backtest.season.Add(game);
      row.tally.Add(game);
      // A week keeps its row once any of its games passed the line and score checks, even if that
      // game ended as kNoFigures or kNoPlay.
      anySettled = anySettled ||
                   (game.judged != GameJudged::kNoLine && game.judged != GameJudged::kUnsettled);
      backtest.games.push_back(std::move(game));
    }
    if (anySettled) backtest.weeks.push_back(row);
  }
  // The running total adds only kept rows. A dropped week holds only kNoLine or kUnsettled games,
  // so it has no plays and no units to add.
  double running = 0;
  for (BacktestWeek& w : backtest.weeks) {
    running += w.tally.plays.Units(settings.vigTenths);
    w.runningUnits = running;
  }
  return backtest;
}

std::vector<Backtest> SweepBacktest(const SeasonGames& season, const SeasonGames* earlier,
                                    const BacktestSettings& settings) {
  std::vector<Backtest> sweep;
  // One backtest per previous-games setting from kFewestGamesUsed to kMostGamesUsed, with every
  // other setting unchanged.
  for (int games = kFewestGamesUsed; games <= kMostGamesUsed; ++games) {
    BacktestSettings s = settings;
    s.previousGamesUsed = games;
    sweep.push_back(RunBacktest(season, earlier, s));
  }
  return sweep;
}

std::optional<BacktestSeasons> LoadBacktestSeasons(Season which) {
  const std::optional<SeasonFile> current = SeasonFile::Open(Season::kCurrent);
  const std::optional<SeasonFile> prior = SeasonFile::Open(Season::kPrior);
  if (which == Season::kCurrent) {
    // The current season is tested against the prior season as its earlier games when the prior
    // file opens; otherwise it is tested with no earlier games.
    if (!current) return std::nullopt;
    BacktestSeasons seasons{SeasonInMemory::Load(*current), std::nullopt};
    if (prior) seasons.earlier = SeasonInMemory::Load(*prior);
    return seasons;
  }
  if (!prior) return std::nullopt;
  BacktestSeasons seasons{SeasonInMemory::Load(*prior), std::nullopt};
  // The prior season is tested with no earlier season, and each team takes its home-field
  // advantage from the current season file, or 0 when that file does not open.
  for (int t = 1; t <= kDatabaseTeams; ++t) {
    seasons.season.SetHomeFieldAdvantage(t, current ? current->ReadHomeFieldAdvantage(t) : 0);
  }
  return seasons;
}

// --- the tables as text

std::string PercentColumn(double rate) {
  return Trimmed(FormatFixed(rate * 100.0, "###.#"));
}

std::string SignedUnits(double units) {
  const std::string text = Trimmed(FormatFixed(units, "####.##"));
  // A small negative amount that rounds to "-0.00" is shown as "0.00".
  if (text == "-0.00") return "0.00";
  return units > 0 && text != "0.00" ? '+' + text : text;
}

std::string BacktestTitle(int seasonYear, const BacktestSettings& settings) {
  return std::to_string(seasonYear) + " Season, " + std::to_string(settings.previousGamesUsed) +
         " Previous Games, Last Year's Stats " + (settings.lastYearStats ? "On" : "Off") + ", " +
         VigorishText(settings.vigTenths) + " Vigorish";
}

std::vector<std::string> BacktestTableLines(const Backtest& backtest) {
  std::vector<std::string> lines;
  lines.push_back("   Week" + Column("Plays", 5) + Column("W-L-P", kRecordWidth) +
                  Column("Win%", 5) + Column("Wilson 95%", 11) + Column("Units", kUnitsWidth) +
                  Column("Running", 7) + Column("Home", 8) + Column("Visitor", 8));
  lines.push_back("   ----" + Column("-----", 5) + Column("-----", kRecordWidth) +
                  Column("----", 5) + Column("----------", 11) + Column("-----", kUnitsWidth) +
                  Column("-------", 7) + Column("----", 8) + Column("-------", 8));
  const int vig = backtest.settings.vigTenths;
  for (const BacktestWeek& w : backtest.weeks) {
    lines.push_back(TableRow(RightAligned(std::to_string(w.week), kLabelWidth), w.tally, vig,
                             SignedUnits(w.runningUnits)));
  }
  // The rule is as wide as the header line.
  lines.push_back(std::string(lines.front().size(), '-'));
  lines.push_back(BacktestSeasonLine(backtest));
  lines.push_back(RecordColumns("Home", backtest.season.homePlays, vig));
  lines.push_back(RecordColumns("Visitor", backtest.season.visitorPlays, vig));
  return lines;
}

std::string BacktestSeasonLine(const Backtest& backtest) {
  return TableRow("Season", backtest.season, backtest.settings.vigTenths,
                  SignedUnits(backtest.SeasonUnits()));
}

std::vector<std::string> BacktestNoteLines(const Backtest& backtest) {
  const MethodTally& t = backtest.season;
  std::vector<std::string> lines;
  lines.push_back(
      "Break-even at " + VigorishText(backtest.settings.vigTenths) + " vigorish: " +
      Trimmed(FormatFixed(BreakEvenRate(backtest.settings.vigTenths) * 100.0, "###.##")) + "%");
  lines.push_back("Games judged " + std::to_string(t.Judged()) + ", no play " +
                  std::to_string(t.noPlay));
  lines.push_back("Counted apart: no line " + std::to_string(t.noLine) + ", score not agreed " +
                  std::to_string(t.unsettled) + ", no earlier games " +
                  std::to_string(t.noFigures));
  return lines;
}

std::vector<std::string> SweepLines(const std::vector<Backtest>& sweep, int currentGamesUsed) {
  std::vector<std::string> lines;
  lines.push_back("  Games" + Column("Plays", 5) + Column("W-L-P", kRecordWidth) +
                  Column("Win%", 5) + Column("Wilson 95%", 11) + Column("Units", kUnitsWidth) +
                  Column("No Play", 7));
  lines.push_back("  -----" + Column("-----", 5) + Column("-----", kRecordWidth) +
                  Column("----", 5) + Column("----------", 11) + Column("-----", kUnitsWidth) +
                  Column("-------", 7));
  for (const Backtest& b : sweep) {
    const int games = b.settings.previousGamesUsed;
    lines.push_back(RecordColumns(RightAligned(std::to_string(games), kLabelWidth), b.season.plays,
                                  b.settings.vigTenths) +
                    Column(std::to_string(b.season.noPlay), 7) +
                    (games == currentGamesUsed ? "  < your setting" : ""));
  }
  return lines;
}

// --- the user's own record

OwnRecord BuildOwnRecord(std::span<const PickRecord> picks, std::span<const BetRecord> bets) {
  OwnRecord record;
  for (const PickRecord& pick : picks) {
    // Only picks of a home or visitor side in a wager week are graded; other picks are skipped
    // without being counted as open.
    if (pick.pickSide != PickSide::kHome && pick.pickSide != PickSide::kVisitor) continue;
    if (!IsWagerWeek(pick.pickWeek)) continue;
    // Both points 0 cannot be told from a game not yet scored.
    if (pick.pickTeamPoints + pick.pickOpponentPoints == 0) {
      ++record.openPicks;
      continue;
    }
    record.picks.Add(
        GradeAgainstSpread(pick.pickTeamPoints, pick.pickOpponentPoints, pick.pickLineTenths));
  }

  std::vector<int> weeks;
  for (const BetRecord& bet : bets) {
    // The distinct weeks that have a live bet, sorted and deduplicated, give one row each in week
    // order.
    if (bet.betType != BetType::kDeleted && IsWagerWeek(bet.betWeek)) weeks.push_back(bet.betWeek);
  }
  std::sort(weeks.begin(), weeks.end());
  weeks.erase(std::unique(weeks.begin(), weeks.end()), weeks.end());
  float running = 0.0f;
  for (int week : weeks) {
    BetWeekSums sums;
    sums.week = week;
    std::vector<BetRecord> ofWeek;
    for (const BetRecord& bet : bets) {
      if (bet.betType == BetType::kDeleted || bet.betWeek != week) continue;
      ofWeek.push_back(bet);
      ++sums.bets;
      // Risked sums every live bet of the week; pushed sums only the bets that ended in a push.
      sums.risked += static_cast<float>(bet.betAmount);
      if (bet.betResult == BetResult::kPush) sums.pushed += static_cast<float>(bet.betAmount);
    }
    // Won and lost for the week come from the year-to-date routine run over that week's live bets
    // alone.
    sums.settled = SumYearToDate(ofWeek).Total();
    running += sums.settled.Net();
    sums.running = running;
    record.weeks.push_back(sums);

    // The season's bet count, amount risked and amount pushed are summed from the weekly rows, so
    // they cover live bets in wager weeks only.
    record.total.bets += sums.bets;
    record.total.risked += sums.risked;
    record.total.pushed += sums.pushed;
  }
  // The season's sums come from the year-to-date report's own routine, so they agree with it.
  record.total.settled = SumYearToDate(bets).Total();
  record.total.running = running;
  return record;
}

OwnRecord ReadOwnRecord() {
  // Read only: looking at the record creates no bet or pick file.
  std::vector<PickRecord> picks;
  if (auto file = RecordFile::Open(kPickFile, FileAccess::kReadOnly)) {
    // Records are numbered from 1; a file that does not open leaves its list empty.
    for (std::int64_t n = 1, count = file->RecordCount(kPickRecordBytes); n <= count; ++n) {
      picks.push_back(DecodePick(file->ReadRecord(n, kPickRecordBytes)));
    }
  }
  std::vector<BetRecord> bets;
  if (auto file = RecordFile::Open(kBetFile, FileAccess::kReadOnly)) {
    for (std::int64_t n = 1, count = file->RecordCount(kBetRecordBytes); n <= count; ++n) {
      bets.push_back(DecodeBet(file->ReadRecord(n, kBetRecordBytes)));
    }
  }
  return BuildOwnRecord(picks, bets);
}

std::vector<std::string> OwnRecordLines(const OwnRecord& record) {
  std::vector<std::string> lines;
  lines.push_back("Your Picks");
  lines.push_back(std::string(kLabelWidth, ' ') + Column("Plays", 5) +
                  Column("W-L-P", kRecordWidth) + Column("Win%", 5) + Column("Wilson 95%", 11) +
                  Column("Open", 5));
  const WonLostPush& p = record.picks;
  lines.push_back(RightAligned("Picks", kLabelWidth) + Column(std::to_string(p.Plays()), 5) +
                  Column(WonLostPushText(p), kRecordWidth) + RateColumns(p) +
                  Column(std::to_string(record.openPicks), 5));
  lines.emplace_back();
  lines.push_back("Your Bets");
  lines.push_back("   Week" + Column("Bets", 4) + Column("Risked", 9) + Column("Won", 9) +
                  Column("Lost", 9) + Column("Pushed", 9) + Column("Net", 9) +
                  Column("Running", 9));
  lines.push_back("   ----" + Column("----", 4) + Column("------", 9) + Column("---", 9) +
                  Column("----", 9) + Column("------", 9) + Column("---", 9) +
                  Column("-------", 9));
  const std::size_t width = lines.back().size();
  auto row = [](std::string label, const BetWeekSums& s) {
    // Labels are padded or cut to kLabelWidth so every money column lines up.
    label.resize(kLabelWidth, ' ');
    return label + Column(std::to_string(s.bets), 4) + MoneyColumn(s.risked, 9) +
           MoneyColumn(s.settled.won, 9) + MoneyColumn(s.settled.lost, 9) +
           MoneyColumn(s.pushed, 9) + Column(SignedMoney(s.settled.Net()), 9) +
           Column(SignedMoney(s.running), 9);
  };
  for (const BetWeekSums& s : record.weeks) {
    lines.push_back(row(RightAligned(std::to_string(s.week), kLabelWidth), s));
  }
  // With no weeks, a notice takes the place of the weekly rows; the season row still follows.
  if (record.weeks.empty()) lines.push_back("           No Bets Recorded...");
  lines.push_back(std::string(width, '-'));
  lines.push_back(row("Season", record.total));
  return lines;
}

}  // namespace gw
