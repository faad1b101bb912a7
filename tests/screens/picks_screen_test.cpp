#include "screens/picks_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/global_keys.h"
#include "app/program.h"
#include "season/season_file.h"
#include "season_builder.h"
#include "test_support.h"
#include "tui/screen.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

constexpr int kVisitor = 1;  // "Air Force"
constexpr int kHome = 2;     // "Hawaii"
constexpr int kWeek = 5;

std::string Spaces(std::size_t n) {
  return std::string(n, ' ');
}
std::string PadTo(std::string text, std::size_t length) {
  text.resize(std::max(text.size(), length), ' ');
  return text;
}

// Keeps the screen as it stood when each key of the script was read.
class RecordingConsole : public ScriptedConsole {
 public:
  std::string PollKey() override {
    const auto screen = Cells();
    std::string key = ScriptedConsole::PollKey();
    if (!key.empty()) screens.push_back(screen);
    return key;
  }
  std::vector<std::array<Cell, kScreenCells>> screens;
};

using Screen = std::array<Cell, kScreenCells>;

std::string TextOf(const Screen& screen, int row, int col, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    const int c = col - 1 + static_cast<int>(i);
    if (c >= kScreenCols) break;
    text.push_back(
        static_cast<char>(CellChar(screen[static_cast<std::size_t>((row - 1) * kScreenCols + c)])));
  }
  return text;
}

class PicksScreenTest : public ConsoleTest {
 protected:
  PicksScreenTest() {
    BindConsole(rec);
    builder.teams.names[1] = "Air Force";
    builder.teams.names[2] = "Hawaii";
    builder.teams.names[3] = "Army";
    builder.teams.names[4] = "Navy";
    builder.teams.names[5] = "Ohio State";
    builder.teams.names[6] = "Purdue";
    builder.teams.names[90] = "Citadel";
    run.currentWeek = kWeek;
    settings.previousGamesUsed = 4;
    run.lastYearStats = false;
    settings.autoVig = true;
    settings.vigTenths = 100;
  }

  // Four games before the week of the pick against other opponents, each with the same
  // statistics on both sides but the points, so that the figures come out round: a team that
  // scores and allows 20 a game predicts 20 by both methods; one that scores 21 and allows 20
  // predicts 22 by points per yard and 21 by the ratio method.
  void PlayedGames(int team, int points, int pointsAllowed) {
    for (int w = 1; w < kWeek; ++w) {
      GameRecord g;
      g.week = static_cast<std::int16_t>(w);
      g.visitor = static_cast<std::int16_t>(80 + w);
      g.visitorPoints = static_cast<std::int16_t>(pointsAllowed);
      g.visitorRushYards = 150;
      g.visitorPassYards = 200;
      g.home = static_cast<std::int16_t>(team);
      g.homePoints = static_cast<std::int16_t>(points);
      g.homeRushYards = 150;
      g.homePassYards = 200;
      g.spreadTenths = kNoLine;
      builder.current.AddGame(g);
    }
  }

  static GameRecord Game(int week, int visitor, int home, int spreadTenths) {
    return ScheduledGame(week, visitor, home, spreadTenths);
  }

  // The game of the picks, between two even teams; the home team's advantage sets both margins.
  void EvenGame(int homeFieldAdvantage, int homePoints = 20) {
    PlayedGames(kVisitor, 20, 20);
    PlayedGames(kHome, homePoints, 20);
    builder.current.homeField[kHome] = static_cast<std::int16_t>(homeFieldAdvantage);
    builder.current.AddGame(Game(kWeek, kVisitor, kHome, kNoLine));
  }

  void Begin() {
    builder.WriteAll();
    tables.names = ReadTeamNames();
    for (int w = 1; w <= 15; ++w)
      tables.weekDates[static_cast<std::size_t>(w)] = k1994WeekDates[static_cast<std::size_t>(w)];
    ApplyColorScheme(colors, settings.colorScheme);
    InstallGlobalKeys(program);
  }

