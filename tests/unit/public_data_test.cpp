// The public data exports read, joined game by game, and mapped onto a season of ours.
#include "domain/public_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "domain/public_season.h"

namespace gw {
namespace {

namespace chrono = std::chrono;

std::optional<PublicSeason> Gather(const std::string& games, const std::string& stats,
                                   const std::string& lines, std::vector<std::string>& problems,
                                   const LineChoice& choice = {}) {
  const auto g = ParsePublicTable(games, "games", PublicShape::kGames, problems);
  const auto s = ParsePublicTable(stats, "stats", PublicShape::kTeamStats, problems);
  const auto l = ParsePublicTable(lines, "lines", PublicShape::kLines, problems);
  // All three tables are parsed before this check. A fault in one file still leaves the problems
  // of the other two in the list.
  if (!g || !s || !l) return std::nullopt;
  // Games and statistics are passed as tables and the lines by address. The choice of provider
  // goes along unchanged.
  return GatherPublicSeason(*g, *s, &*l, choice, problems);
}

// --- reading the three shapes

struct Spelling {
  const char* what;
  std::string games, stats, lines;
};

// gtest calls this to print a parameter. The case then shows as its name, not as three long texts.
void PrintTo(const Spelling& s, std::ostream* os) {
  *os << s.what;
}

class SpellingTest : public ::testing::TestWithParam<Spelling> {};

// Whatever the spelling, one game: Bravo 17 at Alpha 24, each team's statistics from its own row,
// the consensus line.
TEST_P(SpellingTest, GivesTheSameGame) {
  std::vector<std::string> problems;
  const auto season = Gather(GetParam().games, GetParam().stats, GetParam().lines, problems);
  // On failure the collected problems are printed, so the reason is visible in the test log.
  ASSERT_TRUE(season) << ::testing::PrintToString(problems);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  EXPECT_EQ(season->year, 2026);
  ASSERT_EQ(season->games.size(), 1u);
  const PublicGame& g = season->games[0];
  EXPECT_EQ(g.id, "7");
  EXPECT_EQ(g.week, 3);
  // Every spelling of the start must yield the same calendar day. That holds whether it is a UTC
  // timestamp with time, a bare date, or a date with a "+00" offset.
  EXPECT_EQ(g.startDay, chrono::sys_days{chrono::year{2026} / 9 / 12});
  EXPECT_EQ(g.home.team, "Alpha");
  EXPECT_EQ(g.home.conference, "East");
  EXPECT_EQ(g.away.team, "Bravo");
  EXPECT_EQ(g.home.points, 24);
  EXPECT_EQ(g.away.points, 17);
  EXPECT_TRUE(g.home.hasStatistics && g.away.hasStatistics);
  // The away side's rushing yards are negative (-12). Statistics have to accept a sign.
  EXPECT_EQ(std::tuple(g.home.rushingYards, g.home.netPassingYards, g.home.turnovers),
            std::tuple(150, 210, 1));
  EXPECT_EQ(std::tuple(g.away.rushingYards, g.away.netPassingYards, g.away.turnovers),
            std::tuple(-12, 260, 3));
  // The consensus row is taken over Sharpline's -4. Its -3.5 spread is kept in tenths of a point,
  // -35, and its 45.5 total becomes 455.
  EXPECT_EQ(g.spreadTenths, -35);
  EXPECT_EQ(g.totalTenths, 455);
}

// The spellings vary in several ways: snake_case versus camelCase, columns in another order,
// optional columns absent, titled headers with spaces, team names in another case ("ALPHA",
// "bravo"), and the nested JSON of a web service. In that JSON, statistics sit in category/stat
// pairs given as strings or numbers, an unused category is ignored, and a team is keyed by
// "school" or "team". All must give the one game checked above.
INSTANTIATE_TEST_SUITE_P(
    EachShape, SpellingTest,
    ::testing::Values(
        Spelling{
            "SnakeCaseCsv",
            "id,season,week,season_type,start_date,neutral_site,home_team,home_conference,"
            "home_points,away_team,away_conference,away_points\n"
            "7,2026,3,regular,2026-09-12T19:30:00.000Z,false,Alpha,East,24,Bravo,East,17\n",
            "game_id,school,conference,home_away,opponent,points,rushing_yards,"
            "net_passing_yards,turnovers,first_downs\n"
            "7,Alpha,East,home,Bravo,24,150,210,1,20\n7,Bravo,East,away,Alpha,17,-12,260,3,15\n",
            "id,season,week,home_team,away_team,provider,spread,spread_open,over_under,"
            "over_under_open\n"
            "7,2026,3,Alpha,Bravo,Sharpline,-4,-3,46,45\n"
            "7,2026,3,Alpha,Bravo,consensus,-3.5,-3,45.5,45\n"},
        Spelling{"CamelCaseCsvInAnotherOrder",
                 "homeTeam,awayTeam,id,startDate,season,week,seasonType,homePoints,awayPoints,"
                 "homeConference,awayConference,notes\n"
                 "Alpha,Bravo,7,2026-09-12,2026,3,regular,24,17,East,East,\n",
                 "gameId,school,homeAway,rushingYards,netPassingYards,turnovers,points\n"
                 "7,Bravo,away,-12,260,3,17\n7,Alpha,home,150,210,1,24\n",
                 "gameId,provider,spread,overUnder\n7,consensus,-3.5,45.5\n"},
        Spelling{"TitlesWithSpacesAndTheBoxScoreTeam",
                 "Id,Season,Week,Start Date,Home Team,Home Conference,Home Points,Away Team,"
                 "Away Conference,Away Points\n"
                 "7,2026,3,2026-09-12 19:30:00+00,Alpha,East,24,Bravo,East,17\n",
                 "Game Id,Team,Rushing Yards,Net Passing Yards,Turnovers\n"
                 "7,ALPHA,150,210,1\n7,bravo,-12,260,3\n",
                 "Game Id,Provider,Spread,Over Under\n7,consensus,-3.5,45.5\n"},
        Spelling{"ServicesJson",
                 "[\n  {\"id\": 7, \"season\": 2026, \"week\": 3, \"seasonType\": \"regular\",\n"
                 "   \"startDate\": \"2026-09-12T19:30:00.000Z\", \"neutralSite\": false,\n"
                 "   \"homeTeam\": \"Alpha\", \"homeConference\": \"East\", \"homePoints\": 24,\n"
                 "   \"homeLineScores\": [7, 10, 0, 7],\n"
                 "   \"awayTeam\": \"Bravo\", \"awayConference\": \"East\", \"awayPoints\": 17,\n"
                 "   \"notes\": null}\n]\n",
                 "[{\"id\": 7, \"teams\": [\n"
                 "  {\"school\": \"Alpha\", \"homeAway\": \"home\", \"points\": 24, \"stats\": [\n"
                 "    {\"category\": \"rushingYards\", \"stat\": \"150\"},\n"
                 "    {\"category\": \"netPassingYards\", \"stat\": \"210\"},\n"
                 "    {\"category\": \"turnovers\", \"stat\": 1},\n"
                 "    {\"category\": \"completionAttempts\", \"stat\": \"20-31\"}]},\n"
                 "  {\"team\": \"Bravo\", \"homeAway\": \"away\", \"points\": 17, \"stats\": [\n"
                 "    {\"category\": \"rushingYards\", \"stat\": \"-12\"},\n"
                 "    {\"category\": \"netPassingYards\", \"stat\": \"260\"},\n"
                 "    {\"category\": \"turnovers\", \"stat\": \"3\"}]}]}]\n",
                 "[{\"id\": 7, \"season\": 2026, \"week\": 3, \"homeTeam\": \"Alpha\",\n"
                 "  \"awayTeam\": \"Bravo\", \"lines\": [\n"
                 "  {\"provider\": \"Sharpline\", \"spread\": \"-4\", \"overUnder\": \"46\"},\n"
                 "  {\"provider\": \"consensus\", \"spread\": -3.5, \"spreadOpen\": null,\n"
                 "   \"overUnder\": 45.5}]}]\n"}),
    [](const ::testing::TestParamInfo<Spelling>& info) { return info.param.what; });

const std::string kGames =
    "id,season,week,start_date,home_team,home_conference,home_points,away_team,away_conference,"
    "away_points\n"
    "1,2026,1,2026-09-05,Alpha,East,21,Bravo,East,14\n"
    "2,2026,1,2026-09-05,Charlie,West,10,Delta,West,7\n"
    "3,2026,2,2026-09-12,Alpha,East,,Charlie,West,\n";
const std::string kStats =
    "game_id,school,points,rushing_yards,net_passing_yards,turnovers\n"
    "1,Alpha,21,150,200,1\n1,Bravo,14,100,180,2\n2,Charlie,10,90,120,0\n2,Delta,7,80,110,3\n";

// One faulty input and the exact first problem it must produce.
struct Refusal {
  const char* what;
  std::string games, stats, lines;
  std::string problem;  // the first problem told
};

void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.what;
}

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

// A refusal makes Gather answer nothing, and the first problem must match character for character.
TEST_P(RefusalTest, NamesTheFileTheLineAndTheColumn) {
  std::vector<std::string> problems;
  EXPECT_FALSE(Gather(GetParam().games, GetParam().stats, GetParam().lines, problems));
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems[0], GetParam().problem) << ::testing::PrintToString(problems);
}

