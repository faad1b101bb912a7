#include "domain/game_selection.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(GameSelectionTest, LineTextOfAListEntry) {
  struct Case {
    int spreadTenths;
    const char* text;
  } cases[] = {
      {1000, "  NL"}, {-1000, "  NL"}, {0, "  Pick"},    {-35, "  -3.5"},
      {35, "  +3.5"}, {70, "  +7.0"},  {-105, " -10.5"}, {999, " +99.9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StoredLineText(c.spreadTenths), c.text) << c.spreadTenths;
  }
  const std::string entry = GameEntryText("Air Force", "Hawaii", kNoLine);
  EXPECT_EQ(entry, "Air Force      vs. HAWAII           NL");
  // Leaving the game: the entered spread in place of the stored line, a pick 'em for 0.
  EXPECT_EQ(EntryAfterVisit(entry, -3.5f), "Air Force      vs. HAWAII           -3.5");
  EXPECT_EQ(EntryAfterVisit(entry, 0.0f), "Air Force      vs. HAWAII           Pick");
  // A bowl whose teams were just named has no blank and line text yet: the spread follows the
  // names directly.
  EXPECT_EQ(EntryAfterVisit(MatchupText("Air Force", "Hawaii"), 7.0f),
            "Air Force      vs. HAWAII          +7.0");
}

TEST(GameSelectionTest, TeamsNamedForABowl) {
  std::array<GameRecord, kBowls + 1> bowls{};
  bowls[3].visitor = 10;
  bowls[3].home = 11;
  struct Case {
    const char* what;
    int first, second;
    bool wrong;
  } cases[] = {
      {"two free teams", 1, 2, false},
      {"the same team twice", 1, 1, true},
      {"the first plays in another bowl", 10, 2, true},
      {"the second plays in another bowl", 1, 11, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BowlTeamsWrong(c.first, c.second, bowls), c.wrong) << c.what;
}

}  // namespace
}  // namespace gw