  // Runs the command on the keys until it returns or the script runs dry.
  void RunPicksOn(const std::vector<std::string>& keys) {
    rec.screens.clear();
    rec.Keys(keys);
    Run([&] { RunPicks(run, settings, tables, colors); });
  }

  // The screen at the n-th key (from 1) read while the prompt row showed the prompt.
  std::optional<Screen> Asking(const std::string& prompt, int n = 1) const {
    for (const Screen& s : rec.screens) {
      if (TextOf(s, 23, 8, prompt.size()) == prompt && --n == 0) return s;
    }
    return std::nullopt;
  }

  std::string Row(int row, int col, std::size_t count) const {
    return rec.Text(row, col, static_cast<int>(count));
  }

  static std::vector<BetRecord> Bets() {
    std::vector<BetRecord> bets;
    for (std::int64_t n = 1; n <= BetFile::CountBets(); ++n) bets.push_back(BetFile::ReadBet(n));
    return bets;
  }
  static std::vector<PickRecord> Picks() {
    std::vector<PickRecord> picks;
    for (std::int64_t n = 1; n <= PickFile::CountPicks(); ++n)
      picks.push_back(PickFile::ReadPick(n));
    return picks;
  }
  static GameRecord StoredGame(int team) {
    const auto season = SeasonFile::Open(Season::kCurrent);
    return season->ReadGame(team, *season->FindGameOfWeek(team, kWeek));
  }

  RecordingConsole rec;
  SeasonBuilder builder;
  Program program;
  Settings& settings = program.settings;
  RunState& run = program.run;
  SeasonTables& tables = program.tables;
  ScreenColors& colors = program.colors;
};

// The keys of one visit of the first game: the spread, the totals line, Y, no bet.
std::vector<std::string> Visit(const std::string& spread, const std::string& line) {
  std::vector<std::string> keys = {kEnter};
  for (char c : spread) keys.emplace_back(1, c);
  keys.push_back(kEnter);
  for (char c : line) keys.emplace_back(1, c);
  keys.push_back(kEnter);
  keys.emplace_back("y");
  return keys;
}

std::vector<std::string> Join(std::vector<std::string> keys, const std::vector<std::string>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

const std::string kPlaceABet = "Place A Bet?  (Y/N)";

TEST_F(PicksScreenTest, SideDecisionLabelsAndStoredPick) {
  struct Case {
    const char* what;
    int advantage;
    const char* spread;  // as typed
    const char* spreadRow;
    const char* playLine;
    PickSide side;
    int team, lineTenths;
  } cases[] = {
      {"home favourite of 7 covering by both", 9, "-7", "HAWAII  -7", "Play:  HAWAII  -7",
       PickSide::kHome, kHome, -70},
      {"both margins exactly on the spread", 7, "-7", "HAWAII  -7", "Play:  Air Force + 7",
       PickSide::kVisitor, kVisitor, 70},
      {"home getting 3", 0, "3", "HAWAII + 3", "Play:  HAWAII + 3", PickSide::kHome, kHome, 30},
      {"pick 'em left empty", 0, "", "HAWAII  Pick 'em", "Play:  Air Force  Pick 'em",
       PickSide::kVisitor, kVisitor, 0},
      {"pick 'em typed as 0", 0, "0", "HAWAII   0", "Play:  Air Force  Pick 'em",
       PickSide::kVisitor, kVisitor, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    builder = SeasonBuilder();
    builder.teams.names[1] = "Air Force";
    builder.teams.names[2] = "Hawaii";
    std::filesystem::remove(kPickFile);
    EvenGame(c.advantage);
    Begin();
    RunPicksOn(Visit(c.spread, ""));  // runs dry at the bet question
    ASSERT_TRUE(Asking(kPlaceABet) || rec.ScriptDone());
    EXPECT_EQ(Row(8, 19, 31), PadTo(c.spreadRow, 31));
    EXPECT_EQ(Row(18, 11, 47), PadTo(c.playLine, 39) + "PSR: ???");
    const auto picks = Picks();
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].pickWeek, kWeek);
    EXPECT_EQ(picks[0].pickSide, c.side);
    EXPECT_EQ(picks[0].pickTeam, c.team);
    EXPECT_EQ(picks[0].pickOpponent, c.team == kHome ? kVisitor : kHome);
    EXPECT_EQ(picks[0].pickLineTenths, c.lineTenths);
    EXPECT_EQ(picks[0].pickGamesUsed, 4);
    EXPECT_FALSE(picks[0].pickLastYearStats);
  }
}

