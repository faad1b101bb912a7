// The data tool on seasons other than the demo's: sources of any year, seasons whose last team
// numbers are left unused, and `season`, which makes such sources from the public data exports.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "season/season_file.h"
#include "season/team_files.h"
#include "season_builder.h"
#include "storage/text_io.h"
#include "test_support.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

// The tool's run, standard output and standard error together.
CommandRun RunTool(const std::string& args) {
  // Appends 2>&1 so the shell merges standard error into the captured output, where the status and
  // problem lines are checked.
  return RunCommand(std::string(GRIDWISE_BINARY_DIR) + "/gridwise-data " + args + " 2>&1");
}

// The lines that report problems, not the tool's closing "gridwise-data: nothing written".
std::vector<std::string> Problems(const CommandRun& run) {
  // Drops every line that starts with the tool's own prefix, so the parameterized cases can
  // compare what remains against exactly one expected message.
  std::vector<std::string> lines;
  for (const std::string& line : run.Lines()) {
    if (!line.starts_with("gridwise-data:")) lines.push_back(line);
  }
  return lines;
}

// Reads the file as bytes and copies them unchanged into a string, so text comparisons see exactly
// what was written.
std::string ReadFile(const fs::path& file) {
  const std::vector<std::uint8_t> bytes = ReadBytesOf(file);
  return std::string(bytes.begin(), bytes.end());
}

// Switches the working directory for body, because SeasonFile::Open and the team readers take no
// directory. An ASSERT failing inside body only returns from the lambda, so the switch back still
// runs.
void InDirectory(const fs::path& dir, const std::function<void()>& body) {
  const fs::path back = fs::current_path();
  fs::current_path(dir);
  body();
  fs::current_path(back);
}

// --- sources of another season, built

const std::string kGameHeader =
    "week,visitor,home,visitor_points,visitor_rush,visitor_pass,visitor_giveaways,"
    "home_points,home_rush,home_pass,home_giveaways,spread,block,total\n";

// Builds one section per listed topic number, each with two hidden lines and one shown line, in
// the help-text layout these sources feed to the build.
std::string SmallHelp() {
  std::string help;
  for (int topic : {10,  20,  30,  33,  37,  40,  50,  60,  80,  90,  100, 105, 106,
                    107, 108, 109, 110, 120, 130, 150, 160, 170, 190, 200, 210, 220,
                    223, 225, 227, 228, 230, 240, 245, 250, 255, 260, 265}) {
    help += "#topic " + std::to_string(topic) + "\nhidden\nhidden\nShown\n";
  }
  return help;
}

// Three database teams of 2026 (4-80 left unused) and one opponent outside, who meets two of
// them in week 2 (it stands for several teams); the games carry their totals lines.
void WriteSourcesOf2026(const fs::path& dir) {
  fs::create_directories(dir);
  // Teams 1-3 carry conferences 1 and 2. Team 81 has an empty conference, which marks it as the
  // opponent outside the database.
  WriteString(dir / "teams.csv",
              "team,name,conference\n1,Alpha,1\n2,Bravo,1\n3,Charlie,2\n"
              "81,Other,\n");
  // Week 1 carries full statistics with a -3.5 spread and a 44.5 total. Team 81 visits team 1 with
  // a score in week 2 and also meets team 2 unplayed with no line (NL). Week 3 is unplayed with a
  // 2.5 spread.
  WriteString(dir / "games2026.csv", kGameHeader +
                                         "1,1,2,10,100,150,2,21,120,200,1,-3.5,,44.5\n"
                                         "2,81,1,7,60,90,3,35,200,220,0,-21,,51\n"
                                         "2,81,2,,,,,,,,,NL,,\n"
                                         "3,3,1,,,,,,,,,2.5,,\n");
  // One game between teams 2 and 3 makes games2025.csv the prior season to 2026.
  WriteString(dir / "games2025.csv", kGameHeader + "1,2,3,7,80,90,1,14,100,120,0,0,,\n");
  // Three dated weeks for 2026 and one for 2025. The build stores each date as two-digit year,
  // month and day, so 2026-08-29 becomes 260829.
  WriteString(dir / "weeks.csv",
              "season,week,date\n2026,1,2026-08-29\n2026,2,2026-09-05\n"
              "2026,3,2026-09-12\n2025,1,2025-08-30\n");
  WriteString(dir / "homefield.csv", "team,points\n");
  // All 18 bowls are named but have no teams and no line.
  std::string bowls = "bowl,name,visitor,home,spread\n";
  for (int b = 1; b <= 18; ++b)
    bowls += std::to_string(b) + ",Bowl " + std::to_string(b) + ",,,NL\n";
  WriteString(dir / "bowls.csv", bowls);
  WriteString(dir / "help.txt", SmallHelp());
  WriteString(dir / "opening.txt", "Welcome\n");
  // A legend line and then 25 rows of 80 characters, every one using the symbol the legend
  // defines.
  std::string colors = ". = 07\n";
  for (int r = 0; r < 25; ++r) colors += std::string(80, '.') + "\n";
  WriteString(dir / "opening-colors.txt", colors);
}

TEST(SeasonOfAnotherYear, BuildsFromItsGamesFilesAndChecksSound) {
  TempDir dir;
  WriteSourcesOf2026("src");
  // The build must succeed before check and the file reads below can mean anything; check then has
  // to pass on the result as well.
  const CommandRun build = RunTool("build src data");
  ASSERT_EQ(build.status, 0) << build.output;
  const CommandRun check = RunTool("check data");
  EXPECT_EQ(check.status, 0) << check.output;

  InDirectory("data", [] {
    const auto current = SeasonFile::Open(Season::kCurrent);
    const auto prior = SeasonFile::Open(Season::kPrior);
    ASSERT_TRUE(current && prior);
    EXPECT_EQ(current->ReadWeekDates()[1], 260829);
    EXPECT_EQ(current->ReadWeekDates()[3], 260912);
    EXPECT_EQ(prior->ReadWeekDates()[1], 250830);
    // The opponent outside is in both teams' week-2 games.
    EXPECT_EQ(current->ReadGame(1, 2).visitor, 81);
    EXPECT_EQ(current->ReadGame(2, 2).visitor, 81);
    // 35 is the home points of the row where 81 visits team 1.
    EXPECT_EQ(current->ReadGame(1, 2).homePoints, 35);
    EXPECT_EQ(prior->GameCount(2), 1);
    // Numbers 4-80 have neither a name nor a conference, nor any game.
    const TeamNames names = ReadTeamNames();
    EXPECT_EQ(TrimmedName(names.Name(3)), "Charlie");
    EXPECT_EQ(TrimmedName(names.Name(4)), "");
    EXPECT_EQ(ReadConferences()[4], 0);
    EXPECT_EQ(current->GameCount(4), 0);
  });
}

