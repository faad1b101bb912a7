// The program's start and end in a real terminal: tmux at 80 x 25 on a small fixture season.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "season_builder.h"
#include "test_support.h"
#include "tmux_session.h"

namespace gw::test {
namespace {

const std::string kProgram = std::string(GRIDWISE_BINARY_DIR) + "/gridwise";

class StartupE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GW_SKIP_WITHOUT_TMUX();
    SeasonBuilder().WriteAll();  // into the temporary current directory
  }

  std::unique_ptr<TmuxSession> Start(bool stayAfterExit = false) {
    TmuxSession::Options o;
    o.command = {kProgram};
    o.workingDirectory = dir.Path();
    o.stayAfterExit = stayAfterExit;
    auto t = std::make_unique<TmuxSession>(o);
    EXPECT_TRUE(t->Started()) << t->Error();
    return t;
  }

  // The characters of `count` cells from (row, col), as the terminal shows them.
  static std::string Text(TmuxSession& t, int row, int col, int count) {
    const auto cells = t.Cells();
    std::string text;
    if (row < 1 || row > static_cast<int>(cells.size())) return text;
    const auto& line = cells[static_cast<std::size_t>(row - 1)];
    for (int c = col; c < col + count && c <= static_cast<int>(line.size()); ++c) {
      text += line[static_cast<std::size_t>(c - 1)].text;
    }
    return text;
  }

  TempDir dir;
};

TEST_F(StartupE2eTest, OpeningScreenWelcomeAndExitWithY) {
  auto t = Start(true);
  ASSERT_TRUE(t->WaitForText("Press Any Key To Continue")) << t->Screen();
  EXPECT_EQ(Text(*t, 3, 30, 20), " Gridwise (tm) 1994 ") << t->Screen();
  EXPECT_EQ(Text(*t, 2, 29, 1), "╔");
  EXPECT_EQ(Text(*t, 13, 16, 33), "We Hope You Enjoy Using Gridwise!");
  EXPECT_EQ(Text(*t, 14, 25, 31), "♦  Press Any Key To Continue  ♦");
  EXPECT_EQ(Text(*t, 21, 29, 23), "GRIDWISE OPENING SCREEN");  // the opening image under it
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "LIKE-WOW.MAN"));

  t->SendText("x");
  ASSERT_TRUE(t->WaitUntil([&] { return t->Screen().find("We Hope You") == std::string::npos; }))
      << t->Screen();

  t->SendKeys({"F10"});
  ASSERT_TRUE(t->WaitUntil([&] { return Text(*t, 16, 31, 19) == "Exit Program? (Y/N)"; }))
      << t->Screen();
  t->SendText("Y");
  ASSERT_TRUE(t->WaitForText("[exited 0]")) << t->Screen();
  EXPECT_EQ(t->Format("#{alternate_on}#{mouse_standard_flag}#{mouse_sgr_flag}"), "000");
  EXPECT_EQ(ReadBytesOf(dir.Path() / "CONFIG.DAT"),
            (std::vector<std::uint8_t>{3, 0, 100, 0, 0, 0, 11, 0, 0, 0}));
}

TEST_F(StartupE2eTest, AMissingDataFileIsReportedOnStandardError) {
  std::filesystem::remove(dir.Path() / "BOWLS94.DAT");
  auto t = Start(true);
  ASSERT_TRUE(t->WaitForText("[exited 1]")) << t->Screen();
  EXPECT_NE(t->Screen().find("ERROR:  File < BOWLS94.DAT > Is Not Found On Disk!"),
            std::string::npos)
      << t->Screen();
  EXPECT_EQ(t->Format("#{alternate_on}"), "0");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "CONFIG.DAT"));
}

TEST_F(StartupE2eTest, ASecondCopyInTheSameDirectoryIsRefused) {
  auto first = Start();
  ASSERT_TRUE(first->WaitForText("Press Any Key To Continue")) << first->Screen();
  auto second = Start(true);
  ASSERT_TRUE(second->WaitForText("[exited 1]")) << second->Screen();
  EXPECT_NE(second->Screen().find("ERROR:  Gridwise Is Already Running In This Directory"),
            std::string::npos)
      << second->Screen();
  EXPECT_EQ(std::filesystem::file_size(dir.Path() / "CONFIG.DAT"), 0u);  // nothing written

  // The first copy runs on and saves its settings at the end.
  first->SendText("x");
  first->SendKeys({"F10"});
  ASSERT_TRUE(first->WaitForText("Exit Program? (Y/N)")) << first->Screen();
  first->SendText("y");
  ASSERT_TRUE(first->WaitUntil([&] { return first->ProgramPid() < 0 || first->PaneDead(); }));
  EXPECT_EQ(std::filesystem::file_size(dir.Path() / "CONFIG.DAT"), 10u);
}

}  // namespace
}  // namespace gw::test