TEST_F(PicksScreenTest, PickRowsToTheCharacter) {
  EvenGame(9);
  Begin();
  RunPicksOn(Visit("-7", ""));
  // Home: 20 + 9 by both methods; total (9 + 4 x 80) / 8 games = 41.1.
  const std::vector<std::string> rows = {
      "  Team           Pts/Yd     Sum/Avg       #GMS       Net TO",
      "  ----           ------     -------       ----       ------",
      "Air Force          20          20           4           0",
      "HAWAII             29          29           4           0",
      "",
      PadTo("Play:  HAWAII  -7", 39) + "PSR: ???",
      "",
      PadTo(" U/O:  41    (No Play)", 39) + "HFA:  9",
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i + 13);
    // Each row from column 11 to the window's edge: the text, then blanks.
    EXPECT_EQ(Row(13 + static_cast<int>(i), 11, 63), PadTo(rows[i], 63));
  }
  EXPECT_EQ(Row(23, 8, kPlaceABet.size()), kPlaceABet);
}

TEST_F(PicksScreenTest, MethodsThatDisagreeWithdrawTheEarlierPick) {
  // The home team predicts 22 by points per yard and 21 by ratio against the visitor's 20.
  EvenGame(0, 21);
  Begin();
  // -3: neither margin covers, the visitor is played; -1: 2 covers, 1 does not.
  RunPicksOn(Join(Join(Visit("-3", ""), {"n"}), Visit("-1", "")));
  EXPECT_EQ(Row(15, 11, 21), "Air Force          20");
  EXPECT_EQ(Row(16, 11, 33), "HAWAII             22          21");
  EXPECT_EQ(Row(18, 11, 63), PadTo("Play:  None                            PSR:  0", 63));
  const auto picks = Picks();
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].pickSide, PickSide::kWithdrawn);
  EXPECT_EQ(picks[0].pickTeam, kHome);
  EXPECT_EQ(picks[0].pickOpponent, kVisitor);
  EXPECT_EQ(picks[0].pickLineTenths, 0);
}

TEST_F(PicksScreenTest, TotalsLineTexts) {
  struct Case {
    const char* what;
    const char* line;  // as typed: a point is a half
    const char* lineText;
    const char* play;
  } cases[] = {
      {"no line", "", " No Line", "    (No Play)"},
      {"0.5 rounds to 0", ".", " .5", "    (No Play)"},
      {"1.5 rounds to 2 and is compared", "1.", " 1.5", "    (Play Over) "},
      {"equal to the prediction", "40", " 40", "    (No Play)"},
      {"above the prediction", "45.", " 45.5", "    (Play Under)"},
  };
  EvenGame(0);
  Begin();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunPicksOn(Visit("", c.line));
    EXPECT_EQ(Row(20, 11, 46), PadTo(std::string(" U/O:  40") + c.play, 39) + "HFA:  0");
    EXPECT_EQ(Row(9, 8, 49), PadTo(std::string("U/O Line: ") + c.lineText, 42) + "BTW:  $");
  }
}