// Export names its games files after the seasons the data holds, 2026 and 2025, not after a fixed
// year. Rebuilding from the export must reproduce every data file byte for byte.
TEST(SeasonOfAnotherYear, ExportsAsTheSourcesOfItsYearAndBuildsBackTheSame) {
  TempDir dir;
  WriteSourcesOf2026("src");
  ASSERT_EQ(RunTool("build src data").status, 0);
  const CommandRun exported = RunTool("export data again");
  ASSERT_EQ(exported.status, 0) << exported.output;
  EXPECT_TRUE(fs::exists("again/games2026.csv"));
  EXPECT_TRUE(fs::exists("again/games2025.csv"));
  EXPECT_FALSE(fs::exists("again/games1994.csv"));
  // The exported weeks.csv lists the current season's weeks first, with the prior season's week
  // right after the last 2026 week.
  EXPECT_NE(ReadFile("again/weeks.csv").find("\n2026,3,2026-09-12\n2025,1,2025-08-30\n"),
            std::string::npos)
      << ReadFile("again/weeks.csv");
  ASSERT_EQ(RunTool("build again rebuilt").status, 0);
  for (const char* name : {"SCHED94C.DAT", "GRD1993.DAT", "TEAMS.DAT", "BOWLS94.DAT", "GRD.TXT",
                           "GRD.IDX", "GRD-OPN.DAT"}) {
    EXPECT_EQ(ReadBytesOf(fs::path("rebuilt") / name), ReadBytesOf(fs::path("data") / name))
        << name;
  }
}

// One faulty source file. what names the case, file is overwritten with text, and message is the
// single problem line the build must report.
struct SourceFault {
  const char* what;
  const char* file;
  std::string text;  // the file's whole text
  std::string message;
};

// Lets GoogleTest print a case by its name instead of by its raw bytes.
void PrintTo(const SourceFault& fault, std::ostream* os) {
  *os << fault.what;
}

class SourcesOfAnotherYearTest : public ::testing::TestWithParam<SourceFault> {};

// Status 1 marks refused input, and the output directory must not be created at all.
TEST_P(SourcesOfAnotherYearTest, AreRefusedWithOneMessage) {
  TempDir dir;
  WriteSourcesOf2026("src");
  WriteString(fs::path("src") / GetParam().file, GetParam().text);
  const CommandRun run = RunTool("build src data");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Problems(run), std::vector<std::string>{GetParam().message}) << run.output;
  EXPECT_FALSE(fs::exists("data"));
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, SourcesOfAnotherYearTest,
    ::testing::Values(
        SourceFault{"GamesOfAThirdSeason", "games2024.csv", kGameHeader,
                    "games2024.csv: the sources hold the games of 2026 and of the season before, "
                    "2025; this file is of neither"},
        SourceFault{"WeekDatedInAnotherYear", "weeks.csv", "season,week,date\n1994,1,1994-09-03\n",
                    "weeks.csv line 2, field \"season\": \"1994\" is not a whole number from 2025 "
                    "to 2026"},
        SourceFault{"TotalInTheWrongPlace", "games2025.csv", "week,visitor,home,total\n1,2,3,40\n",
                    "games2025.csv line 1: the header must read "
                    "week,visitor,home,visitor_points,visitor_rush,visitor_pass,visitor_giveaways,"
                    "home_points,home_rush,home_pass,home_giveaways,spread,block[,total]"},
        SourceFault{"DatabaseTeamTwiceInAWeek", "games2025.csv",
                    kGameHeader + "1,2,3,,,,,,,,,NL,,\n1,81,2,,,,,,,,,NL,,\n",
                    "games2025.csv line 3, field \"week\": team 2 (Bravo) already plays in week 1 "
                    "(line 2)"}),
    [](const ::testing::TestParamInfo<SourceFault>& info) { return info.param.what; });

// --- check, on seasons that leave numbers unused

struct CheckCase {
  const char* what;
  // change edits the base season before it is written. problems is the exact output check must
  // print, and it is empty when check must pass.
  std::function<void(SeasonBuilder&)> change;
  std::vector<std::string> problems;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.what;
}

class UnusedNumbersCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(UnusedNumbersCheckTest, ReportsOnlyWhatAListWouldShowWrong) {
  TempDir dir;
  SeasonBuilder season;
  // Teams 1-3 play; 4-80 and 82-137 are left without a name (and 4-80 without a conference).
  for (int t = 4; t <= 137; ++t) {
    // 81 keeps its name as the opponent outside. An empty name marks a number as unused.
    if (t != 81) season.teams.names[static_cast<std::size_t>(t)] = "";
  }
  for (int t = 4; t <= 80; ++t) season.teams.conferences[static_cast<std::size_t>(t)] = 0;
  // Team 81 stays named, so its game against team 3 gives check nothing to report.
  season.current.AddGame(ScheduledGame(1, 1, 2));
  season.current.AddGame(ScheduledGame(2, 81, 3));
  GetParam().change(season);
  season.WriteAll();
  const CommandRun run = RunTool("check .");
  // Only failing cases pin the output; a passing case needs status 0 alone.
  EXPECT_EQ(run.status, GetParam().problems.empty() ? 0 : 1) << run.output;
  if (!GetParam().problems.empty()) {
    EXPECT_EQ(run.Lines(), GetParam().problems);
  }
}

