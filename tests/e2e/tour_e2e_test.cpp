// The whole program in a real terminal: one run on a fresh copy of the demo season reaches every
// entry of every menu, checks each screen by the texts it draws, leaves it and finds the menu
// back; then the same start on other terminals, without colours, without UTF-8, and in a window
// that shrinks, grows back and grows larger.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "demo_session.h"
#include "domain/calendar_math.h"
#include "test_support.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;
using Result = ::testing::AssertionResult;

// The text row 1 must start with whenever the bar is up with no box or screen over its left part.
// Leave and several steps accept a return to the menu only when this prefix is there.
const std::string kBar = " F1=Help  Data  Prediction  Reports  Settings  Misc  F10=Quit";

bool OnScreen(TmuxSession& t, const std::string& text) {
  // Takes one snapshot and does not wait. The predicates passed to WaitUntil use it, and so do
  // checks that something is absent right now.
  return t.Screen().find(text) != std::string::npos;
}

// Waits for every text, in order.
Result Shows(TmuxSession& t, const std::vector<std::string>& texts) {
  // Each text is awaited only after the one before it was found. The loop stops at the first text
  // that never comes and reports it through Failed, so the texts after it are not awaited at all.
  for (const std::string& text : texts) {
    if (!t.WaitForText(text)) return Failed(t, "no \"" + text + "\"");
  }
  return ::testing::AssertionSuccess();
}

Result Send(TmuxSession& t, const std::vector<std::string>& keys,
            const std::vector<std::string>& texts) {
  // Sends all the keys before any check. A screen that only flashes up while the keys are being
  // handled can therefore be missed.
  t.SendKeys(keys);
  return Shows(t, texts);
}

// Waits until the text has left the screen.
Result Gone(TmuxSession& t, const std::string& text) {
  // The negation goes inside the predicate, so the wait ends as soon as one snapshot lacks the
  // text.
  if (!t.WaitUntil([&] { return !OnScreen(t, text); })) return Failed(t, "\"" + text + "\" stays");
  return ::testing::AssertionSuccess();
}

// Leaves a screen with the key: its text goes, and the menu bar is back with the entry of the
// pulled-down box that ran it.
Result Leave(TmuxSession& t, const std::string& key, const std::string& screenText,
             const std::string& menuEntry) {
  // A single character is typed as literal text, as "x" or "y" are. Longer strings go as key
  // names, as with "Escape" or "Enter".
  if (key.size() == 1) {
    t.SendText(key);
  } else {
    t.SendKeys({key});
  }
  // All three conditions are tested on the same snapshot. A frame in between, such as the screen
  // gone but the box not yet drawn, cannot pass by having each part true at a different moment.
  if (!t.WaitUntil([&] {
        const std::string screen = t.Screen();
        return screen.find(screenText) == std::string::npos &&
               screen.find(menuEntry) != std::string::npos && t.Row(1).starts_with(kBar);
      })) {
    return Failed(t, "\"" + screenText + "\" stays, or no menu with \"" + menuEntry + "\"");
  }
  return ::testing::AssertionSuccess();
}

using Cells = std::vector<std::vector<TmuxSession::CellLook>>;

// The cells of the pane's top-left rows x columns with their colours and video attributes, as one
// text.
std::string LookOf(const Cells& cells, int rows = 25, int columns = 80) {
  std::ostringstream out;
  // Both loops are bounded by the size asked for and by the size there is, so a smaller or ragged
  // grid gives a shorter string instead of reading out of range.
  for (int r = 0; r < rows && r < static_cast<int>(cells.size()); ++r) {
    const auto& row = cells[static_cast<std::size_t>(r)];
    for (int c = 0; c < columns && c < static_cast<int>(row.size()); ++c) {
      const TmuxSession::CellLook& cell = row[static_cast<std::size_t>(c)];
      // The two control bytes separate each text from its attributes and each cell from the next.
      // A change in colour, bold, blink, reverse, underline or dim therefore changes the string
      // even when the characters stay the same.
      out << cell.text << '\x1f' << cell.fg << ',' << cell.bg << ',' << cell.bold << cell.blink
          << cell.reverse << cell.underline << cell.dim << '\x1e';
    }
    out << '\n';
  }
  return out.str();
}

std::string Look(TmuxSession& t) {
  // Reads the whole cell grid and keeps the top-left 25 x 80 of it.
  return LookOf(t.Cells());
}

// The look of the pane once two looks in a row agree: the drawing is done.
std::string SettledLook(TmuxSession& t) {
  // Polls at most 40 times, 50 ms apart, which is about two seconds. If the screen never settles,
  // the last look is returned anyway, so callers compare the result and retry inside WaitUntil
  // rather than trust one call.
  std::string previous = Look(t);
  for (int look = 0; look < 40; ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string now = Look(t);
    if (now == previous) return now;
    previous = std::move(now);
  }
  return previous;
}