INSTANTIATE_TEST_SUITE_P(
    EachFault, RefusalTest,
    ::testing::Values(
        Refusal{"MissingColumn",
                "id,season,week,start_date,home_team,home_conference,away_team,away_conference,"
                "away_points\n1,2026,1,2026-09-05,Alpha,East,Bravo,East,14\n",
                kStats, "id,provider,spread\n",
                "games line 1: the column \"home_points\" is missing"},
        Refusal{"MissingFieldOfJson",
                "[\n{\"id\": 1, \"season\": 2026, \"week\": 1, \"startDate\": \"2026-09-05\",\n"
                " \"homeTeam\": \"Alpha\", \"homeConference\": \"East\", \"homePoints\": 21,\n"
                " \"awayTeam\": \"Bravo\", \"awayConference\": \"East\"}]\n",
                kStats, "[]", "games line 2: the field \"awayPoints\" is missing"},
        Refusal{
            "MissingStatisticOfJson", kGames,
            "[{\"id\": 1, \"teams\": [\n"
            " {\"school\": \"Alpha\", \"stats\": [{\"category\": \"turnovers\", \"stat\": 1}]}]}]",
            "[]", "stats line 2: the field \"rushingYards\" is missing"},
        Refusal{"StatisticNotANumberInJson", kGames,
                "[{\"id\": 1, \"teams\": [\n"
                " {\"school\": \"Alpha\", \"stats\": [{\"category\": \"turnovers\", \"stat\": 1},\n"
                "   {\"category\": \"rushingYards\", \"stat\": \"150\"},\n"
                "   {\"category\": \"netPassingYards\", \"stat\": \"2OO\"}]}]}]",
                "[]",
                "stats line 2, field \"netPassingYards\": \"2OO\" is not a number from -32767 to "
                "32767"},
        Refusal{"JsonThatCannotBeRead", "[\n{\"id\": 1,\n\"season\": 2026,,\n}]\n", kStats, "[]",
                "games line 3: not JSON that can be read (syntax error while parsing object key "
                "- unexpected ','; expected string literal)"},
        Refusal{"JsonOfAnObject", "{\"games\": []}", kStats, "[]",
                "games: the JSON is not an array of games"},
        Refusal{"StatisticsDisagreeWithTheScore", kGames,
                "game_id,school,points,rushing_yards,net_passing_yards,turnovers\n"
                "1,Alpha,21,150,200,1\n1,Bravo,17,100,180,2\n",
                "id,provider,spread\n",
                "stats line 3, field \"points\": 17, but games line 2 gives Bravo 14"},
        Refusal{"TeamInTwoConferences", kGames + "4,2026,3,2026-09-19,Delta,East,,Bravo,East,\n",
                kStats, "id,provider,spread\n",
                "games line 5, field \"home_conference\": Delta is in \"East\" here but in "
                "\"West\" on line 3: a team belongs to one conference in a season"},
        Refusal{"LineForAGameThatDoesNotExist", kGames, kStats,
                "id,provider,spread\n1,consensus,-3\n9,consensus,-3\n",
                "lines line 3, field \"id\": game 9 is not in games"},
        Refusal{"StatisticsForAGameThatDoesNotExist", kGames, kStats + "5,Alpha,3,1,1,1\n",
                "id,provider,spread\n", "stats line 6, field \"game_id\": game 5 is not in games"},
        Refusal{"StatisticsOfATeamThatDidNotPlay", kGames, kStats + "2,Alpha,3,1,1,1\n",
                "id,provider,spread\n",
                "stats line 6, field \"school\": \"Alpha\" plays neither side of game 2 (Delta at "
                "Charlie)"},
        Refusal{"StatisticsGivenTwice", kGames, kStats + "2,Delta,7,1,1,1\n",
                "id,provider,spread\n",
                "stats line 6, field \"school\": Delta's statistics of game 2 are already given "
                "on line 5"},
        Refusal{"GamesOfTwoSeasons", kGames + "4,2025,3,2025-09-20,Alpha,East,,Bravo,East,\n",
                kStats, "id,provider,spread\n",
                "games line 5, field \"season\": 2025, but line 2 is of 2026: a file holds the "
                "games of one season"},
        Refusal{"SpreadThatIsNoNumber", kGames, kStats, "id,provider,spread\n1,consensus,PK\n",
                "lines line 2, field \"spread\": \"PK\" is not a spread in points (such as -3.5)"},
        Refusal{"OnePointsWithoutTheOther",
                kGames + "4,2026,3,2026-09-19,Alpha,East,20,Bravo,East,\n", kStats,
                "id,provider,spread\n",
                "games line 5, field \"away_points\": missing, though the other team's points are "
                "given"},
        Refusal{"DateThatIsNoDate", kGames + "4,2026,3,2026-02-30,Alpha,East,,Bravo,East,\n",
                kStats, "id,provider,spread\n",
                "games line 5, field \"start_date\": \"2026-02-30\" is not a date such as "
                "2026-08-29"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.what; });

// Only regular and postseason games are kept. The spring game is dropped and counted, and the
// statistics and line given for it raise no "not in games" refusal.
TEST(PublicTables, GameWithoutStatisticsAndGamesOfOtherSeasonTypes) {
  std::vector<std::string> problems;
  const auto season = Gather(
      "id,season,week,season_type,start_date,home_team,home_conference,home_points,away_team,"
      "away_conference,away_points\n"
      "1,2026,1,regular,2026-09-05,Alpha,East,21,Bravo,East,14\n"
      "2,2026,1,spring_regular,2026-04-11,Alpha,East,3,Bravo,East,0\n"
      "3,2026,1,postseason,2026-12-19,Alpha,East,,Delta,West,\n",
      // The statistics and lines of a game of another season type are passed over with it.
      "game_id,school,rushing_yards,net_passing_yards,turnovers\n2,Alpha,1,1,1\n",
      "id,provider,spread\n2,consensus,-3\n3,consensus,-7\n", problems);
  ASSERT_TRUE(season) << ::testing::PrintToString(problems);
  // The regular game and the postseason game remain, in that order.
  ASSERT_EQ(season->games.size(), 2u);
  EXPECT_EQ(season->otherSeasonTypes, 1);
  EXPECT_TRUE(season->games[0].Played());
  // Statistics were given only for the dropped game 2, so game 1 has none.
  EXPECT_FALSE(season->games[0].home.hasStatistics);
  EXPECT_TRUE(season->games[1].postseason);
  EXPECT_FALSE(season->games[1].Played());
  // An unplayed postseason game keeps its line: -7 becomes -70 tenths.
  EXPECT_EQ(season->games[1].spreadTenths, -70);
}

// Both points are null here, which is accepted as an unplayed game.
TEST(PublicTables, ControlCharactersOfTheDataBecomeBlanks) {
  // A name with a line break in it would break a line of the sources written from it.
  std::vector<std::string> problems;
  const auto season = Gather(
      "[{\"id\": 1, \"season\": 2026, \"week\": 1, \"startDate\": \"2026-09-05\",\n"
      "  \"homeTeam\": \"Alpha\\nteam,name,conference\", \"homeConference\": \"East\\t\",\n"
      "  \"homePoints\": null, \"awayTeam\": \"\\u001b[2JBravo\", \"awayConference\": \"East\",\n"
      "  \"awayPoints\": null}]",
      "[]", "[]", problems);
  ASSERT_TRUE(season) << ::testing::PrintToString(problems);
  // The line break became a blank. The commas inside the name are kept.
  EXPECT_EQ(season->games[0].home.team, "Alpha team,name,conference");
  // A trailing tab becomes a blank that is then trimmed away.
  EXPECT_EQ(season->games[0].home.conference, "East");
  // The escape character at the start became a blank, trimmed like the tab. The printable
  // characters after it stay.
  EXPECT_EQ(season->games[0].away.team, "[2JBravo");
}

// --- whose line

struct LineCase {
  const char* what;
  std::string lines;
  std::string provider;                  // asked; empty for the default
  // Expected spreads in tenths. nullopt means the game is left without a line.
  std::optional<long> spread1, spread2;  // the lines games 1 and 2 get
  std::string note;                      // a line passed over, when any
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.what;
}

class LineChoiceTest : public ::testing::TestWithParam<LineCase> {};

// The provider string is passed as the LineChoice. Any line passed over must appear as the single
// note, and no notes at all otherwise.
TEST_P(LineChoiceTest, TakesOneProviderGameByGame) {
  std::vector<std::string> problems;
  const auto season =
      Gather(kGames, kStats, GetParam().lines, problems, LineChoice{GetParam().provider});
  ASSERT_TRUE(season) << ::testing::PrintToString(problems);
  EXPECT_EQ(season->games[0].spreadTenths, GetParam().spread1);
  EXPECT_EQ(season->games[1].spreadTenths, GetParam().spread2);
  EXPECT_EQ(season->notes, GetParam().note.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{GetParam().note});
}

// ConsensusFirst shows the choice is made game by game. Game 1 takes consensus -3 (-30) though
// Alpha Book is listed first, while game 2 has only Alpha Book's 2 (20). Without consensus, Alpha
// Book, which lines two games, beats Beta Book's one. A consensus row with an empty spread is
// skipped. A provider asked for matches in any letter case, and then a game it does not line stays
// without one. -2.75 gives -28, "+13" gives 130, and -101.5, beyond 99.5, is noted and passed
// over, not refused.
INSTANTIATE_TEST_SUITE_P(
    EachChoice, LineChoiceTest,
    ::testing::Values(
        LineCase{"ConsensusFirst",
                 "id,provider,spread\n1,Alpha Book,-4\n1,consensus,-3\n2,Alpha Book,2\n", "", -30,
                 20, ""},
        LineCase{"ThenTheProviderOfTheMostGames",
                 "id,provider,spread\n1,Beta Book,-5\n1,Alpha Book,-4\n2,Alpha Book,2\n", "", -40,
                 20, ""},
        LineCase{"AProviderWithoutASpreadIsPassed",
                 "id,provider,spread,over_under\n1,consensus,,44\n1,Alpha Book,-4,45\n", "", -40,
                 std::nullopt, ""},
        LineCase{"TheProviderAskedInAnyCase",
                 "id,provider,spread\n1,Alpha Book,-4\n1,consensus,-3\n2,consensus,1\n",
                 "alpha book", -40, std::nullopt, ""},
        LineCase{"HalfPointsAndTenthsKept",
                 "id,provider,spread\n1,consensus,-2.75\n2,consensus,+13\n", "", -28, 130, ""},
        LineCase{"TooWideForTheSeason", "id,provider,spread\n1,consensus,-101.5\n", "",
                 std::nullopt, std::nullopt,
                 "lines line 2, field \"spread\": \"-101.5\" is wider than the 99.5 a season "
                 "takes: passed over"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.what; });

// Asking for a provider that appears in no row is a refusal. The message lists the providers
// present; here "Alpha Book" comes before "consensus", though the file gives them the other way
// round.
TEST(PublicTables, AProviderThatLinesNoGameIsRefused) {
  std::vector<std::string> problems;
  EXPECT_FALSE(Gather(kGames, kStats, "id,provider,spread\n1,consensus,-3\n1,Alpha Book,-4\n",
                      problems, LineChoice{"Gamma"}));
  EXPECT_EQ(problems, std::vector<std::string>{"lines: no line comes from the provider \"Gamma\"; "
                                               "its providers are Alpha Book, consensus"});
}

// --- names, bowls and dates

TEST(PublicSeasonRules, NamesAreShortenedToFourteenCharacters) {
  // Names that fit in 14 characters stay as they are. Longer ones have words shortened (State to
  // St, Western to W, International to Intl, Tennessee to Tenn, Louisiana to La), and what is
  // still too long is cut: "Jacksonville St" is 15, so it becomes "Jacksonville S". "San José
  // State" keeps its full 14, counting é as one character. Runs of blanks collapse and ends are
  // trimmed.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Alabama", "Alabama"},
      {"Mississippi State", "Mississippi St"},
      {"Western Kentucky", "W Kentucky"},
      {"Florida International", "Florida Intl"},
      {"Middle Tennessee", "Middle Tenn"},
      {"Southern Miss", "Southern Miss"},        // fits: nothing shortened
      {"Jacksonville State", "Jacksonville S"},  // still too long: cut
      {"Hawai\u02BBi", "Hawai'i"},               // the okina is not in the code page
      {"San Jos\u00E9 State", "San Jos\u00E9 State"},
      {"Louisiana-Monroe State", "La-Monroe St"},
      {"  North   Texas ", "North Texas"},
  };
  for (const auto& [data, shortened] : cases) {
    EXPECT_EQ(ShortTeamName(data), shortened) << data;
  }
}

// The name is taken from the game's notes. Sponsors before or after and "Bowl" itself are removed,
// and "at the" picks the bowl a playoff game is held in. Notes without the word keep "CFP
// National" of "CFP National Championship". "Bowl" alone or empty notes give an empty name.
TEST(PublicSeasonRules, BowlsAreNamedFromTheNotes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Rose Bowl", "Rose"},
      {"Rose Bowl Game presented by Northwind Insurance", "Rose"},
      {"Northwind Insurance Sugar Bowl", "Sugar"},
      {"Famous Lake Potato Bowl", "Lake Potato"},
      {"CFP Semifinal at the Orange Bowl", "Orange"},
      {"Nana's Jam Bowl", "Nana's Jam"},
      {"Hall of Fame Bowl", "Hall of Fame"},
      {"Acme Hall of Fame Bowl", "Hall of Fame"},
      {"CFP National Championship", "CFP National"},
      {"Bowl", ""},
      {"", ""},
  };
  for (const auto& [notes, name] : cases) EXPECT_EQ(BowlName(notes), name) << notes;
}

