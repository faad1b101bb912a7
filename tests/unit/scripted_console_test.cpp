#include "scripted_console.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// Counts the empty looks a console allows before it reports a script that has run dry.
int EmptyLooksAllowed(ScriptedConsole& console) {
  for (int looks = 0;; ++looks) {
    try {
      EXPECT_EQ(console.PollKey(), "");
    } catch (const ScriptExhausted&) {
      return looks;
    }
  }
}

// Each time the script runs dry the program gets the same allowance of empty looks, however
// often the test has run the script dry before.
TEST(ScriptedConsoleTest, EveryDrySpellHasTheWholeIdleAllowance) {
  ScriptedConsole console;
  console.SetIdleAllowance(3);
  EXPECT_EQ(EmptyLooksAllowed(console), 3);
  console.Key("x").Wait(2);
  EXPECT_EQ(console.PollKey(), "x");
  EXPECT_EQ(console.PollKey(), "");
  EXPECT_EQ(console.PollKey(), "");
  EXPECT_EQ(EmptyLooksAllowed(console), 3);
  console.Key("y");
  EXPECT_EQ(console.PollKey(), "y");
  EXPECT_EQ(EmptyLooksAllowed(console), 3);
}

}  // namespace
}  // namespace gw::test