// Where the cursor shows, or "hidden" (where a hidden cursor stands, nobody sees).
std::string Cursor(TmuxSession& t) {
  // cursor_flag is tmux's format for cursor visibility. Any value but "1" is reported as "hidden",
  // so a hidden cursor compares equal wherever it stands.
  if (t.Format("#{cursor_flag}") != "1") return "hidden";
  return t.Format("#{cursor_x},#{cursor_y}");
}

std::string FileText(const fs::path& path) {
  // Binary mode keeps every byte, including the form feeds counted later. A missing file leaves
  // the stream failed, which yields an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A step of the tour: what it is called, and what it does and checks.
struct Step {
  // Shown through SCOPED_TRACE when the step fails.
  std::string name;
  // Takes the session by reference. Every step acts on the one session the tour runs through.
  std::function<Result(DemoSession&)> run;
};

// The entries of a menu, reached from either end of its box.
std::vector<std::string> Entry(const std::string& altKey, const std::string& end, int moves) {
  // The Alt key pulls the box down, and Home or End jumps to one end of it. Each move then goes
  // away from that end. For example, Entry("M-d", "End", 3) gives M-d, End, Up, Up, Up, Enter,
  // which runs the fourth entry from the bottom.
  std::vector<std::string> keys = {altKey, end};
  for (int i = 0; i < moves; ++i) keys.push_back(end == "Home" ? "Down" : "Up");
  keys.push_back("Enter");
  return keys;
}

// In the list of reports (Bets, Picks, YTD Bets, My Record, Method): the one of this position.
std::vector<std::string> Report(const std::string& menuEntry, int position) {
  // "View..." is taken as the first entry of the Reports box and anything else as the second.
  // Report("Print...", 3) thus sends M-r, Home, Down, Enter, then Home, Down, Down, Enter: the
  // third report in the list.
  std::vector<std::string> keys = Entry("M-r", "Home", menuEntry == "View..." ? 0 : 1);
  keys.push_back("Home");
  for (int i = 1; i < position; ++i) keys.push_back("Down");
  keys.push_back("Enter");
  return keys;
}

// Each test gets its own TempDir with the demo season built into it. Changes one test makes, such
// as settings or imported games, do not reach another.
class TourE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the build, so a machine without tmux skips the test instead of failing it.
    GW_SKIP_WITHOUT_TMUX();
    ASSERT_TRUE(BuildDemoSeason(dir.Path()));
  }

  TempDir dir;
};