// A game day maps to one Saturday. Tuesday to Friday move forward to the Saturday of that week,
// and Sunday and Monday move back to the one before.
TEST(PublicSeasonRules, EachGameDayBelongsToASaturday) {
  using chrono::August, chrono::September;
  const chrono::sys_days saturday{chrono::year{2026} / September / 5};
  const std::vector<std::pair<chrono::sys_days, const char*>> days = {
      {chrono::sys_days{chrono::year{2026} / September / 1}, "Tuesday"},
      {chrono::sys_days{chrono::year{2026} / September / 3}, "Thursday"},
      {chrono::sys_days{chrono::year{2026} / September / 4}, "Friday"},
      {saturday, "Saturday"},
      {chrono::sys_days{chrono::year{2026} / September / 6}, "Sunday (a late kick-off in UTC)"},
      {chrono::sys_days{chrono::year{2026} / September / 7}, "Monday (a holiday game)"},
  };
  for (const auto& [day, what] : days) EXPECT_EQ(SaturdayOf(day), saturday) << what;
  // Monday the 31st goes back across the month boundary to Saturday the 29th of August.
  EXPECT_EQ(SaturdayOf(chrono::sys_days{chrono::year{2026} / August / 31}),
            chrono::sys_days{chrono::year{2026} / August / 29});
}

