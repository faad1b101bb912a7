#include "screens/weekly_data_entry.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/global_keys.h"
#include "app/program.h"
#include "recording_console.h"
#include "screens/team_chooser.h"
#include "season/season_file.h"
#include "season_builder.h"
#include "storage/storage_faults.h"
#include "test_support.h"
#include "tui/screen.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

constexpr int kTeam = 3;       // at home to kVisitor in kWeek, to kOutsider in kWeek + 1
constexpr int kVisitor = 4;    // its only game: at kTeam in kWeek
constexpr int kOutsider = 90;  // an opponent outside the database
constexpr int kWeek = 5;
constexpr int kPlayedWeek = 2;  // kTeam's game at team 7, statistics entered
const std::string kLook = "";   // an empty look: the user has not typed ahead

GameRecord Game(int week, int visitor, int home) {
  return ScheduledGame(week, visitor, home, -70);
}

// Figures in entry-line order: rushing and passing offense, rushing and passing defense, points
// for and against, giveaways, takeaways; as the team's side shows them.
using Figures = std::array<int, 8>;

Figures SideFigures(const GameRecord& g, int team) {
  const GameFromSide s = SeenFrom(g, team);
  return {s.rushYards, s.passYards,      s.opponentRushYards, s.opponentPassYards,
          s.points,    s.opponentPoints, s.giveaways,         s.opponentGiveaways};
}

