// The Method Record window of the real program on the demo season, in tmux: reached from the
// Prediction menu, it shows the season's total line exactly as the data tool prints it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "demo_session.h"
#include "test_support.h"

namespace gw::test {
namespace {

TEST(MethodRecordE2eTest, TheWindowShowsTheSeasonLineTheToolPrints) {
  GW_SKIP_WITHOUT_TMUX();
  TempDir dir;
  const std::string data = dir.Path().string();
  ASSERT_TRUE(BuildDemoSeason(dir.Path()));
  std::string seasonLine;
  std::istringstream tool(RunCommand(GridwiseDataTool() + " record '" + data + "'").output);
  for (std::string line; std::getline(tool, line);) {
    if (line.starts_with("Season ") && seasonLine.empty()) seasonLine = line;  // the method's
  }
  ASSERT_FALSE(seasonLine.empty());

  DemoSession t(dir.Path());
  ASSERT_TRUE(t.EndWelcome());
  ASSERT_TRUE(t.OpenMenu("M-p", "Method Record..."));
  t.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(t.WaitForText("═ Method Record ═")) << t.Screen();
  // A blank column on either side of the table.
  EXPECT_TRUE(t.WaitForText("║ " + seasonLine + " ║")) << seasonLine << "\n" << t.Screen();

  // The chart is at the end: bars of the running units and the week numbers under them.
  t.SendKeys({"End"});
  ASSERT_TRUE(t.WaitForText("Running Units By Week")) << t.Screen();
  EXPECT_NE(t.Screen().find("██"), std::string::npos) << t.Screen();
  EXPECT_NE(t.Row(23).find("  1   2   3"), std::string::npos) << t.Screen();

  t.SendKeys({"Escape"});
  ASSERT_TRUE(t.WaitUntil([&] { return t.Screen().find("Method Record ═") == std::string::npos; }))
      << t.Screen();
  ASSERT_TRUE(t.Quit());
  EXPECT_TRUE(t.WaitForExit()) << t.Screen();
}

}  // namespace
}  // namespace gw::test
