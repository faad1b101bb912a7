/*
 * Drives the bets, picks and year-to-date reports through a recording console and checks what they
 * draw, how the bets view moves its bar and deletes bets, and what printing sends to the printer.
 * RecordingConsole keeps a copy of the screen at each key it hands over, at each pause and at the
 * first printed character, so a test can look at a moment after the report has returned. The
 * fixture writes the season files, sets the current week to 5 and paints a desktop of dots.
 * RunReport then runs a report with a key script and requires that it returns with every key used
 * and the desktop back.
 */
#include "screens/reports.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/global_keys.h"
#include "app/program.h"
#include "season_builder.h"
#include "test_support.h"
#include "tui/screen.h"
#include "tui/system.h"

namespace gw::test {
namespace {

using Screen = std::array<Cell, kScreenCells>;

// Keeps what the screen looked like whenever a key was read or the program paused; can switch the printer back on at the first key read after it failed, as a
// user would before pressing a key.
class RecordingConsole : public ScriptedConsole {
 public:
  // One saved screen, taken while a key was being waited for.
  struct Look {
    Screen cells;
  };
  std::string PollKey() override {
    // Taken before the key is read, so it shows the screen the user saw while deciding on that
    // key.
    const Look look{Cells()};
    std::string key = ScriptedConsole::PollKey();
    // Only keys actually handed over are recorded, so looks[i] is the screen at key i of the
    // script.
    if (!key.empty()) {
      // Fires once the keys numbered 0 to atKeyNumber - 1 have been recorded.
      if (atKey && looks.size() == atKeyNumber) atKey();
      looks.push_back(look);
      // FailPrinterAfter(-1) is how the printer is switched back on, and it happens at the first
      // key after it failed.
      if (printerOnAtKey) FailPrinterAfter(-1);
    }
    return key;
  }
  void WaitTicks(int ticks) override {
    paused.push_back(Cells());
    ScriptedConsole::WaitTicks(ticks);
  }
  // Keeps the last presented screen, so the screen from the moment printing began can be told
  // apart from the one left at the end.
  void Present() override {
    presented = Cells();
    ScriptedConsole::Present();
  }
  // What the terminal showed when the first character went to the printer.
  bool PrinterPutChar(std::uint8_t ch) override {
    // Copied only while nothing at all has been printed.
    if (Printed().empty()) presentedAtFirstPrint = presented;
    return ScriptedConsole::PrinterPutChar(ch);
  }
  std::vector<Look> looks;
  Screen presented{};
  Screen presentedAtFirstPrint{};
  // One screen per WaitTicks call, taken before the wait.
  std::vector<Screen> paused;
  bool printerOnAtKey = false;
  // Run just before the key numbered atKeyNumber (from 0) is handed over.
  std::function<void()> atKey;
  std::size_t atKeyNumber = 0;
};

// Rows and columns count from 1: row 9, column 3 is index 8 * 80 + 2.
std::string RowOf(const Screen& screen, int row, int col = 1, int count = kScreenCols) {
  std::string text;
  for (int c = col; c < col + count; ++c) {
    text.push_back(static_cast<char>(
        CellChar(screen[static_cast<std::size_t>((row - 1) * kScreenCols + c - 1)])));
  }
  return text;
}
int AttrOf(const Screen& screen, int row, int col) {
  return CellAttr(screen[static_cast<std::size_t>((row - 1) * kScreenCols + col - 1)]);
}

std::string Blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}
// A row of the view's text area, 71 columns wide.
std::string Row71(std::string text) {
  // The text area starts at column 5, so 71 columns end at column 75.
  text.resize(71, ' ');
  return text;
}

constexpr int kWeek = 5;

// A bet on the home team 1 against team 2 at a line of -3.5; the heading shows the home team in
// capitals.
BetRecord SideBet(int amount, BetResult result = BetResult::kOpen, int week = kWeek) {
  BetRecord bet;
  bet.betWeek = static_cast<std::int16_t>(week);
  bet.betType = BetType::kSide;
  bet.betResult = result;
  bet.betSide = BetSide::kHome;
  bet.betTeam = 1;
  bet.betOpponent = 2;
  bet.betLineTenths = -35;
  bet.betAmount = static_cast<std::int16_t>(amount);
  bet.betVigTenths = 100;
  return bet;
}

// The desktop is what every report must leave behind.
class ReportsTest : public ConsoleTest {
 protected:
  ReportsTest() {
    BindConsole(rec);
    // Writes the season files the reports read.
    builder.WriteAll();
    tables.names = ReadTeamNames();
    // Week 5's date is what the bets heading shows as 10/01/94.
    for (int w = 1; w <= 15; ++w)
      tables.weekDates[static_cast<std::size_t>(w)] = k1994WeekDates[static_cast<std::size_t>(w)];
    run.currentWeek = kWeek;
    ApplyColorScheme(colors, program.settings.colorScheme);
    InstallGlobalKeys(program);
    MouseReset();
    // Every cell gets a dot in attribute 0x17, so any cell a report fails to restore differs from
    // the desktop.
    for (int r = 1; r <= 25; ++r) PutTextAt(std::string(80, '.'), r, 1, 0x17);
    desktop = rec.Cells();
  }