TEST_F(TourE2eTest, EveryEntryOfEveryMenu) {
  // Copied into the session's folder so that Import Data... has a file to list and import.
  fs::copy_file(DemoSources() / "week11-results.csv", dir.Path() / "week11-results.csv");
  const fs::path printed = dir.Path() / "printed.txt";
  // The shell of DOS Access: it leaves a mark and returns at once.
  const fs::path shell = dir.Path() / "shell.sh";
  const fs::path shellRan = dir.Path() / "shell-ran";
  {
    std::ofstream script(shell);
    // The script leaves a file behind and exits at once. The DOS Access step waits for that file
    // as proof the shell ran, then checks that the program's screen comes back.
    script << "#!/bin/sh\necho ran > '" << shellRan.string() << "'\nexit\n";
  }
  // owner_all sets read, write and execute for the owner and clears the rest, which makes the
  // script runnable.
  fs::permissions(shell, fs::perms::owner_all);

  DemoSession t(dir.Path(), {{"GRIDWISE_PRINTER", printed.string()}, {"SHELL", shell.string()}},
                true);
  // These four are filled in by one step and read by a later one, so the steps that use them must
  // keep their order.
  std::string beforeShell;
  std::string cursorBeforeShell;
  std::string beforeQuestion;
  int pid = -1;

  // Each report's heading as the printer gets it, in the order printed.
  const std::vector<std::string> printedHeadings = {
      "Bets For Weekend Of 11/12/94", "Picks For Weekend Of 11/12/94",
      "Year To Date Betting Results", "  Your Record", "  Method Record"};
  // Listed in the order the Reports box shows them. Index position - 1 names each Print... step.
  const std::vector<std::string> reportNames = {"Bets", "Picks", "YTD Bets", "My Record", "Method"};

  // The steps run in this order on one running program, and many depend on what an earlier one
  // left. Week 11 is chosen before the pick, the bet is placed before the import settles it, and
  // Air Force's week 10 is entered before Missing Data... and View Database... show it.
  std::vector<Step> tour = {
      {"the welcome",
       [](DemoSession& t) {
         return Shows(t, {" Gridwise (tm) 1994 ", "We Hope You Enjoy Using Gridwise!",
                          "♦  Press Any Key To Continue  ♦"});
       }},
      {"the key that ends the welcome",
       [](DemoSession& t) {
         // The step accepts any key as ending the welcome; "x" stands for one.
         t.SendText("x");
         if (!t.WaitForRowPrefix(1, kBar)) return Failed(t, "no menu bar");
         return Gone(t, "We Hope You Enjoy");
       }},
      {"F1=Help: the main topic",
       [](DemoSession& t) {
         // The bar opens on its first title.
         return Send(t, {"Enter"}, {"WELCOME TO GRIDWISE", "Gridwise follows 80 college teams"});
       }},
      {"F1=Help left",
       [](DemoSession& t) {
         t.SendKeys({"Escape"});
         if (!t.WaitForRowPrefix(1, kBar)) return Failed(t, "no menu bar");
         return Gone(t, "WELCOME TO GRIDWISE");
       }},
      {"Settings, Date Of Games...: the week list",
       [](DemoSession& t) {
         // The first Settings entry, Date Of Games..., opens the week list.
         return Send(t, Entry("M-s", "Home", 0), {"║ 10/29/94 ↑", "║ 12/10/94", "║ Bowls    ↓"});
       }},
      {"Date Of Games...: week 11 chosen",
       [](DemoSession& t) {
         std::vector<std::string> keys = {"Home"};
         // Home followed by ten Downs lands on the eleventh week in the list, 11/12/94. The Leave
         // after it confirms that date and the return to the Settings box.
         for (int week = 1; week < 11; ++week) keys.push_back("Down");
         t.SendKeys(keys);
         return Leave(t, "Enter", "11/12/94", "Date Of Games...");
       }},
      {"Prediction, Picks...: the game and its spread question",
       [](DemoSession& t) { return OpenHawaiiGame(t); }},
      {"Picks...: the lines and the pick",
       [](DemoSession& t) {
         // Returns early on failure, so the later texts are never awaited after a failed step.
         if (Result r = EnterHawaiiLines(t); !r) return r;
         return Shows(t, {"Gm Date:  11/12/94", "Play:  HAWAII + 21", "U/O Line:  45.5"});
       }},
      {"Picks...: a bet", [](DemoSession& t) { return BetFiftyOnHawaii(t); }},
      {"Picks...: left",
       [](DemoSession& t) {
         if (Result r = LeaveHawaiiGame(t); !r) return r;
         return Shows(t, {"Method Record..."});
       }},
      {"Method Record...",
       [](DemoSession& t) {
         return Send(t, Entry("M-p", "End", 0),
                     {"═ Method Record ═", "1994 Season, 11 Previous Games",
                      "Up Down PgUp PgDn Home End  Esc=Leave  F1=Help"});
       }},
      {"Method Record... left",
       [](DemoSession& t) { return Leave(t, "Escape", "═ Method Record ═", "Method Record..."); }},
      {"Data, Data Entry...: the team list",
       [](DemoSession& t) {
         return Send(t, Entry("M-d", "Home", 0), {"║ Air Force      ↑", "║ Boston College ▓"});
       }},
      {"F1 on a list", [](DemoSession& t) { return Send(t, {"F1"}, {"CHOOSING A TEAM"}); }},
      {"the help on the list left",
       [](DemoSession& t) {
         t.SendKeys({"Escape"});
         if (Result r = Gone(t, "CHOOSING A TEAM"); !r) return r;
         return Shows(t, {"║ Boston College ▓"});
       }},
      {"Data Entry...: Air Force's weeks",
       [](DemoSession& t) {
         // Home then Enter opens the first team, Air Force, in the list.
         return Send(t, {"Home", "Enter"}, {"║ 9   √ ║", "║ 10    ║", "║ 14  - ║"});
       }},
      {"Data Entry...: the window of its first week to enter",
       [](DemoSession& t) {
         return Send(
             t, {"Enter"},
             {"Week # 10  Data For:  Air Force       vs.  Army", "Yards Rushing Offense [0] ?"});
       }},
      {"F1 on a number field",
       [](DemoSession& t) { return Send(t, {"F1"}, {"ENTERING THE STATISTICS"}); }},
      {"the help on the number field left",
       [](DemoSession& t) {
         t.SendKeys({"Escape"});
         if (Result r = Gone(t, "ENTERING THE STATISTICS"); !r) return r;
         return Shows(t, {"Yards Rushing Offense [0] ?"});
       }},
      {"Data Entry...: the game's statistics",
       [](DemoSession& t) {
         // Eight values go in field order, each followed by Enter. The sixth field of the summary
         // below expects 24, the value shown for Points Scored For.
         for (const char* value : {"200", "150", "120", "180", "24", "17", "1", "2"}) {
           t.SendText(value);
           t.SendKeys({"Enter"});
         }
         return Shows(t, {"Points Scored For     [0] ?     24", "Data Correct? (Y/N)"});
       }},
      {"Data Entry...: stored",
       [](DemoSession& t) { return Leave(t, "y", "Data For:", "Data Entry..."); }},
      {"Missing Data...: the teams of week 10 still to enter",
       [](DemoSession& t) {
         // The second Data entry. Army must show as a list row.
         if (Result r = Send(t, Entry("M-d", "Home", 1), {"║ Army           ║"}); !r) return r;
         // Air Force, entered just now, is no longer among them.
         if (t.Row(4).find("║ Army           ║") == std::string::npos) {
           return Failed(t, "Army is not the first team");
         }
         return ::testing::AssertionSuccess();
       }},
      {"Missing Data... left",
       [](DemoSession& t) { return Leave(t, "Escape", "║ Army           ║", "Missing Data..."); }},
      {"Team Schedules...: the seasons",
       [](DemoSession& t) {
         // The fourth Data entry from the bottom.
         return Send(t, Entry("M-d", "End", 3), {"1994 Schedules", "1993 Schedules"});
       }},
      {"Team Schedules...: Air Force's 1994 schedule",
       [](DemoSession& t) {
         // Home Enter chooses the first season, 1994. The second Home Enter chooses Air Force. The
         // game row expected here carries the statistics entered earlier.
         return Send(t, {"Home", "Enter", "Home", "Enter"},
                     {"1994 Schedule For Air Force", "Record:  6- 2- 0  (75%)",
                      "Date    Opponent       PF   PA   Spread   ATS",
                      "11/05  ARMY             24   17      -3     W"});
       }},
      {"Team Schedules...: back at the team list",
       [](DemoSession& t) {
         t.SendText("x");
         if (Result r = Gone(t, "Schedule For"); !r) return r;
         return Shows(t, {"║ Boston College ▓"});
       }},
      {"Team Schedules... left: Esc on the team list takes the seasons too",
       [](DemoSession& t) {
         // A single Escape must close the team list and the season list together, so the Gone
         // check follows the Leave.
         if (Result r = Leave(t, "Escape", "║ Boston College ▓", "Team Schedules..."); !r) {
           return r;
         }
         return Gone(t, "1994 Schedules");
       }},
      {"Team Schedules...: Air Force's 1993 schedule",
       [](DemoSession& t) {
         std::vector<std::string> keys = Entry("M-d", "End", 3);
         // End chooses the last season in the list, 1993, before Air Force is chosen with Home
         // Enter.
         keys.insert(keys.end(), {"End", "Enter", "Home", "Enter"});
         return Send(t, keys, {"1993 Schedule For Air Force", "Record:"});
       }},
      {"the 1993 schedule left",
       [](DemoSession& t) {
         t.SendText("x");
         if (Result r = Gone(t, "Schedule For"); !r) return r;
         if (Result r = Leave(t, "Escape", "║ Boston College ▓", "Team Schedules..."); !r) {
           return r;
         }
         return Gone(t, "1993 Schedules");
       }},
      {"Turnovers...: the conferences",
       [](DemoSession& t) {
         // Third entry from the bottom of the Data box.
         return Send(t, Entry("M-d", "End", 2), {"║ Atlantic Coast    ║", "║ Western Athletic  ║"});
       }},
      {"Turnovers...: a conference's table",
       [](DemoSession& t) {
         return Send(t, {"Home", "Enter"},
                     {"Atlantic Coast Conference",
                      "Team            GA  TA   +/-  Gms   Avg GA   Avg TA", "Wake Forest"});
       }},
      {"Turnovers... left",
       [](DemoSession& t) { return Leave(t, "x", "Atlantic Coast Conference", "Turnovers..."); }},
      {"View Database...: Air Force's games",
       [](DemoSession& t) {
         // Second entry from the bottom of the Data box, then the first team in the list.
         std::vector<std::string> keys = Entry("M-d", "End", 1);
         keys.insert(keys.end(), {"Home", "Enter"});
         return Send(t, keys,
                     {"Database For Air Force",
                      "Date    Opponent      Spread    PF-PA     Offense       Defense",
                      "11/05  ARMY               -3    24- 17   200- 150- 1   120- 180- 2"});
       }},
      {"View Database... left",
       [](DemoSession& t) {
         t.SendText("x");
         if (Result r = Gone(t, "Database For"); !r) return r;
         if (Result r = Shows(t, {"║ Boston College ▓"}); !r) return r;
         return Leave(t, "Escape", "║ Boston College ▓", "View Database...");
       }},
      {"Import Data...: the files to import",
       [](DemoSession& t) { return Send(t, Entry("M-d", "End", 0), {"week11-results.csv"}); }},
      {"Import Data...: the summary",
       [](DemoSession& t) {
         // Enter opens the only file listed. Its summary counts the one open bet and the one open
         // pick placed on the Hawaii game.
         return Send(t, {"Enter"},
                     {"Import Of week11-results.csv", "Games:                 39",
                      "Bets to settle:        1 (1 open)", "Picks to score:        1 (1 open)",
                      "Import? (Y/N)"});
       }},
      {"Import Data...: imported",
       [](DemoSession& t) {
         t.SendText("y");
         // The bet from the earlier step must be settled by the import.
         return Shows(t, {"Games written:         39", "Bets settled:          1",
                          "Press Any Key To Continue"});
       }},
      {"Import Data... left",
       [](DemoSession& t) { return Leave(t, "x", "Bets settled", "Import Data..."); }},
      {"Reports, View...: the reports",
       [](DemoSession& t) {
         return Send(t, Entry("M-r", "Home", 0),
                     {"║ Bets      ║", "║ YTD Bets  ║", "║ My Record ║", "║ Method    ║"});
       }},
      {"View..., Bets: the bet settled by the import",
       [](DemoSession& t) {
         if (Result r = Send(t, {"Home", "Enter"},
                             {"Bets For Weekend Of 11/12/94", "Amount  Team Bet", "$50  HAWAII"});
             !r) {
           return r;
         }
         // Row 15 is taken as the row of the bet. A " W" there marks the Hawaii bet as won after
         // the import.
         if (t.Row(15).find("    W") == std::string::npos) return Failed(t, "not won");
         return ::testing::AssertionSuccess();
       }},
      {"F1 on a report", [](DemoSession& t) { return Send(t, {"F1"}, {"BETS REPORT"}); }},
      {"the help on the report left",
       [](DemoSession& t) {
         t.SendKeys({"Escape"});
         if (Result r = Gone(t, "BETS REPORT"); !r) return r;
         return Shows(t, {"Bets For Weekend Of 11/12/94"});
       }},
      {"View..., Bets left",
       [](DemoSession& t) { return Leave(t, "Escape", "Bets For Weekend Of", "View..."); }},
      {"View..., Picks",
       [](DemoSession& t) {
         return Send(
             t, Report("View...", 2),
             {"Picks For Weekend Of 11/12/94", "Pick           Spread      Other Team", "HAWAII"});
       }},
      {"View..., Picks left",
       [](DemoSession& t) { return Leave(t, "Escape", "Picks For Weekend Of", "View..."); }},
      {"View..., YTD Bets",
       [](DemoSession& t) {
         return Send(t, Report("View...", 3),
                     {"Won        Lost         Vig        Total", "Team        50.00"});
       }},
      {"View..., YTD Bets left",
       [](DemoSession& t) { return Leave(t, "x", "Team        50.00", "View..."); }},
      {"View..., My Record",
       [](DemoSession& t) {
         return Send(t, Report("View...", 4), {"═ Your Record ═", "Your Picks", "Your Bets"});
       }},
      {"View..., My Record left",
       [](DemoSession& t) { return Leave(t, "Escape", "═ Your Record ═", "View..."); }},
      {"View..., Method",
       [](DemoSession& t) {
         return Send(t, Report("View...", 5), {"═ Method Record ═", "Previous Games"});
       }},
      {"View..., Method left",
       [](DemoSession& t) { return Leave(t, "Escape", "═ Method Record ═", "View..."); }},
  };
  // Appends a Print... step and its leave step for each of the five reports. The lambda captures
  // position by value, so each step keeps its own report.
  for (int position = 1; position <= 5; ++position) {
    const std::string name = reportNames[static_cast<std::size_t>(position - 1)];
    tour.push_back({"Print..., " + name, [position](DemoSession& t) {
                      // "Report Printed" is the only screen text checked here. The printer's file
                      // is checked in a later step.
                      return Send(t, Report("Print...", position),
                                  {"Report Printed ...  Press Any Key To Continue"});
                    }});
    // Nothing of the printing stays behind.
    tour.push_back({"Print..., " + name + " left",
                    [](DemoSession& t) { return Leave(t, "x", "Press Any Key", "Print..."); }});
  }
  // The lambdas with [&] capture locals of this test body, such as printed and beforeShell. All of
  // them stay alive until the loop that runs the tour ends.
  const std::vector<Step> rest = {
      {"Print...: the printer's file",
       [&](DemoSession& t) {
         const std::string text = FileText(printed);
         // Each search starts where the last heading was found, so the headings must appear in
         // printed order. With five reports printed, exactly five form feeds are expected, one per
         // report.
         std::size_t at = 0;
         for (const std::string& heading : printedHeadings) {
           at = text.find(heading, at);
           if (at == std::string::npos) return Failed(t, "not printed: " + heading + "\n" + text);
         }
         if (std::count(text.begin(), text.end(), '\f') != 5) return Failed(t, "not 5 pages");
         return ::testing::AssertionSuccess();
       }},
      {"Vigorish...",
       [](DemoSession& t) {
         // The second Settings entry. Manual Vig is marked as the setting in use.
         return Send(t, Entry("M-s", "Home", 1), {"║ Auto Vig     ║", "║ Manual Vig √ ║"});
       }},
      {"Vigorish... left",
       [](DemoSession& t) { return Leave(t, "Escape", "Manual Vig √", "Vigorish..."); }},
      {"Home Field Advantage...: the teams",
       [](DemoSession& t) {
         return Send(t, Entry("M-s", "Home", 2), {"║ Air Force      ↑", "║ Boston College ▓"});
       }},
      {"Home Field Advantage...: the values",
       [](DemoSession& t) {
         return Send(t, {"Home", "Enter"}, {"║ 0 ║", "║ 9 ║"});
       }},
      {"Home Field Advantage... left",
       [](DemoSession& t) {
         // Esc without a move keeps the value; the team list goes with the value list.
         if (Result r = Leave(t, "Escape", "║ Boston College ▓", "Home Field Advantage..."); !r) {
           return r;
         }
         return Gone(t, "║ 9 ║");
       }},
      {"Previous Games Used...",
       [](DemoSession& t) {
         // The fourth Settings entry, a list of numbers from 4 to 11, where 11 is expected in the
         // list.
         return Send(t, Entry("M-s", "Home", 3), {"║ 4  ║", "║ 11 ║"});
       }},
      {"Previous Games Used... left",
       [](DemoSession& t) { return Leave(t, "Escape", "║ 11 ║", "Previous Games Used..."); }},
      {"Last Year's Stats: on",
       [](DemoSession& t) { return Send(t, Entry("M-s", "Home", 4), {"Last Year's Stats   √"}); }},
      {"Last Year's Stats: off",
       [](DemoSession& t) {
         // Enter on the checked entry runs it from the open box. The return counts once the check
         // mark is gone and the entry is still on screen.
         return Leave(t, "Enter", "Last Year's Stats   √", "Last Year's Stats");
       }},
      {"Delete Import File: on",
       [](DemoSession& t) { return Send(t, Entry("M-s", "Home", 5), {"Delete Import File  √"}); }},
      {"Delete Import File: off",
       [](DemoSession& t) {
         return Leave(t, "Enter", "Delete Import File  √", "Delete Import File");
       }},
      {"Screen Colors...",
       [](DemoSession& t) {
         // The colour scheme list is reached as the second entry from the bottom of Settings.
         return Send(
             t, Entry("M-s", "End", 1),
             {"║ Monochrome         ║", "║ Navy / Azure       ║", "║ Yellow / Green     ║"});
       }},
      {"Screen Colors...: the scheme in use chosen",
       [](DemoSession& t) { return Leave(t, "Enter", "Navy / Azure", "Screen Colors..."); }},
      {"Current Settings",
       [](DemoSession& t) {
         // These values check the choices made earlier in the tour: week 11, Manual vigorish and
         // 11 previous games.
         return Send(t, Entry("M-s", "End", 0),
                     {"Date Of Games...11/12/94", "Week Number... 11", "Vigorish...Manual",
                      "Previous Games Used... 11"});
       }},
      {"Current Settings left",
       [](DemoSession& t) { return Leave(t, "x", "Week Number...", "Current Settings"); }},
      {"Misc, Calculator",
       [](DemoSession& t) { return Send(t, Entry("M-m", "Home", 0), {"╡ Calculator ╞"}); }},
      {"Calculator left",
       [](DemoSession& t) { return Leave(t, "Escape", "╡ Calculator ╞", "Calculator"); }},
      {"Calendar",
       [](DemoSession& t) {
         // The calendar is expected to open on the current local month. tm_mon counts from 0 and
         // tm_year from 1900, so November 1994 gives {11, 1994}.
         const std::time_t now = std::time(nullptr);
         std::tm local{};
         localtime_r(&now, &local);
         return Send(
             t, Entry("M-m", "Home", 1),
             {CalendarTitle({local.tm_mon + 1, local.tm_year + 1900}), " Su Mo Tu We Th Fr Sa"});
       }},
      {"Calendar left",
       [](DemoSession& t) { return Leave(t, "Escape", "Su Mo Tu We", "Calendar"); }},
      {"F1 on a menu entry",
       [](DemoSession& t) {
         // F1 on the last Misc entry, with its box open, shows that entry's help instead of
         // running it.
         return Send(t, {"M-m", "End", "F1"}, {"COMMAND SHELL"});
       }},
      {"the help on the menu entry left",
       [&](DemoSession& t) {
         t.SendKeys({"Escape"});
         if (Result r = Gone(t, "COMMAND SHELL"); !r) return r;
         if (Result r = Shows(t, {"DOS Access"}); !r) return r;
         // The screen and cursor are recorded with the menu box open on DOS Access. The next step
         // compares against them after the shell returns.
         beforeShell = SettledLook(t);
         cursorBeforeShell = Cursor(t);
         return ::testing::AssertionSuccess();
       }},
      {"DOS Access: the shell runs and the screen is back as it was",
       [&](DemoSession& t) {
         t.SendKeys({"Enter"});
         // The mark file is the proof the script ran, since the shell itself never draws on the
         // pane.
         if (!t.WaitUntil([&] { return fs::exists(shellRan); })) return Failed(t, "no shell");
         // Each try waits for a settled look, so a partial repaint does not count as a mismatch
         // that ends the wait.
         if (!t.WaitUntil([&] { return SettledLook(t) == beforeShell; })) {
           return Failed(t, "not the screen before the shell");
         }
         if (Cursor(t) != cursorBeforeShell) {
           return Failed(t, "the cursor moved from " + cursorBeforeShell + " to " + Cursor(t));
         }
         return ::testing::AssertionSuccess();
       }},
      {"the exit question",
       [&](DemoSession& t) {
         // The process id is taken before F10, so answering N can be shown to leave the same
         // program running, not a restarted one.
         pid = t.ProgramPid();
         beforeQuestion = SettledLook(t);
         return Send(t, {"F10"}, {"Exit Program? (Y/N)"});
       }},
      {"the exit question answered N",
       [&](DemoSession& t) {
         t.SendText("n");
         // After N, the screen must come back cell for cell, colours and attributes included.
         if (!t.WaitUntil([&] { return SettledLook(t) == beforeQuestion; })) {
           return Failed(t, "not the screen before the question");
         }
         if (t.ProgramPid() != pid) return Failed(t, "the program has gone");
         return ::testing::AssertionSuccess();
       }},
      {"the exit question answered Y",
       [](DemoSession& t) {
         if (Result r = Send(t, {"F10"}, {"Exit Program? (Y/N)"}); !r) return r;
         t.SendText("y");
         // Y is answered with a fresh F10. The step passes only when the text "[exited 0]"
         // appears.
         return Shows(t, {"[exited 0]"});
       }},
  };
  tour.insert(tour.end(), rest.begin(), rest.end());

  // Measures only the tour loop, not the building of the season or the start of the session.
  const auto start = std::chrono::steady_clock::now();
  int passed = 0;
  for (const Step& step : tour) {
    SCOPED_TRACE(step.name);
    const Result result = step.run(t);
    // The first failing step ends the test. The step number and SCOPED_TRACE's name together say
    // where the tour stopped.
    ASSERT_TRUE(result) << "step " << passed + 1 << " of " << tour.size();
    ++passed;
  }
  // Recorded in the test's report properties.
  RecordProperty("tour_steps", passed);
  RecordProperty("tour_ms", static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::steady_clock::now() - start)
                                                 .count()));
}

