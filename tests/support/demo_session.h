// The program on the demo season in a real terminal: the steps every end-to-end test of a screen
// shares, from a directory holding the demo's files to the F10 that ends the program.
//
//   GW_SKIP_WITHOUT_TMUX();
//   TempDir dir;
//   ASSERT_TRUE(BuildDemoSeason(dir.Path()));
//   DemoSession t(dir.Path());
//   ASSERT_TRUE(t.EndWelcome());
//   ASSERT_TRUE(t.ChooseWeek(11));
//   ASSERT_TRUE(t.OpenMenu("M-r", "View..."));
//   ...
//   ASSERT_TRUE(t.Quit());
//   EXPECT_TRUE(t.WaitForExit());
//
// Each step answers a gtest assertion result carrying the screen when it fails, so the test
// decides whether a failed step ends it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tmux_session.h"

namespace gw::test {

// A failed step: what was missing, and the screen as it was.
::testing::AssertionResult Failed(TmuxSession& t, const std::string& what);

// The programs the build made and the demo's source files.
std::string GridwiseProgram();
std::string GridwiseDataTool();
std::filesystem::path DemoSources();

// Builds the demo season's data files into `dir` with the data tool.
::testing::AssertionResult BuildDemoSeason(const std::filesystem::path& dir);

class DemoSession : public TmuxSession {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  // The program, 80 x 25, started in `dir` with `environment` added to its own.
  explicit DemoSession(const std::filesystem::path& dir, const Environment& environment = {},
                       bool stayAfterExit = false);
  // The same with options a test adds to (see MakeOptions).
  explicit DemoSession(const Options& options);
  static Options MakeOptions(const std::filesystem::path& dir, const Environment& environment,
                             bool stayAfterExit);

  // Waits for the welcome, ends it with a key and waits for the menu bar: "F10=Quit" anywhere on
  // the screen, or, when `barPrefix` is given, the bar's row starting with it.
  ::testing::AssertionResult EndWelcome(const std::string& barPrefix = "");

  // Settings, "Date Of Games...", the week's line of the list (1 the first).
  ::testing::AssertionResult ChooseWeek(int week);

  // Pulls a menu down with its Alt key (tmux's "M-r" for Reports) and waits for `entry` in it.
  ::testing::AssertionResult OpenMenu(const std::string& altKey, const std::string& entry);

  // F10 and Y to "Exit Program? (Y/N)".
  ::testing::AssertionResult Quit();

  // The program has ended (its pane is gone or its process is).
  bool WaitForExit();
};

// The demo's first game of week 11, Air Force at Hawaii, in "Picks...", once the week is chosen:
// the game opened at the spread's question; its lines typed in (Hawaii given 21, a totals line
// of 45.5, 10% vigorish) and confirmed (the spread and the pick are stored next), then up to
// "Place A Bet?"; a team bet on Hawaii chosen up to its amount's question, then $50 bet up to
// "Another Bet?"; and no more bets: back at the list, which Esc leaves.
::testing::AssertionResult OpenHawaiiGame(TmuxSession& t);
::testing::AssertionResult ConfirmHawaiiLines(TmuxSession& t);
::testing::AssertionResult EnterHawaiiLines(TmuxSession& t);
::testing::AssertionResult ChooseBetOnHawaii(TmuxSession& t);
::testing::AssertionResult BetFiftyOnHawaii(TmuxSession& t);
::testing::AssertionResult LeaveHawaiiGame(TmuxSession& t);

}  // namespace gw::test
