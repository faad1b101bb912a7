/*
 * Checks the Method Record window and the two records in the report chooser against a small season
 * whose results are worked out by hand. The fixture writes that season through the season builder,
 * loads the help index and colors, installs the global keys and fills the screen. Each test queues
 * console keys, then runs ShowMethodRecord or ChooseReport. It then compares the screen text,
 * attributes or printed output, or the run state the screen leaves behind (help topic, last
 * report). Picks and bets are written to their files before the run when a test needs them.
 */
#include "screens/method_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands.h"
#include "app/global_keys.h"
#include "app/program.h"
#include "screens/report_choice.h"
#include "season_builder.h"
#include "test_support.h"

namespace gw::test {
namespace {

// Builds one game. Yardage follows the score so that the stats match the result: more than 20
// points gives 200 rushing and 250 passing, and 20 or fewer gives 50 and 60. A game left at
// kNoLine has no spread.
GameRecord Game(int week, int visitor, int visitorPoints, int home, int homePoints,
                int spreadTenths = kNoLine) {
  GameRecord g;
  g.week = static_cast<std::int16_t>(week);
  g.visitor = static_cast<std::int16_t>(visitor);
  g.visitorPoints = static_cast<std::int16_t>(visitorPoints);
  // 21 points counts as a big game (200/250) and 20 as a small one (50/60). This keeps the two
  // teams in a one-point week-6 game from having equal stats.
  g.visitorRushYards = static_cast<std::int16_t>(visitorPoints > 20 ? 200 : 50);
  g.visitorPassYards = static_cast<std::int16_t>(visitorPoints > 20 ? 250 : 60);
  g.home = static_cast<std::int16_t>(home);
  g.homePoints = static_cast<std::int16_t>(homePoints);
  g.homeRushYards = static_cast<std::int16_t>(homePoints > 20 ? 200 : 50);
  g.homePassYards = static_cast<std::int16_t>(homePoints > 20 ? 250 : 60);
  g.spreadTenths = static_cast<std::int16_t>(spreadTenths);
  return g;
}

// Teams 1 and 3 win 40-0 at home against outsiders in weeks 1-4, teams 2 and 4 lose 0-40 at
// home. Then the strong teams host the weak ones giving 7: week 5 one play covers (+1 unit),
// week 6 both win by a point without covering (-2.2): the running units go above zero and
// then below it.
class MethodRecordTest : public ConsoleTest {
 protected:
  // The games are added first and written out by WriteAll before the screen is used, since the
  // window reads its season from the written files.
  MethodRecordTest() {
    for (int w = 1; w <= 4; ++w) {
      // Visitor numbers 80+w and 90+w give each week fresh outsiders, so the four main teams never
      // meet before week 5.
      for (int strong : {1, 3}) builder.current.AddGame(Game(w, 80 + w, 0, strong, 40));
      for (int weak : {2, 4}) builder.current.AddGame(Game(w, 90 + w, 40, weak, 0));
    }
    // With a line of -70 (7 points), home team 1 wins 28-20 by 8 and covers: one win, worth +1.00.
    builder.current.AddGame(Game(5, 2, 20, 1, 28, -70));
    builder.current.AddGame(Game(5, 4, 0, 3, 0));  // no line, not played: counted apart
    // Teams 1 and 3 each win 21-20 by one point against a 7-point line. Both home plays lose, at
    // 1.10 units each with 10% vig: -2.20 for the week and -1.20 running.
    builder.current.AddGame(Game(6, 2, 20, 1, 21, -70));
    builder.current.AddGame(Game(6, 4, 20, 3, 21, -70));
    builder.WriteAll();
    program.tables.helpIndex = ReadHelpIndex();
    program.colors = SchemeColors();
    InstallGlobalKeys(program);
    // A known fill under the window lets the tests see what the window covers and what it restores
    // when it leaves.
    FillScreen();
  }

  // Shows the window with the keys and leaves it open for a look.
  void ShowWithKeys(const std::vector<std::string>& keys) {
    console.Keys(keys);
    EXPECT_FALSE(Run([&] { ShowMethodRecord(program.settings, program.run, program.colors); }));
    EXPECT_TRUE(console.ScriptDone());
  }

