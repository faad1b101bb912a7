// The demo's help in a real terminal, read with F1 where a user needs it: what "Missing Data..."
// opens first, and what the PSR on every pick is.
#include <gtest/gtest.h>

#include <string>

#include "demo_session.h"
#include "test_support.h"

namespace gw::test {
namespace {

TEST(HelpE2eTest, F1TellsWhatMissingDataOpensAndWhatThePicksPsrIs) {
  GW_SKIP_WITHOUT_TMUX();
  TempDir dir;
  ASSERT_TRUE(BuildDemoSeason(dir.Path()));
  DemoSession t(dir.Path());
  ASSERT_TRUE(t.EndWelcome());
  ASSERT_TRUE(t.ChooseWeek(11));

  // F1 on "Missing Data..." in the Data menu: a team chosen there opens its week list first.
  ASSERT_TRUE(t.OpenMenu("M-d", "Missing Data..."));
  t.SendKeys({"Home", "Down", "F1"});
  ASSERT_TRUE(t.WaitForText("MISSING DATA")) << t.Screen();
  EXPECT_TRUE(t.WaitForText("its week list opens first")) << t.Screen();
  t.SendKeys({"Escape"});
  ASSERT_TRUE(t.WaitUntil([&] { return t.Screen().find("MISSING DATA") == std::string::npos; }))
      << t.Screen();

  // F1 on a pick: the second page of its help says what PSR is.
  ASSERT_TRUE(OpenHawaiiGame(t));
  ASSERT_TRUE(EnterHawaiiLines(t));
  ASSERT_NE(t.Screen().find("PSR: ???"), std::string::npos) << t.Screen();
  t.SendKeys({"F1"});
  ASSERT_TRUE(t.WaitForText("THE PICK")) << t.Screen();
  t.SendKeys({"PageDown"});
  EXPECT_TRUE(t.WaitForText("PSR, the play's strength rating")) << t.Screen();
  t.SendKeys({"Escape"});
  ASSERT_TRUE(t.WaitUntil([&] {
    return t.Screen().find("HOME FIELD AND PSR") == std::string::npos;
  })) << t.Screen();
  ASSERT_TRUE(LeaveHawaiiGame(t));

  ASSERT_TRUE(t.Quit());
  EXPECT_TRUE(t.WaitForExit()) << t.Screen();
}

}  // namespace
}  // namespace gw::test