  // Writes the bets after those already in the file.
  void AddBets(const std::vector<BetRecord>& bets) {
    // Appends to what the file already holds; tests that want an empty start remove the file
    // first.
    std::vector<std::uint8_t> bytes;
    if (std::filesystem::exists(kBetFile)) bytes = ReadBytesOf(kBetFile);
    for (const BetRecord& bet : bets) {
      const auto record = EncodeBet(bet);
      bytes.insert(bytes.end(), record.begin(), record.end());
    }
    WriteBytes(kBetFile, bytes);
  }

  // Runs the report with the keys: it must return with the script used up and the screen given
  // back. Answers what it printed.
  std::string RunReport(ReportKind kind, bool print, const std::vector<std::string>& keys) {
    // Cleared so that looks and paused indices count from this run only.
    rec.looks.clear();
    rec.paused.clear();
    rec.Keys(keys);
    // Printed() keeps everything since the console was bound, so only this run's share is
    // returned.
    const std::size_t printedBefore = rec.Printed().size();
    bool returned = false;
    Run([&] {
      ShowReport(kind, print, run, tables, colors);
      returned = true;
    });
    // returned stays false if the report was still waiting when the script ran out.
    EXPECT_TRUE(returned) << "the report still waited for a key";
    EXPECT_TRUE(rec.ScriptDone());
    EXPECT_EQ(rec.Cells(), desktop) << "the report left something behind";
    return rec.Printed().substr(printedBefore);
  }

  // The bar's row in the view (the row of rows 14-23 painted in the highlight).
  int BarRow(const Screen& screen) const {
    // A row counts as the bar only if both column 4 and column 76 are highlighted; 0 means no row
    // is.
    for (int row = 14; row <= 23; ++row) {
      if (AttrOf(screen, row, 4) == colors.highlightAttr &&
          AttrOf(screen, row, 76) == colors.highlightAttr) {
        return row;
      }
    }
    return 0;
  }