TEST_F(PicksScreenTest, SpreadStoredInBothCopiesAndShownInTheList) {
  EvenGame(0);
  Begin();
  // A first try answered N: nothing is stored and the shorter spread leaves nothing of it.
  std::vector<std::string> keys = {kEnter, "-", "1", "0", ".", kEnter, kEnter, "n"};
  keys.insert(keys.end(), {"-", "3", ".", kEnter, kEnter});
  RunPicksOn(keys);  // dry at the confirmation
  EXPECT_EQ(Row(8, 8, 46), "  Spread:  HAWAII  -3.5" + Spaces(19) + "Vig:");
  EXPECT_EQ(StoredGame(kHome).spreadTenths, kNoLine);

  std::filesystem::remove(kPickFile);
  RunPicksOn(Join(Visit("-3.", ""), {"n"}));  // back at the list
  const GameRecord home = StoredGame(kHome);
  const GameRecord visitor = StoredGame(kVisitor);
  EXPECT_EQ(home.spreadTenths, -35);
  EXPECT_EQ(visitor.spreadTenths, -35);
  EXPECT_EQ(home, Game(kWeek, kVisitor, kHome, -35));  // nothing else changed
  EXPECT_EQ(Row(4, 33, 40), "Air Force      vs. HAWAII           -3.5");
}

TEST_F(PicksScreenTest, GameListShowsEachGameOnceAndNoneAgainstOtherOpponents) {
  builder.current.AddGame(Game(kWeek, 5, 3, 0));
  builder.current.AddGame(Game(kWeek, kVisitor, kHome, kNoLine));
  builder.current.AddGame(Game(kWeek, 4, 6, 35));
  builder.current.AddGame(Game(kWeek, 90, 7, -75));  // against a team over 80
  builder.current.AddGame(Game(kWeek + 1, 90, 8, kNoLine));
  Begin();
  RunPicksOn({});
  EXPECT_EQ(Row(4, 33, 40), "Air Force      vs. HAWAII           NL  ");
  EXPECT_EQ(Row(5, 33, 40), "Navy           vs. PURDUE           +3.5");
  EXPECT_EQ(Row(6, 33, 40), "Ohio State     vs. ARMY             Pick");
  EXPECT_EQ(rec.Char(7, 31), 200);  // the list's bottom corner: three games
  EXPECT_EQ(run.helpTopic, 220);

  // A week with only a game against another opponent has an empty list; Esc leaves it.
  run.currentWeek = kWeek + 1;
  RunPicksOn({kEnter, kEsc});
  EXPECT_TRUE(rec.ScriptDone());
  EXPECT_EQ(BetFile::CountBets(), 0);
}

TEST_F(PicksScreenTest, BowlTeamsWrongTwiceThenNamed) {
  builder.bowls.names[1] = "Orange";
  builder.bowls.games[1] = Game(0, 3, 4, -70);
  builder.bowls.names[2] = "Sun";
  builder.bowls.games[2].homePoints = 17;  // a field the program keeps as supplied
  run.currentWeek = kBowlWeek;
  Begin();
  const std::vector<std::string> keys = {
      kDown,  kEnter,                       // the Sun Bowl, whose teams are not known
      kEnter, kEnter, "x",                  // the same team twice
      kEnter, kDown,  kDown,  kEnter, "x",  // Air Force and Army, who plays in the Orange Bowl
      kEnter, kDown,  kEnter, "n",          // Air Force and Hawaii, not confirmed
      kEnter, kDown,  kEnter, "y",          // confirmed
  };
  RunPicksOn(keys);  // dry at the spread of the new game
  EXPECT_EQ(rec.screens.size(), keys.size());
  const std::string error = "Team Entry Error!   < Press Any Key To Try Again >  ";
  EXPECT_EQ(TextOf(rec.screens[4], 9, 15, error.size()), error);
  EXPECT_EQ(TextOf(rec.screens[9], 9, 15, error.size()), error);
  EXPECT_EQ(TextOf(rec.screens[2], 7, 15, 45), "Please Enter The Teams For The Sun Bowl...   ");
  EXPECT_EQ(TextOf(rec.screens[13], 9, 15, 52),
            "Air Force       vs. Hawaii            Correct? (Y/N)");
  EXPECT_EQ(rec.Tones(),
            (std::vector<std::pair<int, int>>{{750, 2}, {480, 2}, {750, 2}, {480, 2}}));

  GameRecord named = Game(0, kVisitor, kHome, kNoLine);
  named.homePoints = 17;
  EXPECT_EQ(BowlFile::ReadBowlGame(2), named);
  EXPECT_EQ(BowlFile::ReadBowlGame(1), Game(0, 3, 4, -70));
  EXPECT_EQ(Row(5, 24, 33), "Air Force      vs. HAWAII        ");
  EXPECT_EQ(Row(7, 8, 50), " Gm Date:  Sun Bowl" + Spaces(20) + "Week #:  16");
  EXPECT_EQ(Row(23, 8, 30), "Enter The Spread For HAWAII:  ");
  EXPECT_EQ(run.helpTopic, 170);
}