// --- the season planned

struct Side {
  std::string team, conference;
  bool fcs = false;
};

// Builds a played game, 17 to 24 by default, with fixed statistics for both sides. The id counter
// is static, so ids keep rising across all the tests in this program. Expected messages are
// therefore built from a game's `line`, never written as a number.
PublicGame Game(int week, const Side& away, const Side& home, std::optional<int> awayPoints = 17,
                std::optional<int> homePoints = 24) {
  static int id = 0;
  PublicGame g;
  g.id = std::to_string(++id);
  g.line = id + 1;
  g.week = week;
  g.away = {away.team, away.conference, away.fcs, awayPoints, true, 100, 150, 1};
  g.home = {home.team, home.conference, home.fcs, homePoints, true, 120, 180, 2};
  return g;
}

PublicSeason Season(int year, std::vector<PublicGame> games) {
  PublicSeason s;
  s.gamesFile = "games-" + std::to_string(year);
  s.year = year;
  s.games = std::move(games);
  return s;
}

// Looks a team up by its short name. Answers nullptr when no team has it.
const SeasonTeam* TeamNamed(const SeasonPlan& plan, const std::string& name) {
  const auto found = std::ranges::find(plan.teams, name, &SeasonTeam::name);
  return found == plan.teams.end() ? nullptr : &*found;
}