// The start on the terminal types users have reads exactly as on tmux's own: the welcome, then
// the menu bar with a box pulled down from the keyboard; F10 and Y end the program.
TEST_F(TourE2eTest, TheSameStartOnOtherTerminals) {
  // Starts the program under the given environment and records two snapshots of its lines: the
  // welcome, and the menu with the Data box pulled down. Only the text of the lines is compared,
  // not the colours.
  const auto start = [&](const DemoSession::Environment& environment) {
    std::vector<std::vector<std::string>> looks;
    DemoSession t(dir.Path(), environment);
    EXPECT_TRUE(Shows(t, {"We Hope You Enjoy Using Gridwise!", "Press Any Key To Continue  ♦"}));
    // The look is thrown away. The call only waits until drawing has stopped before the lines are
    // read.
    SettledLook(t);
    looks.push_back(t.Lines());
    EXPECT_TRUE(t.EndWelcome(kBar));
    EXPECT_TRUE(t.OpenMenu("M-d", "Import Data..."));
    SettledLook(t);
    looks.push_back(t.Lines());
    EXPECT_TRUE(t.Quit());
    EXPECT_TRUE(t.WaitForExit()) << t.Screen();
    return looks;
  };
  // An empty environment is the session's default terminal, and every other terminal is compared
  // with it.
  const auto reference = start({});
  ASSERT_EQ(reference.size(), 2u);
  // The welcome must fill 25 rows. A shorter capture would make every later comparison
  // meaningless.
  ASSERT_EQ(reference[0].size(), 25u);
  for (const char* term : {"xterm", "screen", "linux", "vt100"}) {
    SCOPED_TRACE(term);
    const auto looks = start({{"TERM", term}});
    ASSERT_EQ(looks.size(), reference.size());
    for (std::size_t i = 0; i < looks.size(); ++i) {
      EXPECT_EQ(looks[i], reference[i]) << (i == 0 ? "the welcome" : "the menu");
    }
  }
}