TEST_F(PicksScreenTest, TwoBetsWithATotalsLine) {
  EvenGame(0);
  Begin();
  RunPicksOn(Join(Visit("-7", "45."), {
                                          "y",
                                          "1",
                                          "2",
                                          "5",
                                          "0",
                                          kEnter,
                                          "y",  // Air Force + 7
                                          "y",
                                          "3",
                                          "2",
                                          "5",
                                          kEnter,
                                          "y",  // over 45.5
                                          kEsc,
                                      }));
  EXPECT_TRUE(rec.ScriptDone());
  BetRecord side;
  side.betWeek = kWeek;
  side.betType = BetType::kSide;
  side.betTeam = kVisitor;
  side.betOpponent = kHome;
  side.betSide = BetSide::kVisitor;
  side.betLineTenths = 70;
  side.betAmount = 50;
  side.betVigTenths = 100;
  BetRecord over = side;
  over.betType = BetType::kOver;
  over.betTeam = kHome;
  over.betOpponent = kVisitor;
  over.betSide = BetSide::kTotal;
  over.betLineTenths = 455;
  over.betAmount = 25;
  EXPECT_EQ(Bets(), (std::vector<BetRecord>{side, over}));

  const auto second = Asking("Information Correct?", 3);  // the second bet's confirmation
  ASSERT_TRUE(second);
  EXPECT_EQ(TextOf(*second, 9, 8, 52), "U/O Line:  45.5" + Spaces(27) + "BTW:  $ 50");
  EXPECT_EQ(TextOf(*second, 10, 8, 45), "  Bet(s):  $ 50   Air Force + 7" + Spaces(14));
  EXPECT_EQ(TextOf(*second, 11, 8, 45), Spaces(11) + "$ 25   Over 45.5" + Spaces(18));
  const auto type = Asking("Enter Bet Type:");
  ASSERT_TRUE(type);
  EXPECT_EQ(TextOf(*type, 23, 8, 53), "Enter Bet Type:  1=Team  2=Under  3=Over" + Spaces(13));
  EXPECT_TRUE(Asking("Another Bet?  (Y/N)"));
}

TEST_F(PicksScreenTest, OneBetWithoutATotalsLineAndTooLargeAnAmount) {
  EvenGame(0);
  Begin();
  RunPicksOn(Join(Visit("-7", ""), {
                                       "y",
                                       "1",  // no type question
                                       "3",
                                       "2",
                                       "7",
                                       "5",
                                       "1",
                                       kEnter,  // asked again
                                       "4",
                                       "0",
                                       kEnter,
                                       "y",
                                       kEsc,
                                   }));
  EXPECT_TRUE(rec.ScriptDone());
  const auto team = Asking("Select Your Team:");
  ASSERT_TRUE(team);
  EXPECT_EQ(TextOf(*team, 23, 8, 53), "Select Your Team:  1=HAWAII  2=Air Force     " + Spaces(8));
  // When the 4 is typed, the amount is asked for afresh: the field from column 42 is blank.
  ASSERT_GT(rec.screens.size(), 14u);
  EXPECT_EQ(TextOf(rec.screens[14], 23, 8, 66), "Enter Amount Bet On HAWAII  -7:  $" + Spaces(32));
  EXPECT_FALSE(Asking("Another Bet?"));
  const auto bets = Bets();
  ASSERT_EQ(bets.size(), 1u);
  EXPECT_EQ(bets[0].betType, BetType::kSide);
  EXPECT_EQ(bets[0].betTeam, kHome);
  EXPECT_EQ(bets[0].betSide, BetSide::kHome);
  EXPECT_EQ(bets[0].betLineTenths, -70);
  EXPECT_EQ(bets[0].betAmount, 40);
}