TEST(PlanSeason, TheLargestConferencesThatFitAndTheirTeamsByName) {
  // Conferences of 40, 30, 12 and 5 teams: the 40 and the 30 fit, the 12 does not, and the
  // choice stops there. The 45 of the lower division are never chosen unasked.
  std::vector<PublicGame> games;
  int week = 1;
  // Each conference's games go in a week of its own. Week only orders the games here.
  for (const auto& [conference, size, fcs] :
       {std::tuple{"Big", 40, false}, std::tuple{"Lower", 45, true}, std::tuple{"Mid", 30, false},
        std::tuple{"Small", 12, false}, std::tuple{"Tiny", 5, false}}) {
    const std::string c = conference;
    // Teams are paired 1–2, 3–4, …, so an even conference plays all its teams in one week.
    for (int t = 0; t + 1 < size; t += 2) {
      games.push_back(Game(week, {c + " " + std::to_string(t + 1), c, fcs},
                           {c + " " + std::to_string(t + 2), c, fcs}));
    }
    // In an odd conference the last team was left out. It meets team 1 a week later, so every team
    // appears in some game.
    if (size % 2 == 1) {
      games.push_back(Game(week + 1, {c + " 1", c, fcs}, {c + " " + std::to_string(size), c, fcs}));
    }
    ++week;
  }
  std::vector<std::string> problems;
  // The prior season is empty and nothing is chosen, so the default choice of conferences is
  // checked.
  const auto plan = PlanSeason(Season(2026, games), Season(2025, {}), {}, problems);
  ASSERT_TRUE(plan) << ::testing::PrintToString(problems);
  EXPECT_EQ(plan->conferences, (std::vector<std::string>{"Big", "Mid"}));
  // By name as a reader looks one up: "Big 10" after "Big 1" and before "Big 2".
  EXPECT_EQ(plan->teams[0].name, "Big 1");
  // Plain string order puts "Big 10" between "Big 1" and "Big 2".
  EXPECT_EQ(plan->teams[1].name, "Big 10");
  EXPECT_EQ(plan->teams[40].name, "Mid 1");
  EXPECT_EQ(plan->teams[40].conference, 2);
  EXPECT_EQ(plan->teams[69].number, 70);
  EXPECT_EQ(plan->teams.size(), 70u);  // the Small and Tiny teams meet no database team
  // Games between two teams outside the chosen conferences: 23 for Lower (22 pairs plus the odd
  // one), and 9 for Small (6) and Tiny (2 plus the odd one).
  EXPECT_EQ(plan->current.betweenOutsideTeams, 23 + 9);
}