// A passing base case. A name given to 4 without a conference is reported. A game against 90,
// which has no name, is reported from team 2's side as its game 2, because team 2's week-1 game
// comes first.
INSTANTIATE_TEST_SUITE_P(
    EachKind, UnusedNumbersCheckTest,
    ::testing::Values(CheckCase{"UnusedNumbersAreSound", [](SeasonBuilder&) {}, {}},
                      CheckCase{"NamedTeamWithoutConference",
                                [](SeasonBuilder& s) { s.teams.names[4] = "Delta"; },
                                {"TEAMS.DAT: team 4's conference 0 is not 1-10"}},
                      CheckCase{
                          "GameOfANumberWithoutName",
                          [](SeasonBuilder& s) { s.current.AddGame(ScheduledGame(3, 90, 2)); },
                          {"SCHED94C.DAT: team 2, game 2 (week 3, 90 at 2): team 90 has no name in "
                           "TEAMS.DAT"}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.what; });

// --- season: a season from the public data exports

const fs::path kDemoSources = fs::path(GRIDWISE_SOURCE_DIR) / "data" / "demo";
// The sample season made from public-shaped exports, used by the last test.
const fs::path kSample = fs::path(GRIDWISE_SOURCE_DIR) / "data" / "sample-public";
// Ten conference names in the order passed to --conferences when the demo season is made again
// from exports.
const std::string kDemoConferences =
    "Atlantic Coast,Big East,Big Eight,Big Ten,Independents,Pacific Ten,SouthEastern East,"
    "SouthEastern West,SouthWest,Western Athletic";

// Trims the padded name and converts it from code page 437 to UTF-8, so names compare as ordinary
// strings. An unused number gives an empty string.
std::string Name(const TeamNames& names, int team) {
  return Cp437ToUtf8Text(TrimmedName(names.Name(team)));
}

// What a built season holds, its teams by name, so that two seasons whose numbers differ can
// be compared: each game once (the copy with statistics where the two differ), the week dates,
// the database teams' conferences and the bowls whose teams are known.
struct SeasonView {
  using Key = std::tuple<int, std::string, std::string>;  // week, visitor, home
  // The figures of one game, compared whole with operator==.
  struct Figures {
    std::array<int, 8> figures{};  // visitor's points, rush, pass, giveaways; then the home team's
    int spread = 0;
    bool operator==(const Figures&) const = default;
  };
  // Index 0 is the current season and 1 the prior. Games are keyed by week and team names, so
  // seasons whose team numbers differ still compare equal.
  std::array<std::map<Key, Figures>, 2> games;  // current, prior
  // Each season's week dates as ReadWeekDates returns them, indexed by week.
  std::array<std::array<std::int32_t, 16>, 2> dates{};
  // Conference name of each named database team, keyed by team name.
  std::map<std::string, std::string> conferenceOf;
  struct Bowl {
    std::string name, visitor, home;
    int spread = 0;
    bool operator==(const Bowl&) const = default;
  };
  // Only bowls with a visitor, in bowl order.
  std::vector<Bowl> bowls;
  // Counts games whose second copy's figures differ from the first one read.
  int copiesThatDiffer = 0;
};

// Prints figures in field order so a failed comparison shows which figure differs.
void PrintTo(const SeasonView::Figures& f, std::ostream* os) {
  for (int v : f.figures) *os << v << " ";
  *os << "spread " << f.spread;
}

void PrintTo(const SeasonView::Bowl& b, std::ostream* os) {
  *os << b.name << ": " << b.visitor << " at " << b.home << " " << b.spread;
}

// Reads a built season from dir: the conference of every named database team, each game once per
// season, the week dates, and the bowls that have a visitor.
SeasonView ReadSeasonView(const fs::path& dir) {
  SeasonView view;
  InDirectory(dir, [&view] {
    const TeamNames names = ReadTeamNames();
    const auto conferences = ReadConferences();
    for (int t = 1; t <= kDatabaseTeams; ++t) {
      if (!Name(names, t).empty()) {
        view.conferenceOf[Name(names, t)] =
            kConferenceNames[static_cast<std::size_t>(conferences[static_cast<std::size_t>(t)])];
      }
    }
    for (const Season season : {Season::kCurrent, Season::kPrior}) {
      const auto file = SeasonFile::Open(season);
      // An ASSERT here returns only from the lambda. ReadSeasonView then returns a partial view,
      // and the test is already marked failed.
      ASSERT_TRUE(file);
      const std::size_t s = season == Season::kCurrent ? 0 : 1;
      view.dates[s] = file->ReadWeekDates();
      for (int t = 1; t <= kDatabaseTeams; ++t) {
        // Only blocks of database teams are read. A game between two of them is seen twice, and
        // the second copy hits the key the first one inserted.
        for (int n = 1; n <= file->GameCount(t); ++n) {
          const GameRecord g = file->ReadGame(t, n);
          const SeasonView::Key key{g.week, Name(names, g.visitor), Name(names, g.home)};
          const SeasonView::Figures figures{
              {g.visitorPoints, g.visitorRushYards, g.visitorPassYards, g.visitorGiveaways,
               g.homePoints, g.homeRushYards, g.homePassYards, g.homeGiveaways},
              g.spreadTenths};
          // When the second copy differs, the count rises, and a copy with data replaces the
          // first. The demo's week-10 game entered for one team only is counted once, and its
          // statistics are kept whichever copy comes first.
          const auto [at, inserted] = view.games[s].emplace(key, figures);
          if (!inserted && at->second != figures) {
            ++view.copiesThatDiffer;
            if (DataPresent(g)) at->second = figures;
          }
        }
      }
    }
    const auto bowlNames = BowlFile::ReadBowlNames();
    for (int b = 1; b <= kBowls; ++b) {
      const GameRecord g = BowlFile::ReadBowlGame(b);
      // A bowl without a visitor has no known teams and stays out of the view.
      if (g.visitor == 0) continue;
      view.bowls.push_back({Cp437ToUtf8Text(TrimmedName(bowlNames[static_cast<std::size_t>(b)])),
                            Name(names, g.visitor), Name(names, g.home), g.spreadTenths});
    }
  });
  return view;
}

// The demo season written out in the public shapes.
enum class Style { kSnakeCsv, kCamelCsv, kJson };

// The shape of each of the three exports, chosen independently, so one case can mix CSV games with
// JSON statistics or lines.
struct PublicShapes {
  const char* what;
  Style games, stats, lines;
  int firstWeek;         // the data's number of week 1
  const char* provider;  // the provider asked for; the demo's spreads are its lines
};

void PrintTo(const PublicShapes& shapes, std::ostream* os) {
  *os << shapes.what;
}

// Quotes text as a JSON string, escaping only double quotes and backslashes.
std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

struct ExportedGame {
  int id = 0, year = 0, week = 0;
  std::string date, away, home, notes;
  bool postseason = false, played = false;
  SeasonView::Figures figures;
};

// Snake style returns the name unchanged. Any other style drops each underscore and uppercases the
// character after it, so home_conference becomes homeConference.
std::string Field(Style style, const std::string& snake) {
  if (style == Style::kSnakeCsv) return snake;
  std::string camel;
  for (std::size_t i = 0; i < snake.size(); ++i) {
    camel += snake[i] == '_' ? static_cast<char>(std::toupper(snake[++i])) : snake[i];
  }
  return camel;
}

// Joins fields with commas and adds no quoting; callers pass text fields through CsvField.
std::string Row(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
  return line + "\n";
}

// One object of JSON from name and value texts (values already as JSON), one member a line.
std::string Object(const std::vector<std::pair<std::string, std::string>>& members,
                   const std::string& indent) {
  // Each member after the first starts a new line, indented one space beyond indent so that it
  // lines up under the first member after the brace.
  std::string out = indent + "{";
  for (std::size_t i = 0; i < members.size(); ++i) {
    out += (i ? ",\n" + indent + " " : "") + JsonText(members[i].first) + ": " + members[i].second;
  }
  return out + "}";
}

struct ExportedSeason {
  std::string games, stats, lines;
};

// Renders one season's games, team statistics and betting lines, each as CSV or JSON as shapes
// asks. CSV rows are appended as each game is visited. JSON items are collected in vectors and
// wrapped into arrays once all games are done.
ExportedSeason WritePublicShapes(const std::vector<ExportedGame>& games,
                                 const std::map<std::string, std::string>& conferenceOf,
                                 const PublicShapes& shapes, const std::string& otherProvider) {
  // Teams outside the database have no conference. JSON writes that as null and CSV as an empty
  // field.
  auto conference = [&](const std::string& team) {
    const auto found = conferenceOf.find(team);
    return found == conferenceOf.end() ? std::string() : found->second;
  };
  ExportedSeason out;
  // Game columns in snake case. The camel-case header is derived from them by Field.
  const std::vector<std::string> gameFields = {"id",
                                               "season",
                                               "week",
                                               "season_type",
                                               "start_date",
                                               "home_team",
                                               "home_conference",
                                               "home_points",
                                               "away_team",
                                               "away_conference",
                                               "away_points",
                                               "notes"};
  std::vector<std::string> jsonGames, jsonStats, jsonLines;
  if (shapes.games != Style::kJson) {
    std::vector<std::string> header;
    for (const auto& f : gameFields) header.push_back(Field(shapes.games, f));
    out.games = Row(header);
  }
  if (shapes.stats != Style::kJson) {
    // The statistics and lines headers are always snake case; only the games file takes camel
    // case.
    out.stats =
        "game_id,school,conference,home_away,opponent,points,total_yards,rushing_yards,"
        "net_passing_yards,turnovers\n";
  }
  if (shapes.lines != Style::kJson) {
    out.lines =
        "id,season,week,home_team,away_team,provider,spread,spread_open,over_under,"
        "over_under_open\n";
  }
  for (const ExportedGame& g : games) {
    const auto& f = g.figures.figures;
    const std::string id = std::to_string(g.id);
    const std::string week = std::to_string(g.week);
    const std::string year = std::to_string(g.year);
    const std::string type = g.postseason ? "postseason" : "regular";
    // An unplayed game leaves its points blank, empty in CSV and null in JSON, so the tool sees it
    // as not yet played.
    const std::string homePoints = g.played ? std::to_string(f[4]) : "";
    const std::string awayPoints = g.played ? std::to_string(f[0]) : "";
    if (shapes.games == Style::kJson) {
      // The JSON game puts all of a team's points in the last of four line scores, so they add up
      // to the final score.
      jsonGames.push_back(Object(
          {{"id", id},
           {"season", year},
           {"week", week},
           {"seasonType", JsonText(type)},
           {"startDate", JsonText(g.date)},
           {"neutralSite", "false"},
           {"homeTeam", JsonText(g.home)},
           {"homeConference", conference(g.home).empty() ? "null" : JsonText(conference(g.home))},
           {"homePoints", g.played ? homePoints : "null"},
           {"homeLineScores", g.played ? "[0, 0, 0, " + homePoints + "]" : "null"},
           {"awayTeam", JsonText(g.away)},
           {"awayConference", conference(g.away).empty() ? "null" : JsonText(conference(g.away))},
           {"awayPoints", g.played ? awayPoints : "null"},
           {"notes", g.notes.empty() ? "null" : JsonText(g.notes)}},
          "  "));
    } else {
      out.games += Row({id, year, week, type, g.date, CsvField(g.home),
                        CsvField(conference(g.home)), homePoints, CsvField(g.away),
                        CsvField(conference(g.away)), awayPoints, CsvField(g.notes)});
    }
    // Only played games get statistics rows, one for each team.
    if (g.played) {
      // Each team's own row: its rushing and net passing yards and the turnovers it lost.
      struct TeamRow {
        std::string team, opponent, side;
        int points, rush, pass, giveaways;
      };
      // figures holds the visitor at indexes 0-3 and the home team at 4-7, so the home row takes
      // 4-7 and the away row takes 0-3.
      const TeamRow rows[2] = {{g.home, g.away, "home", f[4], f[5], f[6], f[7]},
                               {g.away, g.home, "away", f[0], f[1], f[2], f[3]}};
      if (shapes.stats == Style::kJson) {
        std::string teams;
        for (const TeamRow& r : rows) {
          // Each statistic is written as a string, and totalYards is rushing plus net passing
          // yards. For example, 100 rushing and 150 passing give a totalYards of 250.
          teams +=
              (teams.empty() ? "" : ",\n") +
              Object({{"school", JsonText(r.team)},
                      {"conference", JsonText(conference(r.team))},
                      {"homeAway", JsonText(r.side)},
                      {"points", std::to_string(r.points)},
                      {"stats", "[{\"category\": \"totalYards\", \"stat\": \"" +
                                    std::to_string(r.rush + r.pass) +
                                    "\"},\n      {\"category\": \"rushingYards\", \"stat\": \"" +
                                    std::to_string(r.rush) +
                                    "\"},\n      {\"category\": \"netPassingYards\", \"stat\": \"" +
                                    std::to_string(r.pass) +
                                    "\"},\n      {\"category\": \"turnovers\", \"stat\": \"" +
                                    std::to_string(r.giveaways) + "\"}]"}},
                     "    ");
        }
        jsonStats.push_back("  {\"id\": " + id + ", \"teams\": [\n" + teams + "]}");
      } else {
        for (const TeamRow& r : rows) {
          out.stats +=
              Row({id, CsvField(r.team), CsvField(conference(r.team)), r.side, CsvField(r.opponent),
                   std::to_string(r.points), std::to_string(r.rush + r.pass),
                   std::to_string(r.rush), std::to_string(r.pass), std::to_string(r.giveaways)});
        }
      }
    }
    // A game with no line writes no line rows in either shape.
    if (IsNoLine(g.figures.spread)) continue;
    // The provider asked gives the demo's spread; another gives a line a point away.
    const std::vector<std::pair<std::string, int>> offered = {
        {otherProvider, g.figures.spread + 10}, {shapes.provider, g.figures.spread}};
    // For a demo spread of -35 the other provider offers -25. The other provider is listed first,
    // so a tool that picked the first line rather than the asked provider would build the wrong
    // spread.
    if (shapes.lines == Style::kJson) {
      std::string lines;
      for (const auto& [provider, spread] : offered) {
        lines += (lines.empty() ? "" : ",\n") + Object({{"provider", JsonText(provider)},
                                                        {"spread", TenthsText(spread)},
                                                        {"spreadOpen", "null"},
                                                        {"overUnder", "\"44.5\""}},
                                                       "    ");
      }
      jsonLines.push_back("  {\"id\": " + id + ", \"season\": " + year + ", \"week\": " + week +
                          ", \"homeTeam\": " + JsonText(g.home) + ", \"awayTeam\": " +
                          JsonText(g.away) + ", \"lines\": [\n" + lines + "]}");
    } else {
      for (const auto& [provider, spread] : offered) {
        // The CSV rows also carry an opening spread half a point away and fixed totals, which must
        // not change the built spread.
        out.lines += Row({id, year, week, CsvField(g.home), CsvField(g.away), provider,
                          TenthsText(spread), TenthsText(spread + 5), "44.5", "44"});
      }
    }
  }
  // Wraps collected JSON items into an array, with a comma after every item but the last.
  auto array = [](const std::vector<std::string>& items) {
    std::string text = "[\n";
    for (std::size_t i = 0; i < items.size(); ++i)
      text += items[i] + (i + 1 < items.size() ? ",\n" : "\n");
    return text + "]\n";
  };
  if (shapes.games == Style::kJson) out.games = array(jsonGames);
  if (shapes.stats == Style::kJson) out.stats = array(jsonStats);
  if (shapes.lines == Style::kJson) out.lines = array(jsonLines);
  return out;
}

// The games of a built season as the exports list them: each game once, dated on its week's
// Saturday or, every few games, on the Thursday before or late on Saturday night, written in UTC
// as Sunday.
std::vector<ExportedGame> ExportedGames(const SeasonView& view, std::size_t season, int year,
                                        int firstWeek) {
  std::vector<ExportedGame> games;
  // Ids count up from year times 10000, so 1994's games get 19940001 onward, apart from 1993's ids
  // and the bowls' 19950000 range.
  int id = year * 10000;
  for (const auto& [key, figures] : view.games[season]) {
    const auto& [week, visitor, home] = key;
    ExportedGame g;
    g.id = ++id;
    g.year = year;
    // Database week 1 is written as firstWeek: with firstWeek 0, week 1 appears as week 0 and week
    // 5 as week 4.
    g.week = week - 1 + firstWeek;
    g.away = visitor;
    g.home = home;
    g.figures = figures;
    const auto& f = figures.figures;
    // Only the figures DataPresent looks at are copied, which is enough to tell a played game from
    // an unplayed one.
    GameRecord record;
    record.visitorPoints = static_cast<std::int16_t>(f[0]);
    record.visitorRushYards = static_cast<std::int16_t>(f[1]);
    record.homePoints = static_cast<std::int16_t>(f[4]);
    g.played = DataPresent(record);
    // Week dates are stored as two-digit year, month and day, read here as 1900 plus the year:
    // 940903 gives 1994-09-03.
    const std::int32_t date = view.dates[season][static_cast<std::size_t>(week)];
    const std::chrono::sys_days saturday{std::chrono::year{1900 + date / 10000} /
                                         (date / 100 % 100) / (date % 100)};
    // id modulo 4 picks the kickoff. 1 gives the Thursday before at 23:00 and 2 gives Sunday
    // 02:30, the late Saturday game written in UTC. Any other value gives Saturday 19:00. All of
    // them must map back to the week's Saturday date.
    const int kind = id % 4;
    const std::chrono::sys_days day = kind == 1   ? saturday - std::chrono::days{2}
                                      : kind == 2 ? saturday + std::chrono::days{1}
                                                  : saturday;
    const std::chrono::year_month_day ymd{day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%s.000Z", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  kind == 2   ? "02:30:00"
                  : kind == 1 ? "23:00:00"
                              : "19:00:00");
    g.date = text;
    games.push_back(g);
  }
  return games;
}

class DemoRoundTripTest : public ::testing::TestWithParam<PublicShapes> {};

TEST_P(DemoRoundTripTest, GivesTheDemoSeasonBack) {
  TempDir dir;
  const PublicShapes& shapes = GetParam();
  ASSERT_EQ(RunTool("build " + kDemoSources.string() + " demo").status, 0);
  const SeasonView demo = ReadSeasonView("demo");
  ASSERT_EQ(demo.copiesThatDiffer, 1);  // a week-10 game entered for one team only

  // The demo's 1994 and 1993 in the public shapes; its known bowls as postseason games.
  std::vector<ExportedGame> current = ExportedGames(demo, 0, 1994, shapes.firstWeek);
  std::vector<ExportedGame> prior = ExportedGames(demo, 1, 1993, shapes.firstWeek);
  // Each known bowl becomes a 1994 postseason game on a later December day. Its notes are the bowl
  // name plus " Bowl", and the view built back must give the plain name again.
  for (std::size_t b = 0; b < demo.bowls.size(); ++b) {
    ExportedGame g;
    g.id = 19950000 + static_cast<int>(b);
    g.year = 1994;
    g.week = 1;
    g.postseason = true;
    g.date = "1994-12-" + std::to_string(17 + b) + "T20:00:00.000Z";
    g.away = demo.bowls[b].visitor;
    g.home = demo.bowls[b].home;
    g.notes = demo.bowls[b].name + " Bowl";
    g.figures.spread = demo.bowls[b].spread;
    current.push_back(g);
  }
  // Only the games files get an extension. Statistics and lines files have none, so the tool has
  // to recognize their shape without one.
  const char* suffix = shapes.games == Style::kJson ? ".json" : ".csv";
  for (const auto& [year, games] : {std::pair{1994, &current}, std::pair{1993, &prior}}) {
    const ExportedSeason text =
        WritePublicShapes(*games, demo.conferenceOf, shapes,
                          std::string(shapes.provider) == "consensus" ? "Sharpline" : "consensus");
    const std::string y = std::to_string(year);
    WriteString("games-" + y + suffix, text.games);
    WriteString("stats-" + y, text.stats);
    WriteString("lines-" + y, text.lines);
  }
  const CommandRun season = RunTool(
      "season --games games-1994" + std::string(suffix) + " --stats stats-1994 --lines lines-1994" +
      " --prior-games games-1993" + suffix + " --prior-stats stats-1993 --prior-lines lines-1993" +
      " --conferences '" + kDemoConferences + "' --provider " + shapes.provider + " sources");
  ASSERT_EQ(season.status, 0) << season.output;
  const CommandRun build = RunTool("build sources data");
  ASSERT_EQ(build.status, 0) << build.output;
  EXPECT_EQ(RunTool("check data").status, 0);

  const SeasonView made = ReadSeasonView("data");
  // The built season writes each game's copies alike, so none differ, unlike the demo's one.
  EXPECT_EQ(made.copiesThatDiffer, 0);
  for (std::size_t s = 0; s < 2; ++s) {
    // The same number of games per season, and every demo game found by week and names with equal
    // figures and spread.
    EXPECT_EQ(made.games[s].size(), demo.games[s].size()) << s;
    for (const auto& [key, figures] : demo.games[s]) {
      const auto found = made.games[s].find(key);
      ASSERT_NE(found, made.games[s].end())
          << std::get<0>(key) << " " << std::get<1>(key) << " at " << std::get<2>(key);
      EXPECT_EQ(found->second, figures)
          << std::get<0>(key) << " " << std::get<1>(key) << " at " << std::get<2>(key);
    }
    EXPECT_EQ(made.dates[s], demo.dates[s]) << s;
  }
  EXPECT_EQ(made.conferenceOf, demo.conferenceOf);
  EXPECT_EQ(made.bowls, demo.bowls);
}

// All snake-case CSV; camel-case game headers with snake-case statistics and lines; and everything
// JSON with weeks counted from 0 and Sharpline as the provider.
INSTANTIATE_TEST_SUITE_P(
    EachShape, DemoRoundTripTest,
    ::testing::Values(PublicShapes{"SnakeCaseCsv", Style::kSnakeCsv, Style::kSnakeCsv,
                                   Style::kSnakeCsv, 1, "consensus"},
                      PublicShapes{"GamesInCamelCase", Style::kCamelCsv, Style::kSnakeCsv,
                                   Style::kSnakeCsv, 1, "consensus"},
                      PublicShapes{"ServicesJsonFromWeekZero", Style::kJson, Style::kJson,
                                   Style::kJson, 0, "Sharpline"}),
    [](const ::testing::TestParamInfo<PublicShapes>& info) { return info.param.what; });

// A small season of the exports: Alpha, Bravo (East), Charlie, Delta (West) and an opponent
// outside, 2026 and 2025.
void WriteSmallExports() {
  // The games header has no notes column, which these exports leave out.
  const std::string games =
      "id,season,week,season_type,start_date,home_team,home_conference,home_points,away_team,"
      "away_conference,away_points\n";
  // Game 3 against Outsider has no scores, so it is unplayed, and Outsider has no conference.
  WriteString("games-2026.csv",
              games +
                  "1,2026,1,regular,2026-09-05T19:00:00Z,Alpha,East,21,Bravo,"
                  "East,14\n"
                  "2,2026,1,regular,2026-09-05T23:00:00Z,Charlie,West,10,Delta,"
                  "West,7\n"
                  "3,2026,2,regular,2026-09-12T19:00:00Z,Alpha,East,,Outsider,,\n");
  // The statistics carry only the columns the tool reads, with no conference, side or total yards.
  WriteString("stats-2026.csv",
              "game_id,school,points,rushing_yards,net_passing_yards,turnovers\n"
              "1,Alpha,21,150,200,1\n1,Bravo,14,100,180,2\n2,Charlie,10,90,120,0\n"
              "2,Delta,7,80,110,3\n");
  // Lines carry no season, week or teams and are matched to games by id alone.
  WriteString("lines-2026.csv",
              "id,provider,spread,over_under\n1,consensus,-3.5,44\n"
              "2,consensus,-1,38\n");
  WriteString("games-2025.csv", games +
                                    "9,2025,1,regular,2025-09-06T19:00:00Z,Bravo,East,28,Alpha,"
                                    "East,24\n");
  WriteString("stats-2025.csv",
              "game_id,school,points,rushing_yards,net_passing_yards,turnovers\n"
              "9,Alpha,24,120,230,2\n9,Bravo,28,190,150,0\n");
}

// Leaves out --prior-lines and the output directory; each case appends its own options and then
// out.
const std::string kSmallSeason =
    "season --games games-2026.csv --stats stats-2026.csv --lines lines-2026.csv "
    "--prior-games games-2025.csv --prior-stats stats-2025.csv ";

struct SeasonRefusal {
  const char* what;
  std::function<void()> change;
  std::string options;  // before OUTDIR
  std::string problem;
};

void PrintTo(const SeasonRefusal& r, std::ostream* os) {
  *os << r.what;
}

class SeasonRefusalTest : public ::testing::TestWithParam<SeasonRefusal> {};

// Status 1, one problem line, and a closing line naming out, while out is never created.
TEST_P(SeasonRefusalTest, TellsTheProblemAndWritesNothing) {
  TempDir dir;
  WriteSmallExports();
  GetParam().change();
  const CommandRun run = RunTool(kSmallSeason + GetParam().options + " out");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Problems(run), std::vector<std::string>{GetParam().problem}) << run.output;
  EXPECT_EQ(run.Lines().back(), "gridwise-data: nothing written to out");
  EXPECT_FALSE(fs::exists("out"));
}