// Without colours "Screen Colors..." is shown but cannot be chosen: a click on it does nothing,
// and a click on the entry under it runs that entry.
TEST_F(TourE2eTest, WithoutColoursScreenColorsCannotBeChosen) {
  DemoSession t(dir.Path(), {{"NO_COLOR", "1"}});
  ASSERT_TRUE(t.EndWelcome(kBar));
  ASSERT_TRUE(t.OpenMenu("M-s", "Screen Colors..."));
  // Rows are counted from 1 for Click. If the text appears more than once, the last row that holds
  // it wins.
  int row = 0;
  const auto lines = t.Lines();
  for (std::size_t r = 0; r < lines.size(); ++r) {
    if (lines[r].find("Screen Colors...") != std::string::npos) row = static_cast<int>(r) + 1;
  }
  ASSERT_GT(row, 0);
  t.Click(row, 40);
  // Column 40 is taken as inside the box on both rows.
  t.Click(row + 1, 40);  // "Current Settings"
  ASSERT_TRUE(Shows(t, {"Week Number..."}));
  // If the colour list had opened on the first click, this entry would show.
  EXPECT_FALSE(OnScreen(t, "Navy / Azure")) << t.Screen();
  // The box is expected to show "Screen Colors..." again once Current Settings is left.
  ASSERT_TRUE(Leave(t, "x", "Week Number...", "Screen Colors..."));
  ASSERT_TRUE(t.Quit());
  EXPECT_TRUE(t.WaitForExit()) << t.Screen();
}