// Conferences asked for match in any case and take the data's spelling. Their order, not the size
// order, gives the team numbers; within a conference teams go by name.
TEST(PlanSeason, ConferencesAskedAreNumberedInTheirOrder) {
  std::vector<std::string> problems;
  SeasonChoices choices;
  choices.conferences = {"west", "East"};
  const auto plan = PlanSeason(Season(2026, {Game(1, {"Bravo", "East"}, {"Alpha", "East"}),
                                             Game(1, {"Delta", "West"}, {"Charlie", "West"})}),
                               Season(2025, {}), choices, problems);
  ASSERT_TRUE(plan) << ::testing::PrintToString(problems);
  EXPECT_EQ(plan->conferences, (std::vector<std::string>{"West", "East"}));
  std::vector<std::string> names;
  for (const SeasonTeam& t : plan->teams) names.push_back(std::to_string(t.number) + " " + t.name);
  EXPECT_EQ(names, (std::vector<std::string>{"1 Charlie", "2 Delta", "3 Alpha", "4 Bravo"}));
}

// Ten database teams in one conference meeting 80 opponents outside: in weeks 1 and 2 team t
// meets opponent t, in weeks 3-9 seven opponents of its own once each; and in a bowl Team 110
// meets opponent 180 again, which ranks it no higher.
PublicSeason ManyOpponents(int fcsFrom) {
  std::vector<PublicGame> games;
  int outside = 10;
  for (int t = 1; t <= 10; ++t) {
    const Side team{"Team " + std::to_string(100 + t), "Home"};
    for (int week = 1; week <= 9; ++week) {
      // `outside` runs from 11 to 80, seven new opponents for each of the ten teams.
      const int o = week <= 2 ? t : ++outside;
      games.push_back(Game(week, {"Opponent " + std::to_string(100 + o), "", o >= fcsFrom}, team));
    }
  }
  games.push_back(Game(1, {"Opponent 180", "", 80 >= fcsFrom}, {"Team 110", "Home"}));
  games.back().postseason = true;
  // Two opponents outside, both with numbers of their own, meet: not a game of the database.
  games.push_back(Game(10, {"Opponent 101", ""}, {"Opponent 102", ""}));
  return Season(2026, games);
}