INSTANTIATE_TEST_SUITE_P(
    EachFault, SeasonRefusalTest,
    ::testing::Values(
        SeasonRefusal{"MissingColumn",
                      [] {
                        // Drops net_passing_yards from the prior statistics.
                        WriteString("stats-2025.csv",
                                    "game_id,school,points,rushing_yards,turnovers\n"
                                    "9,Alpha,24,120,2\n9,Bravo,28,190,0\n");
                      },
                      "", "stats-2025.csv line 1: the column \"net_passing_yards\" is missing"},
        SeasonRefusal{"StatisticsThatDisagreeWithTheScore",
                      [] {
                        // Bravo's 27 points disagree with the 28 that games-2025.csv gives it.
                        WriteString("stats-2025.csv",
                                    "game_id,school,points,rushing_yards,net_passing_yards,"
                                    "turnovers\n9,Alpha,24,120,230,2\n9,Bravo,27,190,150,0\n");
                      },
                      "",
                      "stats-2025.csv line 3, field \"points\": 27, but games-2025.csv line 2 "
                      "gives Bravo 28"},
        SeasonRefusal{"TeamInTwoConferences",
                      [] {
                        // Adds a game with Delta at home in East, while an earlier row places it
                        // in West.
                        std::string games = ReadFile("games-2026.csv");
                        games += "4,2026,3,regular,2026-09-19T19:00:00Z,Delta,East,,Alpha,East,\n";
                        WriteString("games-2026.csv", games);
                      },
                      "",
                      "games-2026.csv line 5, field \"home_conference\": Delta is in \"East\" "
                      "here but in \"West\" on line 3: a team belongs to one conference in a "
                      "season"},
        SeasonRefusal{"MoreThanTenConferences", [] {}, "--conferences A,B,C,D,E,F,G,H,I,J,K",
                      "--conferences: 11 conferences asked; the database holds at most 10"},
        SeasonRefusal{"MoreThan80Teams",
                      [] {
                        // 81 teams in one conference.
                        std::string games =
                            "id,season,week,start_date,home_team,home_conference,home_points,"
                            "away_team,away_conference,away_points\n";
                        // Pairs 1-2, 3-4 and so on up to 79-80, then 81 with 1. That gives 81
                        // teams in conference Big, one more than the database holds.
                        for (int t = 1; t <= 81; t += 2) {
                          games += std::to_string(t) + ",2026,1,2026-09-05,Team " +
                                   std::to_string(t) + ",Big,,Team " +
                                   std::to_string(t == 81 ? 1 : t + 1) + ",Big,\n";
                        }
                        WriteString("games-2026.csv", games);
                        // Lines and statistics with headers only leave the team count as the only
                        // thing in question.
                        WriteString("lines-2026.csv", "id,provider,spread\n");
                        WriteString("stats-2026.csv",
                                    "game_id,school,rushing_yards,"
                                    "net_passing_yards,turnovers\n");
                      },
                      "--conferences Big",
                      "--conferences: the conferences asked hold 81 teams (Big 81); the database "
                      "holds 80"},
        SeasonRefusal{"LineForAGameThatDoesNotExist",
                      [] {
                        // The second prior line names game 10, which games-2025.csv lacks.
                        WriteString("lines-2025.csv",
                                    "id,provider,spread\n9,consensus,-3\n"
                                    "10,consensus,-3\n");
                      },
                      "--prior-lines lines-2025.csv",
                      "lines-2025.csv line 3, field \"id\": game 10 is not in games-2025.csv"},
        SeasonRefusal{"ConferenceThatIsNotInTheData", [] {}, "--conferences East,Wset",
                      "--conferences: \"Wset\" is no conference of games-2026.csv; its "
                      "conferences are East (2), West (2)"},
        SeasonRefusal{"PriorSeasonThatIsNotTheSeasonBefore",
                      [] {
                        // Replaces every 2025 in the prior games with 2024, season and dates
                        // alike, so the prior file is two seasons back.
                        std::string games = ReadFile("games-2025.csv");
                        for (std::size_t at; (at = games.find("2025")) != std::string::npos;) {
                          games.replace(at, 4, "2024");
                        }
                        WriteString("games-2025.csv", games);
                      },
                      "",
                      "games-2025.csv: the games of 2024, but the season before games-2026.csv's "
                      "2026 is 2025"},
        SeasonRefusal{"ProviderWithoutLines", [] {}, "--provider Gamma",
                      "lines-2026.csv: no line comes from the provider \"Gamma\"; its providers "
                      "are consensus"},
        SeasonRefusal{"NamesFileWithANameTooLong",
                      [] { WriteString("names.csv", "name,short\nAlpha,Alpha Omega Epsilon\n"); },
                      "--names names.csv",
                      "names.csv line 2, field \"short\": \"Alpha Omega Epsilon\" is 19 "
                      "characters long; at most 14 fit"}),
    [](const ::testing::TestParamInfo<SeasonRefusal>& info) { return info.param.what; });

