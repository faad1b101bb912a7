/*
 * Checks two week-level helpers: DatabaseLine, which formats one game from a chosen team's side as
 * a 66-character line of date, opponent and spread, and BuildWeekList, which builds one entry per
 * season week plus a preselected week for a team.
 */
#include "domain/weekly_data.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace gw {
namespace {

TEST(DatabaseLine, TheSpreadColumnFromEitherSide) {
  TeamNames names;
  // Every slot gets the home name first and team 2 is then renamed, so only the visitor's name
  // differs.
  for (int t = 1; t <= 80; ++t) names.teamNames[static_cast<std::size_t>(t)] = "Home Team     ";
  names.teamNames[2] = "Away Team     ";
  const std::array<std::int32_t, 16> dates{0, 940903};
  const struct {
    const char* name;
    // Stored from the home team's side: -35 means home gives 3.5 and the visitor's line flips the
    // sign, 1000 either way shows NL and 0 shows Pick.
    int spreadTenths;
    int team;
    std::string spread;  // the seven characters after the opponent's name
  } cases[] = {
      {"home favoured by 3.5", -35, 1, "   -3.5"},
      {"the same seen by the visitor", -35, 2, "    3.5"},
      {"home underdog by half a point", 5, 1, "     .5"},
      {"no line", 1000, 1, "     NL"},
      {"no line stored negative, seen by the visitor", -1000, 2, "     NL"},
      {"pick 'em", 0, 2, "   Pick"},
      {"a whole spread", 140, 2, "    -14"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameRecord game;
    game.week = 1;
    game.visitor = 2;
    game.home = 1;
    game.spreadTenths = static_cast<std::int16_t>(c.spreadTenths);
    const std::string line = DatabaseLine(game, c.team, dates, names);
    // Team 1's line shows the visitor's name as stored, and team 2's line shows the home team's
    // name in capitals.
    EXPECT_EQ(line.substr(0, 21), c.team == 1 ? "09/03  Away Team     " : "09/03  HOME TEAM     ");
    EXPECT_EQ(line.substr(21, 7), c.spread);
    EXPECT_EQ(line.size(), 66u);
  }
}

TEST(BuildWeekList, WeeksOutsideTheSeasonHaveNoEntryAndAnEmptyBlockOffersNoWeek) {
  const WeekList none = BuildWeekList({}, 7);
  EXPECT_EQ(none.preselectedWeek, 0);
  for (int w = 1; w <= kWeeks; ++w) EXPECT_EQ(none.items[static_cast<std::size_t>(w)][4], '-');
  GameRecord stray;
  // Week 16 lies past kWeeks, so this game gets no entry and no week is preselected.
  stray.week = 16;
  stray.visitor = 7;
  stray.home = 8;
  const std::array<GameRecord, 1> games{stray};
  const WeekList list = BuildWeekList(games, 7);
  EXPECT_EQ(list.preselectedWeek, 0);
  EXPECT_EQ(list.items.size(), static_cast<std::size_t>(kWeeks + 1));
}

}  // namespace
}  // namespace gw