TEST(PlanSeason, TheOpponentsMetMostGetNumbersAndTheRestShare) {
  struct Case {
    const char* what;
    int fcsFrom;                         // opponents from this one on are of the lower division
    std::vector<std::string> lastNames;  // teams 135, 136 and 137
    int gamesOf137;
    int bowlVisitor;  // opponent 180, in the bowl
  };
  // With fcsFrom 1000 all opponents are upper division. Opponents 111 to 156 get numbers, and the
  // 24 from 157 to 180 share "Other" as 137. With 50, those same 24 are all lower division and
  // share "FCS Opponent" as 137. With 70, 111 to 155 get numbers; 156 to 169 (14) share "Other" as
  // 137, and 170 to 180 share "FCS Opponent" as 136, the bowl's visitor included.
  for (const Case& c :
       {Case{"the rest of the upper division",
             1000,
             {"Opponent 155", "Opponent 156", "Other"},
             24,
             137},
        Case{"the rest of the lower division",
             50,
             {"Opponent 155", "Opponent 156", "FCS Opponent"},
             24,
             137},
        Case{"the rest of both", 70, {"Opponent 155", "FCS Opponent", "Other"}, 14, 136}}) {
    std::vector<std::string> problems;
    const auto plan = PlanSeason(ManyOpponents(c.fcsFrom), Season(2025, {}), {}, problems);
    ASSERT_TRUE(plan) << c.what << ::testing::PrintToString(problems);
    // The 10 database teams plus outside teams numbered 81 to 137, which makes 67.
    ASSERT_EQ(plan->teams.size(), 67u) << c.what;
    // Those met twice come first, by name.
    EXPECT_EQ(plan->teams[10].number, 81) << c.what;
    EXPECT_EQ(plan->teams[10].name, "Opponent 101") << c.what;
    EXPECT_EQ(plan->teams[10].meetings, 2) << c.what;
    EXPECT_EQ(plan->teams[20].name, "Opponent 111") << c.what;
    std::vector<std::string> last;
    for (std::size_t i = 64; i < 67; ++i) last.push_back(plan->teams[i].name);
    EXPECT_EQ(last, c.lastNames) << c.what;
    EXPECT_EQ(plan->teams.back().number, 137) << c.what;
    // The games against the teams without a number of their own are kept, against the one they
    // share (the bowl against opponent 180 too).
    int games = 0;
    // Counts the regular games whose visitor is the shared number 137.
    for (const SeasonGame& g : plan->current.games) games += g.record.visitor == 137;
    EXPECT_EQ(games, c.gamesOf137) << c.what;
    EXPECT_EQ(plan->bowls[1].visitor, c.bowlVisitor) << c.what;
    // Only the 90 regular games of the ten database teams. The bowl goes to the bowls and the
    // outsiders' game to betweenOutsideTeams.
    EXPECT_EQ(plan->current.games.size(), 90u) << c.what;
    EXPECT_EQ(plan->current.betweenOutsideTeams, 1) << c.what;
  }
}

// A season with a week 0 moves every week up by one, and firstWeek records the 0. A season
// starting at week 1 keeps its numbers. Each week is dated by the Saturday its games map to:
// Thursday the 3rd and Monday the 7th both give the 5th. The game played a week late does not
// change that.
TEST(PlanSeason, WeeksFromZeroMoveUpAndAreDatedOnTheirSaturday) {
  auto dated = [](PublicGame g, chrono::sys_days day) {
    g.startDay = day;
    return g;
  };
  const chrono::sys_days aug29{chrono::year{2026} / chrono::August / 29};
  const chrono::sys_days sep5{chrono::year{2026} / chrono::September / 5};
  std::vector<std::string> problems;
  const auto plan = PlanSeason(
      Season(2026, {dated(Game(0, {"Bravo", "East"}, {"Alpha", "East"}), aug29),
                    dated(Game(1, {"Alpha", "East"}, {"Bravo", "East"}), sep5 - chrono::days{2}),
                    dated(Game(1, {"Delta", "East"}, {"Charlie", "East"}), sep5 + chrono::days{2}),
                    // A game played a week late (rescheduled) does not move its week's date.
                    dated(Game(1, {"Echo", "East"}, {"Foxtrot", "East"}), sep5 + chrono::days{7})}),
      Season(2025,
             {dated(Game(1, {"Bravo", "East"}, {"Alpha", "East"}), aug29 - chrono::days{364})}),
      {}, problems);
  ASSERT_TRUE(plan) << ::testing::PrintToString(problems);
  EXPECT_EQ(plan->current.firstWeek, 0);
  EXPECT_EQ(plan->current.games[0].record.week, 1);
  EXPECT_EQ(plan->current.games[1].record.week, 2);
  EXPECT_EQ(plan->current.weekDates[1], aug29);
  EXPECT_EQ(plan->current.weekDates[2], sep5);
  EXPECT_EQ(plan->prior.firstWeek, 1);
  EXPECT_EQ(plan->prior.games[0].record.week, 1);
  EXPECT_EQ(plan->prior.weekDates[1], aug29 - chrono::days{364});
}