// The game's score is already entered when the pick is asked for: the bet is stored settled and
// the pick with its final points, as the game's data entry would have left them.
TEST_F(PicksScreenTest, ABetOnAGameAlreadyEnteredIsStoredSettled) {
  // Air Force 17 at Hawaii 27, a total of 44; Hawaii given 7 and a totals line of 45.5.
  const GameRecord played =
      PlayedGame(kWeek, kVisitor, {17, 120, 180, 2}, kHome, {27, 210, 95, 1}, kNoLine);
  struct Case {
    const char* what;
    std::vector<std::string> choice;  // the bet type, and the team of a side bet
    bool homeCopyEntered;             // else only the visitor's copy holds the score
    BetResult result;
    int teamPoints, opponentPoints;
  } cases[] = {
      {"Hawaii giving 7, winning by 10", {"1", "1"}, true, BetResult::kWon, 27, 17},
      {"Air Force getting 7, losing by 10", {"1", "2"}, true, BetResult::kLost, 17, 27},
      {"under 45.5 on 44", {"2"}, true, BetResult::kWon, 27, 17},
      {"over 45.5 on 44", {"3"}, true, BetResult::kLost, 27, 17},
      {"Hawaii, entered for Air Force only", {"1", "1"}, false, BetResult::kWon, 27, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& block : builder.current.games) block.clear();
    builder.current.AddGameToBlock(kHome,
                                   c.homeCopyEntered ? played : Game(kWeek, kVisitor, kHome, 0));
    builder.current.AddGameToBlock(kVisitor, played);
    Begin();
    std::filesystem::remove(kBetFile);
    std::filesystem::remove(kPickFile);
    RunPicksOn(
        Join(Visit("-7", "45."), Join(Join({"y"}, c.choice), {"5", "0", kEnter, "y", kEsc})));
    EXPECT_TRUE(rec.ScriptDone());
    const auto bets = Bets();
    ASSERT_EQ(bets.size(), 1u);
    EXPECT_EQ(bets[0].betResult, c.result);
    EXPECT_EQ(bets[0].betTeamPoints, c.teamPoints);
    EXPECT_EQ(bets[0].betOpponentPoints, c.opponentPoints);
    EXPECT_EQ(bets[0].betAmount, 50);
    const auto picks = Picks();
    ASSERT_EQ(picks.size(), 1u);
    ASSERT_NE(picks[0].pickSide, PickSide::kWithdrawn);
    const bool homePicked = picks[0].pickTeam == kHome;
    EXPECT_EQ(picks[0].pickTeamPoints, homePicked ? 27 : 17);
    EXPECT_EQ(picks[0].pickOpponentPoints, homePicked ? 17 : 27);
  }
}