  // Rows 2-24 and columns 1-79 take in the frame. TextRows keeps columns 3-77, inside the frame,
  // which is 75 columns.
  std::string Window() { return AreaText(console, 2, 1, 24, 79); }
  std::string TextRows(int top, int bottom) { return AreaText(console, top, 3, bottom, 77); }

  SeasonBuilder builder;
  Program program;
};

TEST_F(MethodRecordTest, ShowsTheWeeklyTableAndTheSeasonInItsWindow) {
  // With no keys the window opens at the top of its text.
  ShowWithKeys({});
  // For the Wilson column, 1 of 1 gives 20.7-100.0, 0 of 2 gives 0.0-65.8 and 1 of 3 gives
  // 6.1-79.2. Break-even at 10% vig is 110/210 = 52.38%. The games-used rows agree because every
  // count from 4 up judges the same three plays.
  EXPECT_EQ(Window(),
            Lines({
                "╔═══════════════════════════════ Method Record ═══════════════════════════════╗",
                "║ 1994 Season, 11 Previous Games, Last Year's Stats Off, 10% Vigorish         ║",
                "║                                                                             ║",
                "║    Week Plays     W-L-P  Win%  Wilson 95%   Units Running     Home  Visitor ║",
                "║    ---- -----     -----  ----  ----------   ----- -------     ----  ------- ║",
                "║       5     1     1-0-0 100.0  20.7-100.0   +1.00   +1.00    1-0-0    0-0-0 ║",
                "║       6     2     0-2-0   0.0   0.0- 65.8   -2.20   -1.20    0-2-0    0-0-0 ║",
                "║ --------------------------------------------------------------------------- ║",
                "║ Season      3     1-2-0  33.3   6.1- 79.2   -1.20   -1.20    1-2-0    0-0-0 ║",
                "║ Home        3     1-2-0  33.3   6.1- 79.2   -1.20                           ║",
                "║ Visitor     0     0-0-0     -           -    0.00                           ║",
                "║                                                                             ║",
                "║ Break-even at 10% vigorish: 52.38%                                          ║",
                "║ Games judged 3, no play 0                                                   ║",
                "║ Counted apart: no line 1, score not agreed 0, no earlier games 0            ║",
                "║                                                                             ║",
                "║ Previous Games Used                                                         ║",
                "║   Games Plays     W-L-P  Win%  Wilson 95%   Units No Play                   ║",
                "║   ----- -----     -----  ----  ----------   ----- -------                   ║",
                "║       4     3     1-2-0  33.3   6.1- 79.2   -1.20       0                   ║",
                "║       5     3     1-2-0  33.3   6.1- 79.2   -1.20       0                   ║",
                "║       6     3     1-2-0  33.3   6.1- 79.2   -1.20       0                   ↓",
                "╚══════════════ Up Down PgUp PgDn Home End  Esc=Leave  F1=Help ═══════════════╝",
            }));
  // The window's shadow on the right is the screen's last column.
  for (int row = 3; row <= 25; ++row) EXPECT_EQ(console.Attr(row, 80), kShadowAttr) << row;
  // The help topic is set for as long as the window is shown, so F1 from the window knows where to
  // go.
  EXPECT_EQ(program.run.helpTopic, kMethodRecordTopic);
}

TEST_F(MethodRecordTest, TheChartHasBarsAboveAndBelowTheZeroLine) {
  // End scrolls to the bottom, where the chart is the last 21 lines.
  ShowWithKeys({kEnd});
  // +1.00 after week 5 takes 8 rows of the 18, -1.20 after week 6 nine and a half of the other
  // ten, at 0.125 units a row.
  const std::string full = "██", upper = "▀▀";
  // The bars stand four columns apart, and each bar's right column falls on its week number in the
  // axis row.
  std::vector<std::string> rows;
  rows.push_back("Running Units By Week");
  rows.push_back("  +1.00 │                 " + full);
  for (int k = 0; k < 7; ++k) rows.push_back("        │                 " + full);
  rows.push_back("   0.00 ┼" + Repeated("─", 24));
  for (int k = 0; k < 9; ++k) rows.push_back("        │                     " + full);
  // The scale's lowest label is ten rows of 0.125 below zero: -1.25.
  rows.push_back("  -1.25 │                     " + upper);
  rows.push_back("           1   2   3   4   5   6");
  std::string want;
  for (const std::string& row : rows) {
    if (!want.empty()) want += '\n';
    // Each row is shown in the window's 75 columns.
    std::string padded = row;
    int width = 0;
    // Counting every byte that is not a UTF-8 continuation byte gives display columns. For example
    // "██" is 6 bytes but 2 columns, so the padding is right for box and block characters.
    for (unsigned char c : row) width += (c & 0xC0) != 0x80;
    padded.append(static_cast<std::size_t>(75 - width), ' ');
    want += padded;
  }
  // Rows 3-23 are the window's 21 text rows: the title, 8 rows above zero, the zero line, 10 below
  // and the axis.
  EXPECT_EQ(TextRows(3, 23), want);
}

TEST_F(MethodRecordTest, TheKeysOfTheReportViewScroll) {
  // The lines, as the first row shows them at each offset.
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::string firstRow;
  } cases[] = {
      {"Down one line", {kDown}, ""},
      {"Down twice", {kDown, kDown}, "   Week Plays"},
      {"Up at the top stays", {kUp}, "1994 Season"},
      {"Page Down", {kPgDn}, "      7     3     1-2-0"},
      {"Page Down twice stops at the end", {kPgDn, kPgDn}, "Running Units By Week"},
      {"End then Up", {kEnd, kUp}, ""},
      {"End then Page Up", {kEnd, kPgUp}, "-------"},
      {"Home after End", {kEnd, kHome}, "1994 Season"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Refilling before each case keeps what one case leaves on screen from showing up in the next.
    FillScreen();
    ShowWithKeys(c.keys);
    EXPECT_TRUE(console.Text(3, 3, 75).starts_with(c.firstRow)) << console.Text(3, 3, 75);
  }
}

TEST_F(MethodRecordTest, F1HelpsAndEscPutsTheScreenBack) {
  // The cells captured after the fixture's fill are what the window must put back when it closes.
  const auto before = console.Cells();
  ShowWithKeys({kF1});
  EXPECT_NE(console.ScreenUtf8().find("Topic 228 line 3"), std::string::npos);
  // After F1 opened the help, this second run starts on a freshly filled screen; the two Escs must
  // take the window down and leave those cells exactly.
  console.Keys({kEsc, kEsc});
  FillScreen();
  EXPECT_FALSE(Run([&] { ShowMethodRecord(program.settings, program.run, program.colors); }));
  EXPECT_EQ(console.Cells(), before);
}

TEST_F(MethodRecordTest, UsesTheSettingsInForce) {
  // The vig is in tenths of a percent: 50 is 5%, so a lost play costs 1.05 units. Week 6 is then
  // -2.10, and the running total is +1.00 - 2.10 = -1.10.
  program.settings.previousGamesUsed = 5;
  program.settings.vigTenths = 50;
  // "Last Year's Stats" comes from the run state, not from the settings.
  program.run.lastYearStats = true;
  ShowWithKeys({});
  EXPECT_TRUE(console.Text(3, 3, 75).starts_with(
      "1994 Season, 5 Previous Games, Last Year's Stats On, 5% Vigorish"));
  EXPECT_TRUE(console.Text(8, 3, 75).starts_with(
      "      6     2     0-2-0   0.0   0.0- 65.8   -2.10   -1.10"));
  EXPECT_NE(console.ScreenUtf8().find(
                "      5     3     1-2-0  33.3   6.1- 79.2   -1.10       0  < your setting"),
            std::string::npos);
}

TEST_F(MethodRecordTest, TheEntryFollowsPicksInThePredictionMenu) {
  std::vector<std::string> prediction;
  // Only the Prediction menu's entries are kept, in the order MenuCommands lists them, so the
  // check covers order as well as presence.
  for (const MenuCommand& c : MenuCommands()) {
    if (c.menu == Menu::kPrediction) prediction.push_back(c.text);
  }
  EXPECT_EQ(prediction, (std::vector<std::string>{"Prediction", "Picks...", "Method Record..."}));
}

TEST_F(MethodRecordTest, TheUsersOwnRecordIsTheFourthReport) {
  // The pick is week 5, home team 1 over 2 at -70, with 11 games used.
  ASSERT_TRUE(PickFile::StorePick(5, PickDecision::kHome, 1, 2, -70, false, 11));
  PickRecord pick = PickFile::ReadPick(1);
  // The scores are written back afterwards so that the pick is graded: 28-20 is an 8-point win,
  // which covers the 7, and the pick is no longer open.
  pick.pickTeamPoints = 28;
  pick.pickOpponentPoints = 20;
  ASSERT_TRUE(PickFile::WritePick(1, pick));
  BetRecord bet;
  // A lost 100 bet at 10% vig shows 100.00 lost and a net of -110.00.
  bet.betWeek = 5;
  bet.betType = BetType::kSide;
  bet.betResult = BetResult::kLost;
  bet.betAmount = 100;
  bet.betVigTenths = 100;
  ASSERT_TRUE(BetFile::AppendBet(bet));

  // Up from "Method" to "My Record": its own help topic, then Enter shows it.
  console.Keys({kEnd, kUp, kF1, kEsc, kEnter});
  EXPECT_FALSE(Run(
      [&] { ChooseReport(program.settings, program.run, program.tables, program.colors, false); }));
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_EQ(TextRows(3, 13),
            Lines({
                "Your Picks                                                                 ",
                "        Plays     W-L-P  Win%  Wilson 95%  Open                            ",
                "  Picks     1     1-0-0 100.0  20.7-100.0     0                            ",
                "                                                                           ",
                "Your Bets                                                                  ",
                "   Week Bets    Risked       Won      Lost    Pushed       Net   Running   ",
                "   ---- ----    ------       ---      ----    ------       ---   -------   ",
                "      5    1    100.00      0.00    100.00      0.00   -110.00   -110.00   ",
                "------------------------------------------------------------------------   ",
                "Season     1    100.00      0.00    100.00      0.00   -110.00   -110.00   ",
                "                                                                           ",
            }));
  // Its window keeps its frame on column 78.
  EXPECT_EQ(console.Char(2, 78), 187);
  EXPECT_EQ(console.Char(24, 78), 188);
  // Reports count from 1 in list order, so My Record is 4 and Method is 5.
  EXPECT_EQ(program.run.lastReport, 4);
  EXPECT_EQ(program.run.helpTopic, kOwnRecordTopic);
}

// Reports, "Print...", "My Record": the record goes to the printer like the other reports.
TEST_F(MethodRecordTest, TheUsersOwnRecordCanBePrinted) {
  ASSERT_TRUE(PickFile::StorePick(5, PickDecision::kHome, 1, 2, -70, false, 11));
  console.Keys({kEnd, kUp, kEnter});
  EXPECT_FALSE(Run(
      [&] { ChooseReport(program.settings, program.run, program.tables, program.colors, true); }));
  EXPECT_TRUE(console.ScriptDone());
  const std::string& printed = console.Printed();
  // rfind with a start of 0 only matches at the beginning, which checks that the printout opens
  // with the heading.
  EXPECT_EQ(printed.rfind("  Your Record\r\n", 0), 0u) << printed;
  EXPECT_NE(printed.find("Your Picks"), std::string::npos) << printed;
  // The printout ends with a form feed, like the other reports.
  EXPECT_EQ(printed.back(), '\f');
}

// The two records print in the window every report prints in, where "Report Printed" waits for
// its key; the key leaves the screen as it was.
TEST_F(MethodRecordTest, TheRecordsPrintInThePrintingWindowAndLeaveNothingBehind) {
  // Each case runs twice: once stopping at the "Report Printed" message, and once with an extra
  // key that answers it.
  struct Case {
    const char* report;
    std::vector<std::string> keys;  // in the list of reports
  } cases[] = {
      {"My Record", {kEnd, kUp, kEnter}},
      {"Method", {kEnd, kEnter}},
  };
  const auto print = [&] {
    return Run(
        [&] { ChooseReport(program.settings, program.run, program.tables, program.colors, true); });
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    // Up to the key the message waits for.
    FillScreen();
    console.Keys(c.keys);
    EXPECT_FALSE(print());
    // Row 13, column 16 is where the printing window's frame starts.
    EXPECT_EQ(console.Char(13, 16), 201);  // the window's corner
    EXPECT_EQ(console.Text(14, 18, 45), "Report Printed ...  Press Any Key To Continue");
    EXPECT_EQ(console.Text(14, 63, 2), std::string(" ") + static_cast<char>(186));

    // The key puts the screen back.
    FillScreen();
    // The extra "x" is the key the message waits for.
    console.Keys(c.keys).Key("x");
    EXPECT_FALSE(print());
    EXPECT_TRUE(console.ScriptDone());
    // Every row must be back to its fill, so the printing window keeps nothing of itself or of the
    // report list.
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(console.RowText(row), FilledRow(row)) << row;
  }
}

// Reports, "View...", "Method": the method's record in its window, with its own help topic in
// the list.
TEST_F(MethodRecordTest, TheMethodsRecordIsTheFifthReport) {
  // F1 on Method shows its own help topic, and Esc returns to the list before Enter picks it.
  console.Keys({kEnd, kF1, kEsc, kEnter});
  EXPECT_FALSE(Run(
      [&] { ChooseReport(program.settings, program.run, program.tables, program.colors, false); }));
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_EQ(program.run.lastReport, 5);
  EXPECT_EQ(program.run.helpTopic, kMethodRecordTopic);
  EXPECT_EQ(console.Text(2, 33, 15), " Method Record ");
  // Row 10 is the Season line of the table, so the report's window holds the same figures as
  // ShowMethodRecord.
  EXPECT_TRUE(console.Text(10, 3, 75).starts_with(
      "Season      3     1-2-0  33.3   6.1- 79.2   -1.20   -1.20    1-2-0    0-0-0"));
}

// Reports, "Print...", "Method": the tables go to the printer with the settings in force; the
// chart, drawn for the window, does not.
TEST_F(MethodRecordTest, TheMethodsRecordCanBePrinted) {
  // With 5 games in force, the printout marks the 5 row as "< your setting".
  program.settings.previousGamesUsed = 5;
  console.Keys({kEnd, kEnter});
  EXPECT_FALSE(Run(
      [&] { ChooseReport(program.settings, program.run, program.tables, program.colors, true); }));
  EXPECT_TRUE(console.ScriptDone());
  std::string want;
  for (const std::string_view line : {
           "  Method Record",
           "",
           "",
           "  1994 Season, 5 Previous Games, Last Year's Stats Off, 10% Vigorish",
           "",
           "     Week Plays     W-L-P  Win%  Wilson 95%   Units Running     Home  Visitor",
           "     ---- -----     -----  ----  ----------   ----- -------     ----  -------",
           "        5     1     1-0-0 100.0  20.7-100.0   +1.00   +1.00    1-0-0    0-0-0",
           "        6     2     0-2-0   0.0   0.0- 65.8   -2.20   -1.20    0-2-0    0-0-0",
           "  ---------------------------------------------------------------------------",
           "  Season      3     1-2-0  33.3   6.1- 79.2   -1.20   -1.20    1-2-0    0-0-0",
           "  Home        3     1-2-0  33.3   6.1- 79.2   -1.20",
           "  Visitor     0     0-0-0     -           -    0.00",
           "",
           "  Break-even at 10% vigorish: 52.38%",
           "  Games judged 3, no play 0",
           "  Counted apart: no line 1, score not agreed 0, no earlier games 0",
           "",
           "  Previous Games Used",
           "    Games Plays     W-L-P  Win%  Wilson 95%   Units No Play",
           "    ----- -----     -----  ----  ----------   ----- -------",
           "        4     3     1-2-0  33.3   6.1- 79.2   -1.20       0",
           "        5     3     1-2-0  33.3   6.1- 79.2   -1.20       0  < your setting",
           "        6     3     1-2-0  33.3   6.1- 79.2   -1.20       0",
           "        7     3     1-2-0  33.3   6.1- 79.2   -1.20       0",
           "        8     3     1-2-0  33.3   6.1- 79.2   -1.20       0",
           "        9     3     1-2-0  33.3   6.1- 79.2   -1.20       0",
           "       10     3     1-2-0  33.3   6.1- 79.2   -1.20       0",
           "       11     3     1-2-0  33.3   6.1- 79.2   -1.20       0",
       }) {
    // Each printed line ends in CR LF, and a form feed ends the page.
    want += std::string(line) + "\r\n";
  }
  want += '\f';
  EXPECT_EQ(console.Printed(), want);
  // The chart title does not appear on the screen's rows after printing.
  EXPECT_EQ(console.Text(3, 43, 45).find("Running Units"), std::string::npos);
}

}  // namespace
}  // namespace gw::test