  RecordingConsole rec;
  SeasonBuilder builder;
  Program program;
  RunState& run = program.run;
  SeasonTables& tables = program.tables;
  ScreenColors& colors = program.colors;
  Screen desktop{};
};

TEST_F(ReportsTest, BetsViewShowsTheHeadingsAndTheWeeksBets) {
  BetRecord visitor = SideBet(250, BetResult::kLost);
  visitor.betSide = BetSide::kVisitor;
  visitor.betTeam = 3;
  visitor.betOpponent = 4;
  visitor.betLineTenths = 70;
  // The week-4 bet of $999 must not appear in the week-5 view.
  AddBets({SideBet(100), SideBet(999, BetResult::kOpen, kWeek - 1), visitor});
  RunReport(ReportKind::kBets, false, {kEsc});
  const Screen& shown = rec.looks.at(0).cells;
  EXPECT_EQ(CellChar(shown[8 * 80 + 2]), 201);  // the window's corner at row 9, column 3
  const std::vector<std::string> rows = {RowOf(shown, 10, 5, 71), RowOf(shown, 11, 5, 71),
                                         RowOf(shown, 12, 5, 71), RowOf(shown, 13, 5, 71),
                                         RowOf(shown, 14, 5, 71), RowOf(shown, 15, 5, 71),
                                         RowOf(shown, 16, 5, 71), RowOf(shown, 17, 5, 71)};
  // Rows 10 to 14 are the view's headings; bets start on row 15, and the visitor bet shows the
  // home team 4 in capitals, a +7.0 line and L for lost.
  const std::vector<std::string> want = {
      Row71(Blanks(24) + "Gridwise"),
      Row71(Blanks(21) + "Bets For Weekend Of 10/01/94"),
      Row71(""),
      Row71("   Amount  Team Bet       Spread  Other Team     U/O  Spread  W/L/T"),
      Row71("   ------  ---- ---       ------  ----- ----     ---  ------  -----"),
      Row71("     $100  TEAM 1           -3.5  Team 2"),
      Row71("     $250  Team 3           +7.0  TEAM 4        " + Blanks(12) + "    L"),
      Row71("")};
  EXPECT_EQ(rows, want);
  EXPECT_EQ(AttrOf(shown, 16, 10), colors.frameAttr);
  // The bar opens on the first bet's row.
  EXPECT_EQ(BarRow(shown), 15);
}

TEST_F(ReportsTest, ViewKeysMoveTheBarAndScroll) {
  struct Case {
    const char* what;
    int records;
    std::vector<std::string> keys;
    int bar;     // row of the bar
    // Rows 15 to 23 show nine lines. With 20 bets, End shows bets 12 to 20 (offset 20 - 9 = 11)
    // with the bar on row 23; PgDn moves by 9. Down with the bar on row 23 scrolls by one line,
    // and Up on row 15 scrolls back. With no bets, row 15 holds the "No Bets" line and End or PgDn
    // stops on the heading row 14.
    int offset;  // lines scrolled: row 15 shows record offset + 1
  } cases[] = {
      {"End with 20 lines", 20, {kEnd}, 23, 11},
      {"End, Page Up", 20, {kEnd, kPgUp}, 23, 2},
      {"End, Page Up, Page Up", 20, {kEnd, kPgUp, kPgUp}, 15, 0},
      {"End, Page Up, Home", 20, {kEnd, kPgUp, kHome}, 15, 0},
      {"Page Down", 20, {kPgDn}, 15, 9},
      {"Page Down twice", 20, {kPgDn, kPgDn}, 23, 11},
      {"Down to the last row, then scrolls", 20, std::vector<std::string>(9, kDown), 23, 1},
      {"Down stops at the last line", 20, {kEnd, kDown}, 23, 11},
      {"Up at the top row scrolls back", 20, {kEnd, kHome, kPgDn, kUp}, 15, 8},
      {"Up at the top stays", 20, {kUp}, 15, 0},
      {"Up moves the bar", 20, {kEnd, kUp}, 22, 11},
      {"other keys do nothing", 20, {kDown, "x", kLeft}, 16, 0},
      {"End with 3 lines", 3, {kEnd}, 17, 0},
      {"Down stops on the third of 3 lines", 3, {kDown, kDown, kDown, kDown}, 17, 0},
      {"Page Down with 9 lines", 9, {kPgDn}, 23, 0},
      {"End with no lines: the second heading", 0, {kEnd}, 14, 0},
      {"Page Down with no lines", 0, {kPgDn}, 14, 0},
      {"Down with no lines", 0, {kDown}, 15, 0},
      {"Up from the heading stays", 0, {kEnd, kUp}, 14, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty bet file.
    std::remove(kBetFile);
    std::vector<BetRecord> bets;
    for (int k = 1; k <= c.records; ++k) bets.push_back(SideBet(k));
    AddBets(bets);
    std::vector<std::string> keys = c.keys;
    keys.push_back(kEsc);
    RunReport(ReportKind::kBets, false, keys);
    // The last look is the screen as Esc was read.
    const Screen& shown = rec.looks.back().cells;
    EXPECT_EQ(BarRow(shown), c.bar);
    if (c.records == 0) {
      EXPECT_EQ(RowOf(shown, 15, 5, 31), Blanks(7) + "No Bets For This Week...");
    } else {
      // Row 15 shows the amount of record offset + 1, right-aligned in columns 9 to 13.
      const std::string amount = "$" + std::to_string(c.offset + 1);
      EXPECT_EQ(RowOf(shown, 15, 9, 5), Blanks(5 - static_cast<int>(amount.size())) + amount);
    }
    // Only the bar's row is highlighted.
    for (int row = 14; row <= 23; ++row) {
      if (row != c.bar) {
        EXPECT_EQ(AttrOf(shown, row, 40), colors.frameAttr) << row;
      }
    }
  }
}

TEST_F(ReportsTest, ScrollingOverALongerLineLeavesNothingOfIt) {
  std::vector<BetRecord> bets;
  for (int k = 1; k <= 10; ++k) bets.push_back(SideBet(k, BetResult::kWon));
  bets.push_back(SideBet(11));  // open: no result column
  AddBets(bets);
  // Ten won bets then one open bet: End shows bets 3 to 11, so row 23 holds the open bet; Home
  // brings bet 9, a won one, back to row 23.
  RunReport(ReportKind::kBets, false, {kEnd, kHome, kEsc});
  const Screen& scrolled = rec.looks[1].cells;
  // Nothing of the W column (column 69) is left on row 23 when the open bet is drawn there.
  EXPECT_EQ(RowOf(scrolled, 23, 5, 71).substr(60), Blanks(11));
  EXPECT_EQ(RowOf(rec.looks[2].cells, 23, 65, 5), "    W");
}

TEST_F(ReportsTest, EnterDeletesOnlyAnOpenBetAndOnlyOnY) {
  const std::vector<BetRecord> settledThenOpen = {SideBet(1, BetResult::kWon), SideBet(2)};
  struct Case {
    const char* what;
    std::vector<BetRecord> bets;
    std::vector<std::string> keys;
    bool asked;
    bool deleted;
  } cases[] = {
      {"a settled bet cannot be deleted", settledThenOpen, {kEnter}, false, false},
      {"the heading line of an empty week",
       {SideBet(2, BetResult::kOpen, kWeek - 1)},
       {kEnd, kEnter},
       false,
       false},
      {"N keeps the bet", settledThenOpen, {kDown, kEnter, "n"}, true, false},
      {"y deletes it", settledThenOpen, {kDown, kEnter, "y"}, true, true},
  };
  // The bar starts on row 15, the first bet; Down moves it to the second, the open bet on row 16.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(kBetFile);
    AddBets(c.bets);
    const auto before = ReadBytesOf(kBetFile);
    std::vector<std::string> keys = c.keys;
    keys.push_back(kEsc);
    RunReport(ReportKind::kBets, false, keys);

    // The screen as the key after Enter was read: the question if one was asked, otherwise the
    // view.
    const auto& question = rec.looks[rec.looks.size() - 2].cells;
    EXPECT_EQ(RowOf(question, 12, 30, 21) == "\xBA Delete Bet? (Y/N) \xBA", c.asked);
    if (c.asked) {
      EXPECT_EQ(RowOf(question, 11, 30, 21), "\xC9" + std::string(19, '\xCD') + "\xBB");
      EXPECT_EQ(RowOf(question, 13, 30, 21), "\xC8" + std::string(19, '\xCD') + "\xBC");
      EXPECT_EQ(AttrOf(question, 12, 40), colors.alertAttr);
      // Shadow cells to the right of the box (columns 51 and 52) and along the row below it.
      for (auto [row, col] : {std::pair{12, 51}, {13, 52}, {14, 32}, {14, 52}}) {
        EXPECT_EQ(AttrOf(question, row, col), kShadowAttr) << row << "," << col;
      }
    }
    const Screen& after = rec.looks.back().cells;
    if (c.deleted) {
      ASSERT_EQ(rec.paused.size(), 1u);  // about a second with the message
      EXPECT_EQ(RowOf(rec.paused[0], 12, 32, 17), "Bet Deleted...   ");
      // The deleted bet's line on row 16 is blanked.
      EXPECT_EQ(RowOf(after, 16, 5, 71), Blanks(71));
      // looks[1] is the screen as Enter was read, before the box was drawn.
      for (int row = 11; row <= 14; ++row) {  // what the box covered is back
        EXPECT_EQ(RowOf(after, row, 30, 23), RowOf(rec.looks[1].cells, row, 30, 23)) << row;
        EXPECT_EQ(AttrOf(after, row, 52), AttrOf(rec.looks[1].cells, row, 52)) << row;
      }
      // The record is kept in the file, with its type changed to deleted.
      EXPECT_EQ(BetFile::ReadBet(2).betType, BetType::kDeleted);
      // Gone from the next report, and not deleted twice.
      RunReport(ReportKind::kBets, false, {kDown, kEnter, kEsc});
      // A deleted bet is not shown; three looks (Down, Enter, Esc) mean Enter on that row asked
      // nothing.
      EXPECT_EQ(RowOf(rec.looks[0].cells, 16, 5, 71), Blanks(71));
      EXPECT_EQ(rec.looks.size(), 3u);
    } else {
      EXPECT_EQ(ReadBytesOf(kBetFile), before);
      EXPECT_TRUE(rec.paused.empty());
    }
  }
}

TEST_F(ReportsTest, ABetTheFileNoLongerHoldsIsNotShownAsDeleted) {
  AddBets({SideBet(1, BetResult::kWon), SideBet(2)});
  // The file loses its second record while the question is open.
  rec.atKeyNumber = 2;
  // Truncated to one record just before "y", key 2, is handed over, so the second bet cannot be
  // rewritten.
  rec.atKey = [] { std::filesystem::resize_file(kBetFile, kBetRecordBytes); };
  RunReport(ReportKind::kBets, false, {kDown, kEnter, "y", "x", kEsc});
  EXPECT_TRUE(rec.paused.empty());  // no "Bet Deleted..."
  ASSERT_EQ(rec.looks.size(), 5u);
  // looks[3] is the screen as "x" is read, after the failed delete.
  EXPECT_NE(
      RowOf(rec.looks[3].cells, 16).find(" Bet Not Deleted: BETS94C.DAT Could Not Be Written"),
      std::string::npos);
  // The bet still shows, since it was not deleted.
  EXPECT_EQ(RowOf(rec.looks.back().cells, 16, 9, 5), "   $2");
}

TEST_F(ReportsTest, PicksViewHasNothingToDelete) {
  PickRecord pick;
  pick.pickWeek = kWeek;
  pick.pickSide = PickSide::kVisitor;
  pick.pickTeam = 2;
  pick.pickOpponent = 1;
  pick.pickLineTenths = 35;
  std::vector<std::uint8_t> bytes;
  // A visitor pick and a withdrawn pick; only the first is listed.
  for (PickSide side : {PickSide::kVisitor, PickSide::kWithdrawn}) {
    pick.pickSide = side;
    const auto record = EncodePick(pick);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  WriteBytes(kPickFile, bytes);
  RunReport(ReportKind::kPicks, false, {kEnter, kEsc});
  const Screen& shown = rec.looks[0].cells;
  EXPECT_EQ(RowOf(shown, 13, 5, 71),
            Blanks(13) + "Pick           Spread      Other Team      W/L/T" + Blanks(10));
  EXPECT_EQ(RowOf(shown, 15, 5, 71),
            Blanks(13) + "Team 2           +3.5  vs. TEAM 1        " + Blanks(17));
  EXPECT_EQ(RowOf(shown, 16, 5, 71), Blanks(71));
  // Enter in the picks view leaves the screen exactly as it was.
  EXPECT_EQ(rec.looks[1].cells, shown);
}

TEST_F(ReportsTest, TheRightButtonLeavesTheView) {
  // No keys: the right press alone must end the view.
  rec.MousePress(16, 40, MouseButton::kRight);
  RunReport(ReportKind::kBets, false, {});
}

TEST_F(ReportsTest, YearToDateWindowShowsTheSums) {
  BetRecord lost = SideBet(100, BetResult::kLost);
  // A won over bet from week 2 and an open $500 bet: the window sums settled bets across weeks,
  // and the open bet adds nothing.
  BetRecord won = SideBet(100, BetResult::kWon, 2);
  won.betType = BetType::kOver;
  AddBets({lost, won, SideBet(500)});
  RunReport(ReportKind::kYearToDate, false, {"x"});
  const Screen& shown = rec.looks[0].cells;
  EXPECT_EQ(CellChar(shown[9 * 80 + 11]), 201);  // row 10, column 12
  // The lost $100 brings 10.00 of vig, giving Team -110.00; the grand total is 100 - 100 - 10 =
  // -10.00.
  const std::vector<std::string> want = {
      "            Won        Lost         Vig        Total  ",
      "            ---        ----         ---        -----  ",
      "Team         0.00      100.00       10.00     -$110.00",
      "Under        0.00        0.00        0.00       +$0.00",
      "Over       100.00        0.00        0.00     +$100.00",
      "       ----------  ----------  ----------   ----------",
      "Total     $100.00     $100.00      $10.00      -$10.00",
  };
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(RowOf(shown, 11 + k, 14, 54), want[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(AttrOf(shown, 11 + k, 20), colors.textAttr);
  }
  // The window leaves the cursor hidden.
  EXPECT_FALSE(CursorVisible());
}

// --- printing

const std::string kBetsHeadings =
    "        Amount  Team Bet       Spread  Other Team     U/O  Spread  W/L/T\r\n"
    "        ------  ---- ---       ------  ----- ----     ---  ------  -----\r\n";

// Each line ends in a carriage return and a line feed; two empty lines sit between the title and
// the headings.
std::string BetsTitle() {
  return Blanks(28) + "Gridwise\r\n" + Blanks(26) + "Bets For Weekend Of 10/01/94\r\n" +
         "\r\n\r\n" + kBetsHeadings;
}

TEST_F(ReportsTest, PrintingABetsReport) {
  struct Case {
    const char* what;
    std::vector<BetRecord> bets;
    std::string printed;
  } cases[] = {
      {"no bets: lines 1-6, then a form feed",
       {},
       BetsTitle() + Blanks(12) + "No Bets For This Week...\r\n\f"},
      {"with bets: an empty line ends the report",
       {SideBet(100), SideBet(7, BetResult::kWon)},
       BetsTitle() + "          $100  TEAM 1           -3.5  Team 2        " + Blanks(12) + "\r\n" +
           "            $7  TEAM 1           -3.5  Team 2        " + Blanks(12) +
           "    W\r\n\r\n\f"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(kBetFile);
    AddBets(c.bets);
    // One key answers "Report Printed", which leaves rec.looks[0] as that message screen.
    EXPECT_EQ(RunReport(ReportKind::kBets, true, {"x"}), c.printed);
    const Screen& done = rec.looks.at(0).cells;
    EXPECT_EQ(RowOf(done, 14, 18, 45), "Report Printed ...  Press Any Key To Continue");
    EXPECT_EQ(AttrOf(done, 14, 18), colors.textAttr);
    EXPECT_EQ(CellChar(done[12 * 80 + 15]), 201);  // the window at row 13, column 16
    // shown while the printer works, not only once it is done
    EXPECT_EQ(RowOf(rec.presentedAtFirstPrint, 14, 18, 22), "Printing Bets Report..");
    EXPECT_TRUE(rec.Tones().empty());
  }
}

TEST_F(ReportsTest, PrintingTheYearToDateReport) {
  AddBets({SideBet(100, BetResult::kLost)});
  const std::string pad = Blanks(12);
  EXPECT_EQ(RunReport(ReportKind::kYearToDate, true, {"x"}),
            Blanks(29) + "Gridwise\r\n" + Blanks(26) + "Year To Date Betting Results\r\n" + "\r\n" +
                pad + "            Won        Lost         Vig        Total\r\n" + pad +
                "            ---        ----         ---        -----\r\n" + pad +
                "Team         0.00      100.00       10.00     -$110.00\r\n" + pad +
                "Under        0.00        0.00        0.00       +$0.00\r\n" + pad +
                "Over         0.00        0.00        0.00       +$0.00\r\n" + pad +
                "       ----------  ----------  ----------   ----------\r\n" + pad +
                "Total       $0.00     $100.00      $10.00     -$110.00\r\n\f");
}

TEST_F(ReportsTest, APrinterNotReadyIsRetriedFromTheFirstCharacterNotTaken) {
  // The printer stops taking characters after the first 12, partway through the title's leading
  // blanks.
  rec.FailPrinterAfter(12);
  // The first key read after the failure switches the printer back on.
  rec.printerOnAtKey = true;
  run.helpTopic = 245;
  // The key that follows the message, then the key for "Report Printed".
  RunReport(ReportKind::kBets, true, {"x", "x"});
  // Printing resumes at the first character not taken, so the printout appears once with nothing
  // repeated or lost.
  EXPECT_EQ(rec.Printed(), BetsTitle() + Blanks(12) + "No Bets For This Week...\r\n\f");
  // Two tones for the printer message; the successful print adds none.
  EXPECT_EQ(rec.Tones(), (std::vector<std::pair<int, int>>{{750, 2}, {480, 2}}));
  ASSERT_EQ(rec.looks.size(), 2u);
  const auto& waiting = rec.looks[0];
  EXPECT_EQ(RowOf(waiting.cells, 14, 18, 31), "Printer Is Not Ready...        ");
  // The message uses the text attribute with bit 0x80 set.
  EXPECT_EQ(AttrOf(waiting.cells, 14, 18), colors.textAttr | 0x80);
  EXPECT_EQ(RowOf(rec.looks[1].cells, 14, 18, 45), "Report Printed ...  Press Any Key To Continue");
  // helpTopic set to 245 before the report reads 210 after it has run.
  EXPECT_EQ(run.helpTopic, 210);
}

TEST_F(ReportsTest, EscOrTheRightButtonGivesThePrintoutUp) {
  struct Case {
    const char* what;
    bool rightButton;
  } cases[] = {{"Esc", false}, {"right button", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The printer took 12 characters in all, those of the earlier case included.
    rec.FailPrinterAfter(static_cast<int>(rec.Printed().size()) + 12);
    if (c.rightButton) rec.MousePress(14, 20, MouseButton::kRight);
    const std::string printed =
        RunReport(ReportKind::kBets, true,
                  c.rightButton ? std::vector<std::string>{} : std::vector<std::string>{kEsc});
    // Only the 12 characters taken before the failure reach the printer; giving up prints nothing
    // more.
    EXPECT_EQ(printed, Blanks(12));
    for (const auto& look : rec.looks) {
      EXPECT_EQ(RowOf(look.cells, 14, 18, 14), "Printer Is Not");
    }
  }
}

}  // namespace
}  // namespace gw::test
