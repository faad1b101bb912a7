// In a real terminal, on real files: a disk that is full and a season file that may not be
// written. What could not be saved is told in a box, the rest of the work is kept, and an end
// that lost the settings says so in its exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_session.h"
#include "screens/not_saved.h"
#include "season/season_file.h"
#include "test_support.h"
#include "tmux_session.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string Words(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& w : words) line += (line.empty() ? "" : " ") + Quoted(w);
  return line;
}

// The words that run a command where it may mount a file system of its own (a private mount
// namespace, in a user namespace of its own where that is needed); empty where neither is allowed.
std::vector<std::string> PrivateMounts(const fs::path& probe) {
  std::vector<std::vector<std::string>> ways = {{"unshare", "-Urm"}};
  if (::geteuid() == 0) ways.insert(ways.begin(), {"unshare", "-m"});
  for (const auto& way : ways) {
    std::vector<std::string> words = way;
    for (const std::string w : {"sh", "-c", "mount -t tmpfs -o size=64k tmpfs \"$1\"", "sh"})
      words.push_back(w);
    words.push_back(probe.string());
    if (std::system((Words(words) + " >/dev/null 2>&1").c_str()) == 0) return way;
  }
  return {};
}

std::string Told(NotSaved what) {
  // The box's text, without the blank it opens with.
  return std::string(NotSavedText(what).substr(1));
}

// Waits for the box, takes it away with a key and waits for `next`.
::testing::AssertionResult SeeBox(TmuxSession& t, NotSaved what, const std::string& next) {
  if (!t.WaitForText(Told(what))) return Failed(t, "no box: " + Told(what));
  t.SendText("x");
  if (!t.WaitUntil([&] { return t.Screen().find(Told(what)) == std::string::npos; }))
    return Failed(t, "the box stays");
  if (!next.empty() && !t.WaitForText(next)) return Failed(t, "not on to " + next);
  return ::testing::AssertionSuccess();
}

// Settings, "Home Field Advantage...": Air Force (2 in the demo) given 3.
void GiveAirForceThree(TmuxSession& t) {
  t.SendKeys({"M-s", "Down", "Down", "Enter"});
  ASSERT_TRUE(t.WaitForText("Air Force")) << t.Screen();
  t.SendKeys({"Enter"});
  // The value list: 0 to 9 down rows 8-17.
  ASSERT_TRUE(t.WaitUntil([&] { return t.Cell(8, 28).text == "0"; })) << t.Screen();
  t.SendKeys({"Down", "Enter"});
}

