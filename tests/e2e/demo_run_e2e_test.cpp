// `make run` on a fresh clone, in a real terminal: the program and the data tool are built, the
// demo season is built into demo/ the first time only, and the program opens on it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "storage/record_file.h"
#include "test_support.h"
#include "tmux_session.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

int Shell(const std::string& command) {
  return std::system(command.c_str());
}

// Runs `make run` in the clone until the opening screen shows, then leaves the program with F10
// and Y. Answers the opening screen's rows as they were shown.
std::vector<std::string> RunToTheOpeningScreenAndQuit(const fs::path& clone) {
  TmuxSession::Options o;
  o.command = {"make", "-C", clone.string(), "run", "JOBS=2"};
  o.stayAfterExit = true;
  TmuxSession t(o);
  EXPECT_TRUE(t.Started()) << t.Error();
  // The first run compiles the program and the tool before anything shows.
  EXPECT_TRUE(t.WaitForText(" Gridwise (tm) 1994 ", 240s)) << t.Screen();
  EXPECT_TRUE(t.WaitForText("Press Any Key To Continue")) << t.Screen();
  const std::vector<std::string> opening = t.Lines();
  t.SendKeys({"Enter"});
  EXPECT_TRUE(t.WaitForText("F10=Quit")) << t.Screen();
  t.SendKeys({"F10"});
  EXPECT_TRUE(t.WaitForText("Exit Program? (Y/N)")) << t.Screen();
  t.SendKeys({"y"});
  EXPECT_TRUE(t.WaitForText("[exited 0]", 10s)) << t.Screen();
  return opening;
}

TEST(DemoRunE2eTest, MakeRunOnAFreshCloneOpensTheDemoSeasonAndKeepsIt) {
  GW_SKIP_WITHOUT_TMUX();
  const std::string source = GRIDWISE_SOURCE_DIR;
  if (Shell("git -C '" + source + "' rev-parse --git-dir > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "the sources are not a git checkout";
  }
  TempDir dir;
  const fs::path clone = dir.Path() / "clone";
  ASSERT_EQ(Shell("git clone -q '" + source + "' '" + clone.string() + "'"), 0);
  // A machine without GoogleTest: the clone's build cannot find it, a setting its cache keeps
  // when make configures it again. make run needs only the program and the tool.
  ASSERT_EQ(Shell("cmake -S '" + clone.string() + "' -B '" + (clone / "build").string() +
                  "' -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON > cmake.log 2>&1"),
            0);

  const auto opening = RunToTheOpeningScreenAndQuit(clone);
  ASSERT_EQ(opening.size(), 25u);
  // The demo's own opening screen stands around the title and the welcome window.
  EXPECT_NE(opening[2].find("College Football"), std::string::npos) << opening[2];
  EXPECT_NE(opening[12].find("We Hope You Enjoy Using Gridwise!"), std::string::npos)
      << opening[12];
  EXPECT_NE(opening[22].find("╧═"), std::string::npos) << opening[22];
  EXPECT_NE(opening[24].find("F1 Help  F10 Quit"), std::string::npos) << opening[24];
  // Nothing of the field's yard numbers sticks out beside the welcome window.
  EXPECT_EQ(opening[7].find_first_of("0123456789"), std::string::npos) << opening[7];

  EXPECT_FALSE(fs::exists(clone / "build" / "gridwise_tests"));

  const fs::path demo = clone / "demo";
  for (const char* name : {"SCHED94C.DAT", "GRD1993.DAT", "TEAMS.DAT", "BOWLS94.DAT", "GRD.TXT",
                           "GRD.IDX", "GRD-OPN.DAT", "CONFIG.DAT", "week11-results.csv"}) {
    EXPECT_TRUE(fs::exists(demo / name)) << name;
  }

  // What the user changed in the season survives the next run: the demo is not built again.
  auto season = ReadBytesOf(demo / "SCHED94C.DAT");
  PutI16(season, 162, 7);  // team 1's home-field advantage
  WriteBytes(demo / "SCHED94C.DAT", season);
  WriteBytes(demo / "BETS94C.DAT", std::vector<std::uint8_t>(22, 1));
  RunToTheOpeningScreenAndQuit(clone);
  EXPECT_EQ(ReadBytesOf(demo / "SCHED94C.DAT"), season);
  EXPECT_EQ(ReadBytesOf(demo / "BETS94C.DAT"), std::vector<std::uint8_t>(22, 1));
}

}  // namespace
}  // namespace gw::test