TEST(SeasonCommand, KeepsWhatTheUserMadeOfTheSourcesAndOneSeasonADirectory) {
  TempDir dir;
  WriteSmallExports();
  const CommandRun first = RunTool(kSmallSeason + "out");
  ASSERT_EQ(first.status, 0) << first.output;
  // A first run writes an empty homefield.csv and copies the help text and opening colors from the
  // demo sources.
  EXPECT_EQ(ReadFile("out/homefield.csv"), "team,points\n");
  EXPECT_EQ(ReadFile("out/help.txt"), ReadFile(kDemoSources / "help.txt"));
  EXPECT_EQ(ReadFile("out/opening-colors.txt"), ReadFile(kDemoSources / "opening-colors.txt"));
  // The week after: the home-field advantages and the help text set by the user stay.
  WriteString("out/homefield.csv", "team,points\n1,3\n");
  WriteString("out/help.txt", "#topic 10\nmine\n");
  // A second run keeps the user's edited files and names all four kept files in its output.
  const CommandRun again = RunTool(kSmallSeason + "out");
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_NE(again.output.find(
                "(kept as they were: homefield.csv, help.txt, opening.txt, opening-colors.txt)"),
            std::string::npos)
      << again.output;
  EXPECT_EQ(ReadFile("out/homefield.csv"), "team,points\n1,3\n");
  EXPECT_EQ(ReadFile("out/help.txt"), "#topic 10\nmine\n");
  // Games of another season in the directory would leave the build unsure which to take.
  WriteString("out/games1994.csv", "");
  // A games file of another year makes the next run refuse it, and teams.csv stays unchanged,
  // showing nothing was rewritten.
  const std::string teams = ReadFile("out/teams.csv");
  const CommandRun other = RunTool(kSmallSeason + "out");
  EXPECT_EQ(other.status, 1);
  EXPECT_EQ(Problems(other), std::vector<std::string>{
                                 "out/games1994.csv: the games of another season; the sources of "
                                 "2026 go into a directory of their own (or remove that file)"});
  EXPECT_EQ(ReadFile("out/teams.csv"), teams);
}