TEST(FailedWritesE2eTest, AFullDiskTellsThePickTheBetAndTheSettingsAndEndsWithStatus1) {
  GW_SKIP_WITHOUT_TMUX();
  TempDir dir;
  const fs::path seed = dir.Path() / "seed", disk = dir.Path() / "disk";
  fs::create_directories(disk);
  ASSERT_TRUE(BuildDemoSeason(seed));
  const std::vector<std::string> mounts = PrivateMounts(disk);
  if (mounts.empty()) {
    GTEST_SKIP() << "this machine lets no test mount a file system of its own (unshare -m and "
                    "unshare -Urm refused): a full disk is shown on the failing storage only";
  }

  // A small file system of its own holding a copy of the demo, filled up to the last byte; what
  // the files hold is printed once the program has ended, before the file system goes.
  const std::string script =
      "mount -t tmpfs -o size=512k tmpfs \"$1\" && cp \"$2\"/* \"$1\"/ && cd \"$1\" || exit 99\n"
      "cat /dev/zero >FILL 2>/dev/null\n"
      "\"$3\"; status=$?\n"
      "printf '[bets %s picks %s settings %s home %s]\\n' \"$(wc -c <BETS94C.DAT)\" "
      "\"$(wc -c <PICKS94C.DAT)\" \"$(wc -c <CONFIG.DAT)\" "
      "\"$(od -An -j162 -N2 -td2 SCHED94C.DAT | tr -d ' ')\"\n"
      "exit $status\n";
  TmuxSession::Options o;
  o.command = mounts;
  for (const std::string w : {"sh", "-c", script.c_str(), "sh"}) o.command.push_back(w);
  o.command.push_back(disk.string());
  o.command.push_back(seed.string());
  o.command.push_back(GridwiseProgram());
  o.workingDirectory = dir.Path();
  o.stayAfterExit = true;
  DemoSession t(o);

  ASSERT_TRUE(t.EndWelcome());
  ASSERT_TRUE(t.ChooseWeek(11));
  ASSERT_TRUE(OpenHawaiiGame(t));
  ASSERT_TRUE(ConfirmHawaiiLines(t));
  // The spread goes into records the file already has; the pick needs room it does not have.
  ASSERT_TRUE(SeeBox(t, NotSaved::kPick, "Place A Bet?  (Y/N)"));
  EXPECT_NE(t.Row(18).find("Play:  HAWAII + 21"), std::string::npos) << t.Screen();

  t.SendText("y");
  ASSERT_TRUE(t.WaitForText("Enter Bet Type:")) << t.Screen();
  t.SendText("1");
  ASSERT_TRUE(t.WaitForText("Select Your Team:")) << t.Screen();
  t.SendText("1");
  ASSERT_TRUE(t.WaitForText("Enter Amount Bet On HAWAII + 21:  $")) << t.Screen();
  t.SendText("50");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("Information Correct?  (Y/N)")) << t.Screen();
  t.SendText("y");
  // Not placed: asked afresh, and the week's total stays without it.
  ASSERT_TRUE(SeeBox(t, NotSaved::kBet, "Place A Bet?  (Y/N)"));
  EXPECT_EQ(t.Row(9).find("BTW:  $ 50"), std::string::npos) << t.Screen();
  EXPECT_EQ(t.Row(10).find("$ 50"), std::string::npos) << t.Screen();
  t.SendText("n");
  ASSERT_TRUE(t.WaitForText("Air Force      vs. HAWAII          +21.0")) << t.Screen();
  t.SendKeys({"Escape"});
  ASSERT_TRUE(t.WaitUntil([&] { return t.Screen().find("vs. HAWAII") == std::string::npos; }));

  // A home-field advantage is rewritten in place: a full disk still takes it.
  GiveAirForceThree(t);
  ASSERT_TRUE(t.WaitUntil([&] { return t.Screen().find("Air Force") == std::string::npos; }))
      << t.Screen();
  EXPECT_EQ(t.Screen().find("Not Saved"), std::string::npos) << t.Screen();

  // The settings file was made empty at the start; the end has no room for its records.
  t.SendKeys({"F10"});
  ASSERT_TRUE(t.WaitForText("Exit Program? (Y/N)")) << t.Screen();
  t.SendText("y");
  ASSERT_TRUE(SeeBox(t, NotSaved::kSettings, "[exited 1]"));
  EXPECT_TRUE(t.WaitForText("[bets 0 picks 0 settings 0 home 3]")) << t.Screen();
}

TEST(FailedWritesE2eTest, ASeasonFileThatMayNotBeWrittenTellsTheHomeFieldAndTheSpread) {
  GW_SKIP_WITHOUT_TMUX();
  TempDir dir;
  ASSERT_TRUE(BuildDemoSeason(dir.Path()));
  fs::permissions(dir.Path(), fs::perms::all);
  fs::permissions(dir.Path() / kCurrentSeasonFile,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto seasonBefore = ReadBytesOf(dir.Path() / kCurrentSeasonFile);

  TmuxSession::Options o;
  o.command = {GridwiseProgram()};
  if (::geteuid() == 0) {
    // Root writes whatever the modes say: the program runs as nobody.
    if (std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true") != 0) {
      GTEST_SKIP() << "root cannot become nobody here (setpriv refused), and root ignores modes";
    }
    o.command = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", GridwiseProgram()};
  }
  o.workingDirectory = dir.Path();
  o.stayAfterExit = true;
  DemoSession t(o);

  ASSERT_TRUE(t.EndWelcome());
  ASSERT_TRUE(t.ChooseWeek(11));
  ASSERT_TRUE(OpenHawaiiGame(t));
  ASSERT_TRUE(ConfirmHawaiiLines(t));
  // The pick is stored all the same: it carries its own line.
  ASSERT_TRUE(SeeBox(t, NotSaved::kSpread, "Place A Bet?  (Y/N)"));
  t.SendText("n");
  // The list shows the spread the file holds: none.
  ASSERT_TRUE(t.WaitForText("Air Force      vs. HAWAII           NL")) << t.Screen();
  t.SendKeys({"Escape"});
  ASSERT_TRUE(t.WaitUntil([&] { return t.Screen().find("vs. HAWAII") == std::string::npos; }));

  GiveAirForceThree(t);
  ASSERT_TRUE(SeeBox(t, NotSaved::kHomeField, ""));

  t.SendKeys({"F10"});
  ASSERT_TRUE(t.WaitForText("Exit Program? (Y/N)")) << t.Screen();
  t.SendText("y");
  ASSERT_TRUE(t.WaitForText("[exited 0]")) << t.Screen();
  EXPECT_EQ(ReadBytesOf(dir.Path() / kCurrentSeasonFile), seasonBefore);
  EXPECT_EQ(ReadBytesOf(dir.Path() / kPickFile).size(), static_cast<std::size_t>(kPickRecordBytes));
}

}  // namespace
}  // namespace gw::test
