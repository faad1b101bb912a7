// The method's record: the pick rule replayed over a season, walk-forward. Each game of week w
// that has a line and a final score agreed by both teams' copies is judged with the figures of
// the games before week w only, exactly as the Picks screen would have judged it that week, and
// its play is graded against the spread. Beside it, the user's own record from the stored picks
// and bets. Nothing is drawn: the Method Record window, the record report and the data tool show
// the same tables.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "domain/matchup.h"
#include "domain/pick_rule.h"
#include "domain/settlement.h"
#include "domain/year_to_date.h"
#include "wagers/wager_files.h"

namespace gw {

// Plays won, lost and pushed.
struct WonLostPush {
  int won = 0;
  int lost = 0;
  int push = 0;

  void Add(PlayGrade grade);
  void Add(const WonLostPush& other);
  int Plays() const { return won + lost + push; }
  int Decided() const { return won + lost; }  // pushes decide nothing
  // Won over decided plays; 0 with none.
  double WinRate() const;
  // Each play risks one unit plus the vigorish to win one unit; a push returns the stake.
  double Units(int vigTenths) const;
  bool operator==(const WonLostPush&) const = default;
};

// The 95 % Wilson score interval of a rate of `wins` in `trials`; {0, 0} with no trials.
struct RateInterval {
  double low = 0;
  double high = 0;
};
RateInterval WilsonInterval(int wins, int trials);

// The win rate at which a play risking 1 + vigorish to win 1 breaks even: (1 + v) / (2 + v).
// 10 % (100 tenths) gives 52.38 %.
double BreakEvenRate(int vigTenths);

// What became of a game of the season in the replay.
enum class GameJudged {
  kPlayed,     // the rule played a side, graded against the final score
  kNoPlay,     // the two methods disagreed
  kNoLine,     // no spread: counted apart
  kUnsettled,  // score missing, or different in the two teams' copies: counted apart
  kNoFigures,  // a team had no game at all before the week to judge it by: counted apart
};

struct JudgedGame {
  int week = 0;
  int home = 0;
  int visitor = 0;
  int spreadTenths = 0;  // from the home team's side
  int homePoints = 0;
  int visitorPoints = 0;
  GameJudged judged = GameJudged::kNoLine;
  MatchupFigures figures;              // for kPlayed, kNoPlay and kNoFigures
  SidePick side;                       // for kPlayed and kNoPlay
  PlayGrade grade = PlayGrade::kPush;  // for kPlayed
};

// Plays and the games counted apart, over a week or a season.
struct MethodTally {
  WonLostPush plays;
  WonLostPush homePlays;
  WonLostPush visitorPlays;
  int noPlay = 0;
  int noLine = 0;
  int unsettled = 0;
  int noFigures = 0;

  void Add(const JudgedGame& game);
  void Add(const MethodTally& other);
  // Games the rule was asked about: plays and no plays.
  int Judged() const { return plays.Plays() + noPlay; }
};

struct BacktestSettings {
  int previousGamesUsed = 11;  // 4-11
  bool lastYearStats = false;  // from week 4 on; weeks 1-3 always use last season's games
  int vigTenths = 100;         // tenths of a percent
};

struct BacktestWeek {
  int week = 0;
  MethodTally tally;
  double runningUnits = 0;  // units of the season up to and including this week
};

struct Backtest {
  BacktestSettings settings;
  std::vector<JudgedGame> games;    // in week order, then by visiting team
  std::vector<BacktestWeek> weeks;  // weeks 1-15 with at least one settled game, in order
  MethodTally season;
  double SeasonUnits() const { return season.plays.Units(settings.vigTenths); }
};

// Replays the season: every game between two database teams of weeks 1-15, judged from the
// games before its week (topped up from `earlier` as the pick does, with last season's games
// always allowed in weeks 1-3); `earlier` is null for a season with none before it.
Backtest RunBacktest(const SeasonGames& season, const SeasonGames* earlier,
                     const BacktestSettings& settings);

constexpr int kFewestGamesUsed = 4;
constexpr int kMostGamesUsed = 11;
// The season replayed at every previous-games-used setting from 4 to 11 (element 0 is 4).
std::vector<Backtest> SweepBacktest(const SeasonGames& season, const SeasonGames* earlier,
                                    const BacktestSettings& settings);

// The seasons a replay works on, each read once into memory. The prior season has no season
// before it; it borrows the home-field advantages of the current file, which holds the only
// ones kept.
struct BacktestSeasons {
  SeasonInMemory season;
  std::optional<SeasonInMemory> earlier;
};
// From the files of the current directory; nullopt when the season's file cannot be opened.
std::optional<BacktestSeasons> LoadBacktestSeasons(Season which);

// --- the tables as text

// The weekly table: two heading lines, one line per week, then the season's line and its home
// and visitor split. Columns line up in 75 characters.
std::vector<std::string> BacktestTableLines(const Backtest& backtest);
// "Season " and the season's columns: the line the program and the tool both show.
std::string BacktestSeasonLine(const Backtest& backtest);
// "Break-even at 10% vigorish: 52.38%" and the games counted apart.
std::vector<std::string> BacktestNoteLines(const Backtest& backtest);
// The sweep side by side, the user's setting marked.
std::vector<std::string> SweepLines(const std::vector<Backtest>& sweep, int currentGamesUsed);
// "1994 Season, 11 Previous Games, Last Year's Stats Off, 10% Vigorish".
std::string BacktestTitle(int seasonYear, const BacktestSettings& settings);

// A percentage with one decimal, right-aligned in 5 ("52.4", "100.0").
std::string PercentColumn(double rate);
// Units with two decimals and their sign ("+1.50", "-12.10", "0.00").
std::string SignedUnits(double units);

// --- the user's own record

struct BetWeekSums {
  int week = 0;
  int bets = 0;           // bets not deleted, open ones included
  float risked = 0.0f;    // their amounts
  float pushed = 0.0f;    // amounts of pushed bets
  YearToDateRow settled;  // won, lost and vigorish, as the year-to-date report sums them
  float running = 0.0f;   // net of the season up to and including this week
};

struct OwnRecord {
  WonLostPush picks;               // stored picks graded once scored
  int openPicks = 0;               // picks still waiting for their score
  std::vector<BetWeekSums> weeks;  // weeks with at least one bet, in order
  BetWeekSums total;               // week 0
};

// Only picks and bets of weeks 1-16 count: a record of any other week is passed over.
OwnRecord BuildOwnRecord(std::span<const PickRecord> picks, std::span<const BetRecord> bets);
// From PICKS94C.DAT and BETS94C.DAT of the current directory, read only (missing files read as
// empty).
OwnRecord ReadOwnRecord();

std::vector<std::string> OwnRecordLines(const OwnRecord& record);

}  // namespace gw
