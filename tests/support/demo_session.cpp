/*
 * Drives the program in a tmux pane through the steps that end-to-end tests share. Those steps
 * build the demo data with the data tool, start the program in that directory, then type keys and
 * wait for expected text on the screen. When a prompt never appears, the step returns a failure
 * built by Failed, which carries the current screen, so a test can chain steps and stop at the
 * first one that fails. The Hawaii helpers accept any TmuxSession and must run in order, each
 * starting at the prompt the previous one waited for. EnterHawaiiLines and BetFiftyOnHawaii first
 * run ConfirmHawaiiLines and ChooseBetOnHawaii, then wait for their own next prompt.
 */
#include "demo_session.h"

#include <cstdlib>

namespace gw::test {

::testing::AssertionResult Failed(TmuxSession& t, const std::string& what) {
  // The screen follows a newline, so the failure message shows what the terminal held when the
  // wait gave up.
  return ::testing::AssertionFailure() << what << "\n" << t.Screen();
}

std::string GridwiseProgram() {
  return std::string(GRIDWISE_BINARY_DIR) + "/gridwise";
}
std::string GridwiseDataTool() {
  return std::string(GRIDWISE_BINARY_DIR) + "/gridwise-data";
}
std::filesystem::path DemoSources() {
  return std::filesystem::path(GRIDWISE_SOURCE_DIR) / "data" / "demo";
}

::testing::AssertionResult BuildDemoSeason(const std::filesystem::path& dir) {
  // Output is discarded, so only the exit status counts; any nonzero status is a failure whose
  // message is the command itself.
  const std::string build = GridwiseDataTool() + " build '" + DemoSources().string() + "' '" +
                            dir.string() + "' >/dev/null";
  if (std::system(build.c_str()) != 0) return ::testing::AssertionFailure() << build;
  return ::testing::AssertionSuccess();
}

// The base class is constructed from the options before this object's members exist, which is why
// the static MakeOptions builds them.
DemoSession::DemoSession(const std::filesystem::path& dir, const Environment& environment,
                         bool stayAfterExit)
    : TmuxSession(MakeOptions(dir, environment, stayAfterExit)) {}

DemoSession::DemoSession(const Options& options) : TmuxSession(options) {}

TmuxSession::Options DemoSession::MakeOptions(const std::filesystem::path& dir,
                                              const Environment& environment, bool stayAfterExit) {
  Options o;
  // The command is the program alone, with no arguments; the demo directory reaches it only as the
  // working directory.
  o.command = {GridwiseProgram()};
  o.workingDirectory = dir;
  o.environment = environment;
  o.stayAfterExit = stayAfterExit;
  return o;
}

::testing::AssertionResult DemoSession::EndWelcome(const std::string& barPrefix) {
  // A session that never started has no useful screen, so its own Error is reported instead.
  if (!Started()) return ::testing::AssertionFailure() << Error();
  if (!WaitForText("Press Any Key To Continue")) return Failed(*this, "no welcome");
  // Any key ends the welcome; "x" is just one.
  SendText("x");
  // With no prefix, "F10=Quit" anywhere is enough; with a prefix, row 1 must start with it, so a
  // test can check the bar's exact text.
  const bool bar = barPrefix.empty() ? WaitForText("F10=Quit") : WaitForRowPrefix(1, barPrefix);
  if (!bar) return Failed(*this, "no menu bar " + barPrefix);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult DemoSession::ChooseWeek(int week) {
  // Alt+S, then Enter on the first entry, brings up the week list, which is recognized by its
  // "Bowls" text.
  SendKeys({"M-s", "Enter"});
  if (!WaitForText("Bowls")) return Failed(*this, "no week list");
  // Home lands on week 1, so week N takes N-1 Downs: week 11 sends 10, and a week of 1 or less
  // sends none.
  SendKeys({"Home"});
  for (int i = 1; i < week; ++i) SendKeys({"Down"});
  SendKeys({"Enter"});
  // Success means "Bowls" has left the screen, not that some particular screen appeared.
  if (!WaitUntil([&] { return Screen().find("Bowls") == std::string::npos; })) {
    return Failed(*this, "the week list stays");
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult DemoSession::OpenMenu(const std::string& altKey,
                                                 const std::string& entry) {
  SendKeys({altKey});
  if (!WaitForText(entry)) return Failed(*this, "no " + entry);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult DemoSession::Quit() {
  SendKeys({"F10"});
  if (!WaitForText("Exit Program? (Y/N)")) return Failed(*this, "no exit question");
  // Quit does not wait for the program to end; WaitForExit does that.
  SendText("y");
  return ::testing::AssertionSuccess();
}

bool DemoSession::WaitForExit() {
  // Either a negative ProgramPid or a dead pane counts as ended.
  return WaitUntil([&] { return ProgramPid() < 0 || PaneDead(); });
}

::testing::AssertionResult OpenHawaiiGame(TmuxSession& t) {
  // Before any spread is entered, the game's row ends in "NL"; LeaveHawaiiGame later expects
  // "+21.0" in the same place.
  t.SendKeys({"M-p", "Enter"});
  if (!t.WaitForText("Air Force      vs. HAWAII           NL")) return Failed(t, "no game list");
  t.SendKeys({"Enter"});
  if (!t.WaitForText("Enter The Spread For HAWAII:")) return Failed(t, "no spread question");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ConfirmHawaiiLines(TmuxSession& t) {
  t.SendText("21");  // Hawaii gets 21: it covers by both methods
  t.SendKeys({"Enter"});
  if (!t.WaitForText("Enter The Under/Over (Totals) Line:")) return Failed(t, "no totals question");
  t.SendText("45.");  // the point is a half: 45.5
  t.SendKeys({"Enter"});
  // The demo's vigorish is manual.
  if (!t.WaitForText("Enter Vigorish:")) return Failed(t, "no vigorish question");
  // A vigorish of 10, the 10% the header describes.
  t.SendText("10");
  t.SendKeys({"Enter"});
  if (!t.WaitForText("Information Correct?  (Y/N)")) return Failed(t, "no confirmation");
  t.SendText("y");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EnterHawaiiLines(TmuxSession& t) {
  // The inner failure is passed on unchanged, so its screen is the one from the step that failed.
  if (auto r = ConfirmHawaiiLines(t); !r) return r;
  if (!t.WaitForText("Place A Bet?  (Y/N)")) return Failed(t, "no bet question");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ChooseBetOnHawaii(TmuxSession& t) {
  // This "y" answers "Place A Bet?", so this step must follow EnterHawaiiLines.
  t.SendText("y");
  if (!t.WaitForText("Enter Bet Type:  1=Team  2=Under  3=Over")) return Failed(t, "no bet type");
  t.SendText("1");
  if (!t.WaitForText("Select Your Team:  1=HAWAII  2=Air Force")) return Failed(t, "no team");
  t.SendText("1");
  if (!t.WaitForText("Enter Amount Bet On HAWAII + 21:  $")) return Failed(t, "no amount");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult BetFiftyOnHawaii(TmuxSession& t) {
  if (auto r = ChooseBetOnHawaii(t); !r) return r;
  t.SendText("50");
  t.SendKeys({"Enter"});
  if (!t.WaitForText("Information Correct?  (Y/N)")) return Failed(t, "no confirmation");
  t.SendText("y");
  if (!t.WaitForText("Another Bet?  (Y/N)")) return Failed(t, "no next bet question");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult LeaveHawaiiGame(TmuxSession& t) {
  // This "n" answers "Another Bet?".
  t.SendText("n");
  // Back at the list, whose line now shows the spread.
  if (!t.WaitForText("Air Force      vs. HAWAII          +21.0")) return Failed(t, "no spread");
  t.SendKeys({"Escape"});
  // The list counts as left once no "vs. HAWAII" text remains on screen.
  if (!t.WaitUntil([&] { return t.Screen().find("vs. HAWAII") == std::string::npos; })) {
    return Failed(t, "the game list stays");
  }
  return ::testing::AssertionSuccess();
}

}  // namespace gw::test