// Weeks 0 to 15 become 1 to 16, one more than the 15 a season holds. The last game is refused.
TEST(PlanSeason, RefusesWhatTheSeasonCannotHold) {
  std::vector<PublicGame> sixteenWeeks;
  for (int week = 0; week <= 15; ++week) {
    sixteenWeeks.push_back(Game(week, {"Bravo", "East"}, {"Alpha", "East"}));
  }
  std::vector<std::string> problems;
  EXPECT_FALSE(PlanSeason(Season(2026, sixteenWeeks), Season(2025, {}), {}, problems));
  EXPECT_EQ(problems, std::vector<std::string>{
                          "games-2026 line " + std::to_string(sixteenWeeks.back().line) +
                          ", field \"week\": \"15\" is the regular season's week 16 (its weeks "
                          "start at 0); a season holds 15"});

  problems.clear();
  // A team in two games of one week is refused at the second game. Its message names the first
  // game's line, which is the next id after the sixteen above.
  EXPECT_FALSE(PlanSeason(Season(2026, {Game(2, {"Bravo", "East"}, {"Alpha", "East"}),
                                        Game(2, {"Alpha", "East"}, {"Charlie", "East"})}),
                          Season(2025, {}), {}, problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(problems[0].ends_with(", field \"week\": Alpha already plays in week 2 (line " +
                                    std::to_string(sixteenWeeks.back().line + 1) + ")"))
      << problems[0];

  problems.clear();
  // The prior season must be exactly one year before the current one.
  EXPECT_FALSE(PlanSeason(Season(2026, {}), Season(2024, {}), {}, problems));
  EXPECT_EQ(problems, std::vector<std::string>{"games-2024: the games of 2024, but the season "
                                               "before games-2026's 2026 is 2025"});
}

TEST(PlanSeason, BowlsBetweenDatabaseTeamsFirstThenByDateOneEachTeam) {
  // Marks a game as an unplayed December postseason game with the given notes.
  auto bowl = [](PublicGame g, int day, std::string notes) {
    g.postseason = true;
    g.startDay = chrono::sys_days{chrono::year{2026} / chrono::December / day};
    g.notes = std::move(notes);
    g.home.points.reset();
    g.away.points.reset();
    return g;
  };
  const Side a{"Alpha", "East"}, b{"Bravo", "East"}, c{"Charlie", "East"}, d{"Delta", "East"};
  const Side out{"Outsider", ""};
  std::vector<PublicGame> games = {Game(1, b, a), Game(1, d, c)};
  // Alpha in three bowls, Charlie in two: Dec 17 against the outsider, Dec 20 Delta at Alpha, Dec
  // 27 Charlie at Bravo, Dec 31 Charlie at Alpha.
  games.push_back(bowl(Game(1, out, a), 17, "Early Bowl"));
  games.push_back(bowl(Game(1, c, b), 27, "Rose Bowl"));
  games.push_back(bowl(Game(1, d, a), 20, ""));
  games.push_back(bowl(Game(2, c, a), 31, "CFP Semifinal at the Sugar Bowl"));
  games.back().spreadTenths = -65;
  std::vector<std::string> problems;
  // Bowls between database teams come first, by date: Dec 20 takes bowl 1 and Dec 27 bowl 2. Dec
  // 31 is dropped because Charlie already plays, and the Early Bowl is dropped because Alpha
  // already plays.
  const auto plan = PlanSeason(Season(2026, games), Season(2025, {}), {}, problems);
  ASSERT_TRUE(plan) << ::testing::PrintToString(problems);
  // Alpha, Bravo, Charlie and Delta are 1-4, the outsider 81.
  EXPECT_EQ(plan->postseasonGames, 4);
  const auto& bowls = plan->bowls;
  // Empty notes give the numbered name "Bowl 1".
  EXPECT_EQ(std::tuple(bowls[1].name, bowls[1].visitor, bowls[1].home), std::tuple("Bowl 1", 4, 1));
  EXPECT_EQ(std::tuple(bowls[2].name, bowls[2].visitor, bowls[2].home), std::tuple("Rose", 3, 2));
  // The Rose game was given no spread. The -6.5 set above belonged to the dropped Sugar game.
  EXPECT_EQ(bowls[2].spreadTenths, kNoLine);
  // Bowls not filled keep the numbered name and visitor 0.
  for (int b = 3; b <= kBowls; ++b) {
    EXPECT_EQ(bowls[static_cast<std::size_t>(b)].name, "Bowl " + std::to_string(b));
    EXPECT_EQ(bowls[static_cast<std::size_t>(b)].visitor, 0);
  }
  EXPECT_EQ(plan->notes,
            (std::vector<std::string>{
                "games-2026 line " + std::to_string(games[5].line) +
                    ": Charlie at Alpha (CFP Semifinal at the Sugar Bowl) is left out of the "
                    "bowls: Charlie already plays in bowl 2, Rose",
                "games-2026 line " + std::to_string(games[2].line) +
                    ": Outsider at Alpha (Early Bowl) is left out of the bowls: Alpha already "
                    "plays in bowl 1, Bowl 1"}));
}

// choices.names pairs a data name with its short name and the line of names.csv it came from. A
// given name is used as it stands. A name for a team without a number is only noted.
TEST(PlanSeason, NamesGivenAndNamesToldApart) {
  SeasonChoices choices;
  choices.namesFile = "names.csv";
  choices.names = {{"Northern Lakeshore State", {"Lakeshore", 2}}, {"Nowhere", {"Nope", 3}}};
  std::vector<std::string> problems;
  const auto plan = PlanSeason(
      Season(2026, {Game(1, {"Northern Lakeshore State", "East"}, {"Jacksonville State", "East"}),
                    Game(1, {"Jacksonville Southern", "East"}, {"Alpha", "East"})}),
      Season(2025, {}), choices, problems);
  ASSERT_TRUE(plan) << ::testing::PrintToString(problems);
  EXPECT_NE(TeamNamed(*plan, "Lakeshore"), nullptr);
  // Both Jacksonville teams shorten to "Jacksonville S". Southern keeps it and State is told apart
  // as "Jacksonville 2".
  EXPECT_EQ(TeamNamed(*plan, "Jacksonville S")->dataName, "Jacksonville Southern");
  EXPECT_EQ(TeamNamed(*plan, "Jacksonville 2")->dataName, "Jacksonville State");
  EXPECT_EQ(plan->notes, std::vector<std::string>{"names.csv line 3: \"Nowhere\" is no team with "
                                                  "a number: its name is not used"});

  choices.names = {{"Alpha", {"Lakeshore", 2}}, {"Northern Lakeshore State", {"lakeshore", 3}}};
  problems.clear();
  EXPECT_FALSE(
      PlanSeason(Season(2026, {Game(1, {"Northern Lakeshore State", "East"}, {"Alpha", "East"})}),
                 Season(2025, {}), choices, problems));
  EXPECT_EQ(problems, std::vector<std::string>{"names.csv line 3, field \"short\": \"lakeshore\" "
                                               "is already the name of Alpha"});
}

}  // namespace
}  // namespace gw
