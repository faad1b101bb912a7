// In a real terminal: the settings of a run are saved when the terminal goes away or the
// program is told to stop, and DOS Access says so when the shell cannot be run.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "season_builder.h"
#include "test_support.h"
#include "tmux_session.h"

namespace gw::test {
namespace {

const std::string kProgram = std::string(GRIDWISE_BINARY_DIR) + "/gridwise";

class SettingsEndE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GW_SKIP_WITHOUT_TMUX();
    SeasonBuilder().WriteAll();  // into the temporary current directory
  }

  std::unique_ptr<TmuxSession> Start(std::vector<std::pair<std::string, std::string>> env = {}) {
    TmuxSession::Options o;
    o.command = {kProgram};
    o.workingDirectory = dir.Path();
    o.stayAfterExit = true;
    o.environment = std::move(env);
    auto t = std::make_unique<TmuxSession>(o);
    EXPECT_TRUE(t->Started()) << t->Error();
    return t;
  }

  // Ends the welcome and sets the "Delete Import File" check mark; the Settings menu stays open.
  static void SetTheCheckMark(TmuxSession& t) {
    ASSERT_TRUE(t.WaitForText("Press Any Key To Continue")) << t.Screen();
    t.SendText("x");
    t.SendKeys({"Right", "Right", "Right", "Right", "Home"});
    t.SendKeys({"Down", "Down", "Down", "Down", "Down", "Enter"});
    ASSERT_TRUE(t.WaitForText("Delete Import File  √")) << t.Screen();
  }

  TempDir dir;
};

const std::vector<std::uint8_t> kCheckMarkSet = {3, 0, 100, 0, 0, 0, 11, 0, 0xFF, 0xFF};

TEST_F(SettingsEndE2eTest, AHangUpSavesTheSettingsOfTheRun) {
  auto t = Start();
  SetTheCheckMark(*t);
  ASSERT_EQ(::kill(t->ProgramPid(), SIGHUP), 0);
  ASSERT_TRUE(t->WaitForText("[exited " + std::to_string(128 + SIGHUP) + "]")) << t->Screen();
  EXPECT_EQ(t->Format("#{alternate_on}#{mouse_sgr_flag}"), "00");
  EXPECT_EQ(ReadBytesOf(dir.Path() / "CONFIG.DAT"), kCheckMarkSet);
}

TEST_F(SettingsEndE2eTest, SigtermDuringDosAccessEndsTheProgramWhenTheShellReturns) {
  auto t = Start({{"SHELL", "/bin/sh"}, {"PS1", "shell$ "}});
  SetTheCheckMark(*t);
  t->SendKeys({"Right", "End", "Enter"});  // Misc, "DOS Access"
  ASSERT_TRUE(t->WaitForText("shell$")) << t->Screen();
  const int pid = t->ProgramPid();
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  // The shell is the user's until it returns.
  t->SendText("echo still here");
  t->SendKeys({"Enter"});
  ASSERT_TRUE(t->WaitForText("still here\nshell$")) << t->Screen();
  EXPECT_EQ(t->ProgramPid(), pid);
  t->SendText("exit");
  t->SendKeys({"Enter"});
  ASSERT_TRUE(t->WaitForText("[exited " + std::to_string(128 + SIGTERM) + "]")) << t->Screen();
  EXPECT_EQ(ReadBytesOf(dir.Path() / "CONFIG.DAT"), kCheckMarkSet);
}

TEST_F(SettingsEndE2eTest, DosAccessNamesAShellThatCannotRun) {
  auto t = Start({{"SHELL", "/no/such/shell"}});
  ASSERT_TRUE(t->WaitForText("Press Any Key To Continue")) << t->Screen();
  t->SendText("x");
  t->SendKeys({"Right", "Right", "Right", "Right", "Right", "End", "Enter"});
  ASSERT_TRUE(t->WaitForText("Shell < /no/such/shell > Cannot Be Run !")) << t->Screen();
  t->SendText("x");
  ASSERT_TRUE(t->WaitUntil([&] { return t->Screen().find("Cannot Be Run") == std::string::npos; }))
      << t->Screen();
  EXPECT_NE(t->Screen().find("DOS Access"), std::string::npos) << t->Screen();  // back on the menu
  t->SendKeys({"F10"});
  ASSERT_TRUE(t->WaitForText("Exit Program? (Y/N)")) << t->Screen();
  t->SendText("y");
  ASSERT_TRUE(t->WaitForText("[exited 0]")) << t->Screen();
}

}  // namespace
}  // namespace gw::test