// Without a UTF-8 locale the screens are drawn in ASCII look-alikes and the terminal's
// line-drawing set: no byte of UTF-8 on the pane, and no character without a look-alike.
TEST_F(TourE2eTest, WithoutAUtf8LocaleTheScreensAreAscii) {
  // LC_ALL overrides every other locale variable, so both together leave no UTF-8 locale in force.
  DemoSession t(dir.Path(), {{"LANG", "C"}, {"LC_ALL", "C"}});
  const auto ascii = [&](const char* what) {
    const std::string screen = t.Screen();
    // Every byte of a multi-byte UTF-8 character is 0x80 or above, so any such byte means UTF-8
    // reached the pane. The '?' check holds only for screens with no question mark of their own.
    const auto wide = std::find_if(screen.begin(), screen.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    EXPECT_EQ(wide, screen.end()) << what << ": a byte of UTF-8\n" << screen;
    EXPECT_EQ(screen.find('?'), std::string::npos) << what << ": no look-alike\n" << screen;
  };
  // '*' stands where the welcome otherwise draws '♦'.
  ASSERT_TRUE(Shows(t, {"*  Press Any Key To Continue  *", "Picks . Bets . Results"}));
  ascii("the welcome");
  ASSERT_TRUE(t.EndWelcome(kBar));
  // The method's chart, drawn with blocks and half blocks.
  ASSERT_TRUE(Send(t, Entry("M-p", "End", 0), {"Method Record"}));
  // End moves the Method Record screen to its chart, the part drawn with blocks.
  ASSERT_TRUE(Send(t, {"End"}, {"Running Units By Week"}));
  SettledLook(t);
  ascii("the chart");
  ASSERT_TRUE(Leave(t, "Escape", "Running Units", "Method Record..."));
  ASSERT_TRUE(t.Quit());
  EXPECT_TRUE(t.WaitForExit()) << t.Screen();
}

// A window too small shows the notice; grown back it shows the screen exactly as it was, and
// larger it shows that screen at its top-left with nothing drawn around it.
TEST_F(TourE2eTest, AWindowShrunkGrownBackAndLarger) {
  DemoSession t(dir.Path());
  ASSERT_TRUE(t.EndWelcome(kBar));
  ASSERT_TRUE(t.OpenMenu("M-d", "Import Data..."));
  const std::string before = SettledLook(t);
  // The notice is matched as the pane's non-empty lines joined with spaces, so it holds however
  // the narrow window wraps it. The trailing space comes from the last line.
  const std::string notice =
      "Gridwise needs a terminal of at least 80 x 25: enlarge the window to 80 x 25, or press "
      "Ctrl+C to quit ";
  const auto shown = [&] {
    std::string text;
    // Each non-empty line adds itself and a space, and empty lines add nothing. Lines "A", "" and
    // "B" give "A B ".
    for (const auto& line : t.Lines()) text += line.empty() ? "" : line + " ";
    return text;
  };

  // 70 x 20 is below the 80 x 25 minimum in both directions.
  t.Resize(70, 20);
  ASSERT_TRUE(t.WaitUntil([&] { return shown() == notice; })) << t.Screen();
  t.Resize(80, 25);
  // Back at 80 x 25, the pane must match the earlier look exactly, cell for cell.
  ASSERT_TRUE(t.WaitUntil([&] { return SettledLook(t) == before; })) << t.Screen();

  t.Resize(70, 20);
  ASSERT_TRUE(t.WaitUntil([&] { return shown() == notice; })) << t.Screen();
  t.Resize(100, 30);
  // LookOf compares only the top-left 80 x 25. The loops after it check every cell outside that
  // area.
  ASSERT_TRUE(t.WaitUntil([&] { return LookOf(t.Cells()) == before; })) << t.Screen();
  SettledLook(t);
  const Cells cells = t.Cells();
  ASSERT_EQ(cells.size(), 30u);
  for (int r = 1; r <= 30; ++r) {
    const auto& row = cells[static_cast<std::size_t>(r - 1)];
    // tmux leaves out the end of a row nothing was ever written to.
    for (int c = r <= 25 ? 81 : 1; c <= static_cast<int>(row.size()); ++c) {
      const TmuxSession::CellLook& cell = row[static_cast<std::size_t>(c - 1)];
      // A bg of -1 is taken as the terminal's default background. Any other background, a reverse
      // cell or any text but a space counts as drawn.
      EXPECT_TRUE(cell.text == " " && cell.bg == -1 && !cell.reverse)
          << "drawn at " << r << "," << c << ": " << cell.text;
    }
  }
  // The keys reach the program as before: Right pulls the next box down.
  ASSERT_TRUE(Send(t, {"Right"}, {"Method Record..."}));
  ASSERT_TRUE(t.Quit());
  EXPECT_TRUE(t.WaitForExit()) << t.Screen();
}

}  // namespace
}  // namespace gw::test
