/*
 * Tests for the printer, the tone calls, the alert tune and the small index helpers. They run
 * through the ConsoleTest fixture, whose console records printed text and tones and keeps a tick
 * count the tests can read.
 */
#include "tui/system.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "tui/screen.h"

namespace gw::test {
namespace {

class SystemTest : public ConsoleTest {};

TEST_F(SystemTest, PrintTextRetriesOnceAndReportsThePartialCount) {
  EXPECT_EQ(PrintText(""), 0u);
  // The printer accepts 12 characters and then fails; PrintText reports the 12 it managed out of
  // 30.
  console.FailPrinterAfter(12);
  EXPECT_EQ(PrintText(std::string(30, 'x')), 12u);
  // -1 lifts the limit, so the next text prints in full after the partial one.
  console.FailPrinterAfter(-1);
  EXPECT_EQ(PrintText("rest"), 4u);  // all of it
  EXPECT_EQ(console.Printed(), std::string(12, 'x') + "rest");
}

TEST_F(SystemTest, TonesAndTheAlertTune) {
  Tone(30, 5);
  EXPECT_TRUE(console.Tones().empty());
  // The tune has four one-tick tones, yet 5 ticks are expected to pass during it.
  const auto before = TickCount();
  PlayAlertTune();
  const std::vector<std::pair<int, int>> tune = {{659, 1}, {523, 1}, {659, 1}, {523, 1}};
  EXPECT_EQ(console.Tones(), tune);
  EXPECT_EQ(TickCount() - before, 5u);
}

TEST(SystemPrimitives, SmallHelpers) {
  std::vector<int> v;
  FillSequence(v, 3, 4);
  EXPECT_EQ(v, (std::vector<int>{3, 4, 5, 6}));
}

// With keys {5,3,5,1}, ascending gives 3,1,0,2, keeping the two 5s in index order 0 then 2.
// Descending gives 2,0,1,3, putting index 2 before 0.
TEST(SystemPrimitives, SortIndexByKeyOrdersEqualKeysByItsOwnSteps) {
  struct Case {
    std::vector<std::int16_t> keys;
    bool descending;
    std::vector<int> expected;
    const char* what;
  } cases[] = {
      {{5, 3, 5, 1}, false, {3, 1, 0, 2}, "ascending, two equal keys"},
      {{5, 3, 5, 1}, true, {2, 0, 1, 3}, "descending, two equal keys"},
      {{2, 1, 2}, false, {1, 2, 0}, "ascending, three keys"},
      {{2, 1, 2}, true, {2, 0, 1}, "descending, three keys"},
      {{7}, false, {0}, "one key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> index;
    FillSequence(index, 0, static_cast<int>(c.keys.size()));
    // Index starts as 0..n-1 and is reordered in place; keys are read through it and never moved.
    SortIndexByKey(c.keys, index, static_cast<int>(c.keys.size()), c.descending);
    EXPECT_EQ(index, c.expected);
  }
}

}  // namespace
}  // namespace gw::test