TEST(SeasonCommand, AsksForWhatItNeeds) {
  TempDir dir;
  EXPECT_EQ(RunTool("season --help").status, 0);
  EXPECT_TRUE(RunTool("season --help").output.starts_with("Usage: gridwise-data season"));
  // Missing games and statistics, missing prior statistics, no output directory, an unknown
  // option, and --names without a value each give status 2 and the usage text.
  for (const std::string args :
       {"season out", "season --games g --stats s --prior-games g0 out",
        "season --games g --stats s --prior-games g0 --prior-stats s0",
        "season --games g --stats s --prior-games g0 --prior-stats s0 --frobnicate x out",
        "season --games g --stats s --prior-games g0 --prior-stats s0 out --names"}) {
    const CommandRun run = RunTool(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.output.find("Usage: gridwise-data season"), std::string::npos) << args;
  }
}

// The sample season of data/sample-public: made, built, checked, and the method's record run on
// it.
TEST(SeasonCommand, TheSampleSeasonBuildsAndItsRecordRuns) {
  TempDir dir;
  const std::string s = kSample.string() + "/";
  // 2026 comes from CSV files and 2025 from JSON, with three conferences asked.
  const CommandRun season =
      RunTool("season --games " + s + "games-2026.csv --stats " + s +
              "team-stats-2026.csv --lines " + s + "lines-2026.csv --prior-games " + s +
              "games-2025.json --prior-stats " + s + "team-stats-2025.json --prior-lines " + s +
              "lines-2025.json --conferences 'Lakes,Prairie,Summit' sources");
  ASSERT_EQ(season.status, 0) << season.output;
  // The game with a score and no statistics is told.
  EXPECT_NE(season.output.find("games-2026.csv line 22: Harbor City at Granite Peak (2026, week 4, "
                               "9-24) has no statistics for Harbor City and Granite Peak: written "
                               "with its score and zeros"),
            std::string::npos)
      << season.output;
  ASSERT_EQ(RunTool("build sources data").status, 0);
  const CommandRun check = RunTool("check data");
  EXPECT_EQ(check.status, 0) << check.output;

  InDirectory("data", [] {
    const TeamNames names = ReadTeamNames();
    // Eleven database teams by conference and name, 12-80 unused, then the two opponents
    // outside; the long name shortened.
    EXPECT_EQ(Name(names, 1), "Bayview");
    EXPECT_EQ(Name(names, 3), "N Lakeshore St");
    EXPECT_EQ(Name(names, 11), "Timberline");
    EXPECT_EQ(Name(names, 12), "");
    EXPECT_EQ(Name(names, 81), "Eastbrook");
    EXPECT_EQ(Name(names, 82), "Saltmarsh A&M");
    const auto current = SeasonFile::Open(Season::kCurrent);
    ASSERT_TRUE(current);
    // The data's week 0 is week 1, dated on the Saturday of its games.
    EXPECT_EQ(current->ReadWeekDates()[1], 260829);
    EXPECT_EQ(current->ReadWeekDates()[5], 260926);
    // Timberline's week-2 game at Eastbrook: lined only by the other provider.
    const GameRecord atEastbrook = current->ReadGame(11, 2);
    EXPECT_EQ(std::tuple(atEastbrook.visitor, atEastbrook.home, atEastbrook.spreadTenths),
              std::tuple(11, 81, -25));
    // The game without statistics keeps its score.
    const GameRecord noStatistics = current->ReadGame(2, 4);
    EXPECT_EQ(std::tuple(noStatistics.visitorPoints, noStatistics.homePoints,
                         noStatistics.visitorRushYards, noStatistics.homePassYards),
              std::tuple(9, 24, 0, 0));
    const auto bowls = BowlFile::ReadBowlNames();
    EXPECT_EQ(TrimmedName(bowls[1]), "Lakeside");
    EXPECT_EQ(BowlFile::ReadBowlGame(1).home, 10);
    EXPECT_EQ(TrimmedName(bowls[2]), "Frontier");
    EXPECT_EQ(TrimmedName(bowls[3]), "Bowl 3");
  });
  // Every game of 2026 between two database teams with a score and a line is judged.
  const CommandRun record = RunTool("record data");
  EXPECT_EQ(record.status, 0) << record.output;
  // The record run must report that it judged 20 games.
  EXPECT_NE(record.output.find("Games judged 20,"), std::string::npos) << record.output;
}

}  // namespace
}  // namespace gw::test