// The keys that type each value and Enter.
std::vector<std::string> Typed(const std::vector<int>& figures) {
  std::vector<std::string> keys;
  for (int f : figures) {
    for (char c : std::to_string(f)) keys.push_back(std::string(1, c));
    keys.push_back(kEnter);
  }
  return keys;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

BetRecord HomeBet(int lineTenths) {
  BetRecord b;
  b.betWeek = kWeek;
  b.betType = BetType::kSide;
  b.betTeam = kTeam;
  b.betOpponent = kVisitor;
  b.betSide = BetSide::kHome;
  b.betLineTenths = static_cast<std::int16_t>(lineTenths);
  b.betAmount = 50;
  b.betVigTenths = 100;
  return b;
}

void WriteBets(const std::vector<BetRecord>& bets, const std::vector<std::uint8_t>& tail = {}) {
  std::vector<std::uint8_t> bytes;
  for (const BetRecord& b : bets) {
    const auto r = EncodeBet(b);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  WriteBytes(kBetFile, bytes);
}

class WeeklyDataEntryTest : public ConsoleTest {
 protected:
  WeeklyDataEntryTest() {
    BindConsole(rec);
    GameRecord played = Game(kPlayedWeek, kTeam, 7);
    played.visitorPoints = 21;
    played.homePoints = 14;
    played.visitorRushYards = 133;
    builder.current.AddGame(played);
    stored = Game(kWeek, kVisitor, kTeam);
    stored.visitorPoints = 17;
    stored.visitorRushYards = 120;
    stored.visitorPassYards = 180;
    stored.visitorGiveaways = 2;
    stored.homePoints = 27;
    stored.homeRushYards = 210;
    stored.homePassYards = 95;
    stored.homeGiveaways = 1;
    builder.current.AddGame(Game(kWeek, kVisitor, kTeam));  // not entered yet
    builder.current.AddGame(Game(kWeek + 1, kOutsider, kTeam));
    builder.WriteAll();
    tables.names = ReadTeamNames();
    tables.helpIndex = ReadHelpIndex();
    ApplyColorScheme(colors, program.settings.colorScheme);
    InstallGlobalKeys(program);
    FillScreen();
  }

  // Stores `game` as both teams' copy of the week's game.
  void StoreBothCopies(const GameRecord& game) {
    auto season = SeasonFile::Open(Season::kCurrent, true);
    for (int team : {kTeam, kVisitor})
      season->WriteGame(team, *season->FindGameOfWeek(team, game.week), game);
  }

  GameRecord Stored(int team, int week = kWeek) {
    auto season = SeasonFile::Open(Season::kCurrent);
    return season->ReadGame(team, *season->FindGameOfWeek(team, week));
  }

  // "Data Entry..." as the menu runs it: the team list opens on `team`, then the entry.
  void DataEntry(int team, const std::vector<std::string>& keys) {
    rec.screens.clear();
    rec.Keys(keys);
    run.selectedTeam = team;
    EXPECT_FALSE(Run([&] {
      SetCursor(3, 34, false);
      std::vector<std::string> teams = TeamNameList(tables.names);
      SavedArea underList = ChooseTeam(teams, run, colors);
      if (run.selectedTeam != 0) EnterWeeklyData(run, tables.names, colors, underList);
    }));
    EXPECT_TRUE(rec.ScriptDone());
  }

  RecordingConsole rec;
  SeasonBuilder builder;
  Program program;
  RunState& run = program.run;
  SeasonTables& tables = program.tables;
  ScreenColors& colors = program.colors;
  GameRecord stored;  // a week-5 game with its statistics
};

TEST_F(WeeklyDataEntryTest, WeekListMarksTheWeeksAndStartsOnTheFirstGameNotEntered) {
  // Enter on the team, the week list's picture, then Esc.
  DataEntry(kTeam, {kEnter, kEsc});
  const auto& list = rec.screens[1];
  const char mark = static_cast<char>(251);
  const struct {
    int week;
    std::string text;
  } rows[] = {{1, "1   -"},
              {kPlayedWeek, "2   " + std::string(1, mark)},
              {kWeek, "5   " + std::string(1, '\0')},
              {kWeek + 1, "6   " + std::string(1, '\0')},
              {15, "15  -"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.week);
    EXPECT_EQ(TextOf(list, 3 + r.week, 58, 5), r.text);
  }
  EXPECT_EQ(AttrOf(list, 3 + kWeek, 58), colors.highlightAttr);
  EXPECT_EQ(run.helpTopic, 37);

  // With every game entered the list starts on week 1.
  StoreBothCopies(stored);
  auto season = SeasonFile::Open(Season::kCurrent, true);
  GameRecord outsider = Stored(kTeam, kWeek + 1);
  outsider.homePoints = 3;
  season->WriteGame(kTeam, *season->FindGameOfWeek(kTeam, kWeek + 1), outsider);
  season.reset();
  DataEntry(kTeam, {kEnter, kEsc});
  EXPECT_EQ(AttrOf(rec.screens[1], 4, 58), colors.highlightAttr);
  EXPECT_EQ(TextOf(rec.screens[1], 3 + kWeek, 58, 5), "5   " + std::string(1, mark));
}

TEST_F(WeeklyDataEntryTest, EscOrAByeWeekWritesNothingAndTakesBothListsAway) {
  const auto screenBefore = rec.Cells();
  const auto seasonBefore = ReadBytesOf(kCurrentSeasonFile);
  // Week 1 is a bye: Enter there leaves the list open; Esc then ends the command.
  DataEntry(kTeam, {kEnter, kHome, kEnter, kDown, kEsc});
  EXPECT_EQ(TextOf(rec.screens[4], 5, 58, 5), "2   " + std::string(1, static_cast<char>(251)));
  EXPECT_EQ(rec.Cells(), screenBefore);
  EXPECT_EQ(ReadBytesOf(kCurrentSeasonFile), seasonBefore);
  EXPECT_FALSE(std::filesystem::exists(kBetFile));
  EXPECT_FALSE(std::filesystem::exists(kPickFile));
}

TEST_F(WeeklyDataEntryTest, EveryLineKeptWritesTheRecordBackAndSettlesFromTheStoredScores) {
  StoreBothCopies(stored);
  WriteBets({HomeBet(-70), HomeBet(-100)});
  const auto seasonBefore = ReadBytesOf(kCurrentSeasonFile);
  // The team, week 5 (down from the preselected week 6), eight Enters, Y.
  DataEntry(kTeam, Join({{kEnter, kUp, kEnter}, std::vector<std::string>(8, kEnter), {"y"}}));

  const auto& asked = rec.screens.back();  // as Y was read
  const struct {
    int row;
    std::string text;
  } lines[] = {
      {10, "Yards Rushing Offense [210] ?  210"}, {11, "Yards Passing Offense [95] ?    95"},
      {12, "Yards Rushing Defense [120] ?  120"}, {13, "Yards Passing Defense [180] ?  180"},
      {14, "Points Scored For     [27] ?    27"}, {15, "Points Scored Against [17] ?    17"},
      {16, "Turnovers - Giveaways [1] ?      1"}, {17, "Turnovers - Takeaways [2] ?      2"},
  };
  for (const auto& l : lines) {
    SCOPED_TRACE(l.row);
    EXPECT_EQ(TextOf(asked, l.row, 10, 34), l.text);
    EXPECT_EQ(AttrOf(asked, l.row, 10), colors.textAttr);
    EXPECT_EQ(AttrOf(asked, l.row, 43), colors.frameAttr);
  }
  EXPECT_EQ(TextOf(asked, 8, 10, 56), "Week # 5  Data For:  Team 3          vs.  Team 4        ");
  EXPECT_EQ(TextOf(asked, 18, 31, 19), "Data Correct? (Y/N)");
  EXPECT_EQ(run.helpTopic, 200);

  EXPECT_EQ(ReadBytesOf(kCurrentSeasonFile), seasonBefore);
  EXPECT_EQ(BetFile::ReadBet(1).betResult, BetResult::kWon);   // 27-17 at -7
  EXPECT_EQ(BetFile::ReadBet(2).betResult, BetResult::kPush);  // at -10
  EXPECT_EQ(BetFile::ReadBet(1).betTeamPoints, 27);
}

TEST_F(WeeklyDataEntryTest, TheVisitorsFiguresGoIntoTheVisitorFieldsOfItsOwnCopyOnly) {
  StoreBothCopies(stored);
  WriteBets({HomeBet(-70)});
  const GameRecord homeCopy = Stored(kTeam);
  const Figures typed = {150, 200, 100, 250, 24, 17, 1, 2};
  // Every game of the visitor is entered, so its list starts on week 1: down to week 5. The
  // home team's copy says 27-17, so the score typed is saved only after a second Y.
  DataEntry(kVisitor, Join({{kEnter, kDown, kDown, kDown, kDown, kEnter},
                            Typed({typed.begin(), typed.end()}),
                            {"Y", "Y"}}));
  EXPECT_EQ(TextOf(rec.screens.back(), 17, 17, 45),
            " Team 3's Copy Says 27-17: Save Anyway? (Y/N)");

  // The first pass showed the visitor's own stored figures.
  EXPECT_EQ(TextOf(rec.screens[6], 10, 10, 30), "Yards Rushing Offense [120] ? ");
  EXPECT_EQ(TextOf(rec.screens.back(), 8, 10, 56),
            "Week # 5  Data For:  Team 4          vs.  Team 3        ");
  const GameRecord visitorCopy = Stored(kVisitor);
  EXPECT_EQ(SideFigures(visitorCopy, kVisitor), typed);
  EXPECT_EQ(visitorCopy.visitorRushYards, 150);
  EXPECT_EQ(visitorCopy.visitorPoints, 24);
  EXPECT_EQ(visitorCopy.homePoints, 17);
  EXPECT_EQ(visitorCopy.visitor, kVisitor);
  EXPECT_EQ(visitorCopy.spreadTenths, stored.spreadTenths);
  EXPECT_EQ(Stored(kTeam), homeCopy);
  // The home team at -7 lost 17-24.
  const BetRecord bet = BetFile::ReadBet(1);
  EXPECT_EQ(bet.betResult, BetResult::kLost);
  EXPECT_EQ(bet.betTeamPoints, 17);
  EXPECT_EQ(bet.betOpponentPoints, 24);
}

// Until the figures are confirmed nothing has been written, so Esc leaves the entry from the
// first pass and from "Data Correct? (Y/N)" alike.
TEST_F(WeeklyDataEntryTest, EscBeforeTheFiguresAreConfirmedWritesNothing) {
  WriteBets({HomeBet(-70)});
  const std::vector<std::string> allTyped = Typed({200, 150, 90, 210, 24, 17, 0, 1});
  const struct {
    const char* name;
    std::vector<std::string> keys;
  } cases[] = {
      {"on the first line", {kEsc}},
      {"after three lines typed", {"1", "5", "0", kEnter, "9", kEnter, kEnter, "2", kEsc}},
      {"on the last line", Join({Typed({1, 2, 3, 4, 5, 6, 7}), {kEsc}})},
      {"at the question", Join({allTyped, {kEsc}})},
      {"at the question after a correction",
       Join({allTyped, {"n", kDown, kEnter, "8", "8", kEnter, kLook, kEsc}})},
      {"typed ahead as the corrections end", Join({allTyped, {"n", kEsc, kEsc}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto screenBefore = rec.Cells();
    const auto seasonBefore = ReadBytesOf(kCurrentSeasonFile);
    const auto betsBefore = ReadBytesOf(kBetFile);
    DataEntry(kTeam, Join({{kEnter, kEnter}, c.keys}));
    EXPECT_EQ(ReadBytesOf(kCurrentSeasonFile), seasonBefore);
    EXPECT_EQ(ReadBytesOf(kBetFile), betsBefore);
    EXPECT_FALSE(std::filesystem::exists(kPickFile));
    EXPECT_FALSE(ClockRunning());
    // The window, the clock and the lists are gone; the clock's cells are blank in its colour.
    for (int r = 1; r <= 25; ++r) {
      for (int col = 1; col <= 80; ++col) {
        if (r == 24 && col >= 70) continue;
        ASSERT_EQ(rec.Cells()[(r - 1) * 80 + col - 1], screenBefore[(r - 1) * 80 + col - 1])
            << r << "," << col;
      }
    }
  }
}

// The two teams' copies of a game settle its bets alike only while they hold the same score:
// before a copy is written over an opponent's copy that says otherwise, the user is asked.
TEST_F(WeeklyDataEntryTest, AnOpponentsCopyWithAnotherScoreIsAskedAboutBeforeWriting) {
  // From "Make Corrections...", with the pointer on the first line: to the points for, and to
  // the points against, for a new value.
  const std::vector<std::string> pointsFor = {kDown, kDown, kDown, kDown, kEnter};
  const std::vector<std::string> pointsAgainst = {kDown, kDown, kDown, kDown, kDown, kEnter};
  const struct {
    const char* name;
    int team;                        // entering; the other team's copy holds `stored`, 27-17
    std::vector<int> typed;          // the eight figures from the team's side
    std::vector<std::string> after;  // the keys after the first Y
    std::string warning;             // the box's text, empty for none
    std::vector<int> saved;          // the points for and against stored, empty for none
  } cases[] = {
      {"another score, Y saves it",
       kTeam,
       {200, 150, 90, 210, 30, 20, 0, 1},
       {"y"},
       " Team 4's Copy Says 17-27: Save Anyway? (Y/N)",
       {30, 20}},
      {"another score, N goes back to the question, where Esc leaves",
       kTeam,
       {200, 150, 90, 210, 30, 20, 0, 1},
       {"n", kEsc},
       " Team 4's Copy Says 17-27: Save Anyway? (Y/N)",
       {}},
      {"Esc in the box goes back too; corrected to the same score, Y saves without asking",
       kTeam,
       {200, 150, 90, 210, 30, 20, 0, 1},
       Join({{kEsc, "n"},
             pointsFor,
             {"2", "7", kEnter, kLook, "n"},
             pointsAgainst,
             {"1", "7", kEnter, kLook, "y"}}),
       " Team 4's Copy Says 17-27: Save Anyway? (Y/N)",
       {27, 17}},
      {"the visitor's copy, read from the home team's side",
       kVisitor,
       {100, 120, 210, 95, 17, 31, 1, 0},
       {"Y"},
       " Team 3's Copy Says 27-17: Save Anyway? (Y/N)",
       {17, 31}},
      {"the same score with other figures saves at once",
       kTeam,
       {190, 140, 80, 200, 27, 17, 2, 2},
       {},
       "",
       {27, 17}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int other = c.team == kTeam ? kVisitor : kTeam;
    {
      auto season = SeasonFile::Open(Season::kCurrent, true);
      season->WriteGame(c.team, *season->FindGameOfWeek(c.team, kWeek),
                        Game(kWeek, kVisitor, kTeam));
      season->WriteGame(other, *season->FindGameOfWeek(other, kWeek), stored);
    }
    WriteBets({HomeBet(-70)});
    const auto seasonBefore = ReadBytesOf(kCurrentSeasonFile);
    const auto betsBefore = ReadBytesOf(kBetFile);
    // The team, its week (the first not entered), the figures, Y.
    const std::vector<std::string> toFirstAnswer = Join({{kEnter, kEnter}, Typed(c.typed), {"y"}});
    DataEntry(c.team, Join({toFirstAnswer, c.after}));

    int boxes = 0;
    for (const auto& screen : rec.screens) {
      boxes += TextOf(screen, 17, 1, 80).find("'s Copy Says") != std::string::npos ? 1 : 0;
    }
    if (c.warning.empty()) {
      EXPECT_EQ(boxes, 0);
    } else {
      // The box waits for the key after Y; once answered it is gone.
      const auto& asked = rec.screens[toFirstAnswer.size()];
      EXPECT_EQ(TextOf(asked, 17, 17, 45), c.warning);
      EXPECT_EQ(AttrOf(asked, 17, 17), colors.textAttr);
      EXPECT_EQ(TextOf(asked, 16, 15, 1), std::string(1, static_cast<char>(201)));
      EXPECT_EQ(boxes, 1);
      if (c.after.size() > 1) {
        EXPECT_EQ(TextOf(rec.screens[toFirstAnswer.size() + 1], 18, 31, 19), "Data Correct? (Y/N)");
      }
    }
    if (c.saved.empty()) {
      EXPECT_EQ(ReadBytesOf(kCurrentSeasonFile), seasonBefore);
      EXPECT_EQ(ReadBytesOf(kBetFile), betsBefore);
    } else {
      const GameFromSide side = SeenFrom(Stored(c.team), c.team);
      EXPECT_EQ((std::vector<int>{side.points, side.opponentPoints}), c.saved);
      EXPECT_EQ(Stored(other), stored);
      EXPECT_NE(BetFile::ReadBet(1).betResult, BetResult::kOpen);
    }
    EXPECT_FALSE(ClockRunning());
  }
}

TEST_F(WeeklyDataEntryTest, TheClockRunsWhileTheWindowIsOpenAndIsBlankedAfter) {
  const int clockAttr = colors.barAttr / 16 + 8;
  rec.SetTime({14, 59, 58});
  // The week, a digit in the first field, a second of waiting, Esc.
  DataEntry(kTeam, Join({{kEnter, kEnter, "1"}, std::vector<std::string>(18, kLook), {kEsc}}));
  EXPECT_EQ(TextOf(rec.screens[1], 24, 70, 11), std::string(11, 'x'));  // not in the week list
  const auto& opened = rec.screens[2];
  EXPECT_EQ(TextOf(opened, 24, 70, 11), "02:59:59 pm");
  EXPECT_EQ(AttrOf(opened, 24, 70), clockAttr);
  EXPECT_EQ(AttrOf(opened, 24, 80), clockAttr);
  EXPECT_EQ(TextOf(rec.screens[3], 24, 70, 11), "03:00:00 pm");
  EXPECT_EQ(rec.Text(24, 70, 11), std::string(11, ' '));
  EXPECT_EQ(rec.Attr(24, 70), clockAttr);
  EXPECT_EQ(rec.Attr(24, 80), clockAttr);
  EXPECT_EQ(rec.Text(24, 69, 1), "x");
  EXPECT_FALSE(ClockRunning());
}

TEST_F(WeeklyDataEntryTest, CorrectionsMoveThePointerAndChangeOneLine) {
  StoreBothCopies(stored);
  const std::vector<std::string> allKept(8, kEnter);
  const struct {
    const char* name;
    std::vector<std::string> keys;  // from "Data Correct? (Y/N)" on
    int line;                       // the line that changes, 0 for none
    int value;
  } cases[] = {
      {"N, down to points for, a new value, Y, and Y to save a score the visitor's copy lacks",
       {"n", kDown, kDown, kDown, kDown, kEnter, "3", "1", kEnter, kLook, "y", "y"},
       5,
       31},
      {"N, up wraps to the takeaways", {"N", kUp, kEnter, "4", kEnter, kLook, "Y"}, 8, 4},
      {"N, down wraps back to the first line",
       {"n", kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kEnter, "9", "9", "9", kEnter,
        kLook, "y"},
       1,
       999},
      {"a negative value", {"n", kEnter, "-", "5", kEnter, kLook, "y"}, 1, -5},
      {"N, Esc, N, Enter on the empty field, Y",
       {"n", kEsc, kLook, "n", kEnter, kEnter, kLook, "y"},
       0,
       0},
      {"Esc in the field keeps the value", {"n", kEnter, "7", kEsc, kLook, "y"}, 0, 0},
      {"a key typed ahead goes straight to the update",
       {"n", kDown, kEnter, "8", "8", kEnter, "q"},
       2,
       88},
      {"other keys are ignored", {"n", "x", kLeft, kDown, kEnter, "6", kEnter, kLook, "y"}, 2, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreBothCopies(stored);
    DataEntry(kTeam, Join({{kEnter, kUp, kEnter}, allKept, c.keys}));
    Figures want = SideFigures(stored, kTeam);
    if (c.line != 0) want[static_cast<std::size_t>(c.line - 1)] = c.value;
    EXPECT_EQ(SideFigures(Stored(kTeam), kTeam), want);
  }
}

TEST_F(WeeklyDataEntryTest, ThePointerIsDrawnInTheTextColourAndErasedIntoItsBackground) {
  StoreBothCopies(stored);
  const int erased = (colors.textAttr / 16) * 17;
  // As N is read: the question; then the pointer on row 10; after Down, on row 11; Enter there
  // clears the value; a new value; the question again.
  DataEntry(kTeam, Join({{kEnter, kUp, kEnter},
                         std::vector<std::string>(8, kEnter),
                         {"n", kDown, kEnter, "4", kEnter, kLook, "y"}}));
  const std::size_t n = rec.screens.size();
  const auto& first = rec.screens[n - 5];  // as Down was read
  EXPECT_EQ(TextOf(first, 18, 31, 19), "Make Corrections...");
  EXPECT_EQ(TextOf(first, 10, 40, 5),
            "\x10"
            "210"
            "\x11");
  EXPECT_EQ(AttrOf(first, 10, 40), colors.textAttr);
  EXPECT_EQ(AttrOf(first, 10, 44), colors.textAttr);
  const auto& moved = rec.screens[n - 4];  // as Enter was read
  EXPECT_EQ(AttrOf(moved, 10, 40), erased);
  EXPECT_EQ(AttrOf(moved, 10, 44), erased);
  EXPECT_EQ(TextOf(moved, 11, 40, 5),
            "\x10"
            " 95"
            "\x11");
  EXPECT_EQ(AttrOf(moved, 11, 40), colors.textAttr);
  const auto& editing = rec.screens[n - 3];  // as 4 was read
  EXPECT_EQ(TextOf(editing, 11, 40, 5),
            "\x10"
            "   "
            "\x11");
  const auto& again = rec.screens[n - 1];  // as Y was read
  EXPECT_EQ(TextOf(again, 18, 31, 19), "Data Correct? (Y/N)");
  EXPECT_EQ(TextOf(again, 11, 41, 3), "  4");
  EXPECT_EQ(AttrOf(again, 11, 40), erased);
  EXPECT_EQ(AttrOf(again, 11, 44), erased);
  EXPECT_EQ(Stored(kTeam).homePassYards, 4);
}

TEST_F(WeeklyDataEntryTest, AGameAgainstAnOutsiderIsWrittenWithoutOpeningTheBetFile) {
  PickRecord pick;
  pick.pickWeek = kWeek + 1;
  pick.pickSide = PickSide::kHome;
  pick.pickTeam = kTeam;
  pick.pickOpponent = kOutsider;
  pick.pickLineTenths = -100;
  WritePickFile({pick});
  // Week 6, then the points only.
  DataEntry(kTeam, {kEnter, kDown, kEnter, kEnter, kEnter, kEnter, kEnter, "4", "2", kEnter, "7",
                    kEnter, kEnter, kEnter, "y"});
  EXPECT_EQ(TextOf(rec.screens[3], 8, 10, 56),
            "Week # 6  Data For:  Team 3          vs.  Team 90       ");
  const GameRecord game = Stored(kTeam, kWeek + 1);
  EXPECT_EQ(game.homePoints, 42);
  EXPECT_EQ(game.visitorPoints, 7);
  EXPECT_FALSE(std::filesystem::exists(kBetFile));
  // The pick file is scanned all the same: the pick on the game has its points.
  EXPECT_EQ(PickFile::ReadPick(1).pickTeamPoints, 42);
  EXPECT_EQ(PickFile::ReadPick(1).pickOpponentPoints, 7);
}

TEST_F(WeeklyDataEntryTest, ABetFileEndingInAPartialRecordLosesNothing) {
  BetRecord otherWeek = HomeBet(-70);
  otherWeek.betWeek = kWeek - 1;
  BetRecord otherGame = HomeBet(-30);
  otherGame.betTeam = 9;
  otherGame.betOpponent = 10;
  BetRecord settledBefore = HomeBet(35);
  settledBefore.betResult = BetResult::kWon;
  settledBefore.betWeek = kPlayedWeek;
  const std::vector<BetRecord> untouched = {otherWeek, otherGame, settledBefore};
  const std::vector<std::uint8_t> partial = {kWeek, 0, 0xFF, 0xFF, 0, 0, kTeam, 0, 0x11};
  std::vector<BetRecord> bets = untouched;
  bets.insert(bets.begin() + 1, HomeBet(-70));
  WriteBets(bets, partial);
  const auto before = ReadBytesOf(kBetFile);

  DataEntry(kTeam, Join({{kEnter, kEnter}, Typed({200, 150, 90, 210, 24, 17, 0, 1}), {"y"}}));

  const auto after = ReadBytesOf(kBetFile);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_TRUE(std::equal(partial.begin(), partial.end(), after.end() - 9));
  ASSERT_EQ(BetFile::CountBets(), 4);
  EXPECT_EQ(BetFile::ReadBet(1), untouched[0]);
  EXPECT_EQ(BetFile::ReadBet(3), untouched[1]);
  EXPECT_EQ(BetFile::ReadBet(4), untouched[2]);
  BetRecord settled = HomeBet(-70);
  settled.betResult = BetResult::kPush;
  settled.betTeamPoints = 24;
  settled.betOpponentPoints = 17;
  EXPECT_EQ(BetFile::ReadBet(2), settled);
}

TEST_F(WeeklyDataEntryTest, ABetOrPickFileThatMayNotBeWrittenIsReported) {
  PickRecord pick;
  pick.pickWeek = kWeek;
  pick.pickSide = PickSide::kHome;
  pick.pickTeam = kTeam;
  pick.pickOpponent = kVisitor;
  pick.pickLineTenths = -70;
  for (const char* readOnly : {kBetFile, kPickFile}) {
    SCOPED_TRACE(readOnly);
    builder.WriteCurrent();
    WriteBets({HomeBet(-70)});
    WritePickFile({pick});
    const auto before = ReadBytesOf(readOnly);
    StorageFaultPlan plan{StorageOperation::kOpenForWriting, readOnly};
    {
      const ScopedStorageFault fault(plan);
      DataEntry(kTeam,
                Join({{kEnter, kEnter}, Typed({200, 150, 90, 210, 24, 17, 0, 1}), {"y", "x"}}));
    }
    EXPECT_GT(plan.failed, 0);
    EXPECT_NE(TextOf(rec.screens.back(), 17, 1, 80).find("The DataBase Could Not Be Fully Updated"),
              std::string::npos);
    EXPECT_EQ(ReadBytesOf(readOnly), before);
    EXPECT_EQ(Stored(kTeam).homePoints, 24);  // the game itself went in
  }
}

TEST_F(WeeklyDataEntryTest, ASeasonFileThatCannotBeWrittenIsReportedAndSettlesNothing) {
  WriteBets({HomeBet(-70)});
  const auto betsBefore = ReadBytesOf(kBetFile);
  const auto seasonBefore = ReadBytesOf(kCurrentSeasonFile);
  // The season file opens only for reading, as one without write permission does.
  StorageFaultPlan readOnly{StorageOperation::kOpenForWriting, kCurrentSeasonFile};
  {
    const ScopedStorageFault fault(readOnly);
    DataEntry(kTeam,
              Join({{kEnter, kEnter}, Typed({200, 150, 90, 210, 24, 17, 0, 1}), {"y", "x"}}));
  }
  EXPECT_GT(readOnly.failed, 0);
  EXPECT_EQ(ReadBytesOf(kCurrentSeasonFile), seasonBefore);
  EXPECT_NE(TextOf(rec.screens.back(), 17, 1, 80).find("The DataBase Could Not Be Fully Updated"),
            std::string::npos);
  EXPECT_EQ(ReadBytesOf(kBetFile), betsBefore);
  EXPECT_EQ(rec.Text(17, 1, 80), FilledRow(17));  // the box is gone
}

}  // namespace
}  // namespace gw::test