TEST_F(PicksScreenTest, AGameOpenedAgainShowsTheBetsAlreadyOnIt) {
  EvenGame(0);
  Begin();
  // Bets the row leaves out: a deleted one on the game, one on another game, one of last week.
  BetRecord deleted;
  deleted.betWeek = kWeek;
  deleted.betTeam = kHome;
  deleted.betOpponent = kVisitor;
  deleted.betAmount = 999;
  BetRecord otherGame = deleted;
  otherGame.betType = BetType::kSide;
  otherGame.betTeam = 3;
  otherGame.betOpponent = 4;
  BetRecord lastWeek = otherGame;
  lastWeek.betTeam = kHome;
  lastWeek.betOpponent = kVisitor;
  lastWeek.betWeek = kWeek - 1;
  WriteBetFile({deleted, otherGame, lastWeek});

  // The first visit: $50 on Air Force + 7 and $25 over 45.5, as the rows show them.
  RunPicksOn(Join(Visit("-7", "45."),
                  {"y", "1", "2", "5", "0", kEnter, "y", "y", "3", "2", "5", kEnter, "y", kEsc}));
  ASSERT_TRUE(rec.ScriptDone());
  const std::string first = PadTo("  Bet(s):  $ 50   Air Force + 7", 45);
  const std::string second = PadTo(Spaces(11) + "$ 25   Over 45.5", 45);
  // A third bet on the game, placed on another visit, finds no row left.
  BetRecord third = Bets()[3];
  third.betAmount = 10;
  BetFile::AppendBet(third);

  // Opened again with other lines: the rows start with the bets on the game, in file order.
  RunPicksOn({kEnter});  // dry at the spread
  EXPECT_EQ(Row(10, 8, 45), first);
  EXPECT_EQ(Row(11, 8, 45), second);

  // A bet of this visit takes the first row; one answered N gives the row back.
  RunPicksOn(Join(Visit("-3", ""), {"y", "1", "1", "0", "0", kEnter, "n"}));  // dry at the bet
  const auto confirming = Asking("Information Correct?", 2);
  ASSERT_TRUE(confirming);
  EXPECT_EQ(TextOf(*confirming, 10, 8, 45), PadTo("  Bet(s):  $ 100   HAWAII  -3", 45));
  EXPECT_EQ(TextOf(*confirming, 11, 8, 45), second);
  EXPECT_EQ(Row(10, 8, 45), first);
  EXPECT_EQ(Row(23, 8, kPlaceABet.size()), kPlaceABet);
}

TEST_F(PicksScreenTest, WeekBetTotalGrowsWithAConfirmedBetOnly) {
  EvenGame(0);
  Begin();
  BetRecord earlier;
  earlier.betWeek = kWeek;
  earlier.betType = BetType::kSide;
  earlier.betAmount = 100;
  BetFile::AppendBet(earlier);
  BetRecord deleted = earlier;
  deleted.betType = BetType::kDeleted;
  deleted.betAmount = 999;
  BetFile::AppendBet(deleted);
  BetRecord otherWeek = earlier;
  otherWeek.betWeek = kWeek - 1;
  otherWeek.betAmount = 7;
  BetFile::AppendBet(otherWeek);

  RunPicksOn(Join(Visit("-7", "45"), {
                                         "y",
                                         "1",
                                         "1",
                                         "1",
                                         "0",
                                         kEnter,
                                         "n",  // not confirmed
                                         "y",
                                         "1",
                                         "1",
                                         "5",
                                         "0",
                                         kEnter,
                                         "y",
                                     }));  // dry at the next bet
  EXPECT_EQ(Row(9, 8, 53), "U/O Line:  45" + Spaces(29) + "BTW:  $ 150");
  EXPECT_EQ(Row(10, 8, 45), "  Bet(s):  $ 50   HAWAII  -7" + Spaces(17));
  EXPECT_EQ(Row(23, 8, 19), "Another Bet?  (Y/N)");
  // The bet answered N was taken off its row, and the same bet was asked for again.
  const auto retry = Asking(kPlaceABet, 2);
  ASSERT_TRUE(retry);
  EXPECT_EQ(TextOf(*retry, 10, 8, 45), "  Bet(s):" + Spaces(36));
  EXPECT_EQ(TextOf(*retry, 9, 50, 11), "BTW:  $ 100");
  EXPECT_EQ(Bets().size(), 4u);
}

}  // namespace
}  // namespace gw::test
