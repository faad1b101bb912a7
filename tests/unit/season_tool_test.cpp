// The data tool on seasons other than the demo's: sources of any year, seasons whose last team
// numbers are left unused, and `season`, which makes such sources from the public data exports.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "season/season_file.h"
#include "season/team_files.h"
#include "season_builder.h"
#include "test_support.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

// The tool's run, standard output and standard error together.
CommandRun RunTool(const std::string& args) {
  return RunCommand(std::string(GRIDWISE_BINARY_DIR) + "/gridwise-data " + args + " 2>&1");
}

// The lines that report problems, not the tool's closing "gridwise-data: nothing written".
std::vector<std::string> Problems(const CommandRun& run) {
  std::vector<std::string> lines;
  for (const std::string& line : run.Lines()) {
    if (!line.starts_with("gridwise-data:")) lines.push_back(line);
  }
  return lines;
}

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
  WriteString(dir / "teams.csv", "team,name,conference\n1,Alpha,1\n2,Bravo,1\n3,Charlie,2\n"
                                 "81,Other,\n");
  WriteString(dir / "games2026.csv", kGameHeader +
                                         "1,1,2,10,100,150,2,21,120,200,1,-3.5,,44.5\n"
                                         "2,81,1,7,60,90,3,35,200,220,0,-21,,51\n"
                                         "2,81,2,,,,,,,,,NL,,\n"
                                         "3,3,1,,,,,,,,,2.5,,\n");
  WriteString(dir / "games2025.csv", kGameHeader + "1,2,3,7,80,90,1,14,100,120,0,0,,\n");
  WriteString(dir / "weeks.csv", "season,week,date\n2026,1,2026-08-29\n2026,2,2026-09-05\n"
                                 "2026,3,2026-09-12\n2025,1,2025-08-30\n");
  WriteString(dir / "homefield.csv", "team,points\n");
  std::string bowls = "bowl,name,visitor,home,spread\n";
  for (int b = 1; b <= 18; ++b) bowls += std::to_string(b) + ",Bowl " + std::to_string(b) + ",,,NL\n";
  WriteString(dir / "bowls.csv", bowls);
  WriteString(dir / "help.txt", SmallHelp());
  WriteString(dir / "opening.txt", "Welcome\n");
  std::string colors = ". = 07\n";
  for (int r = 0; r < 25; ++r) colors += std::string(80, '.') + "\n";
  WriteString(dir / "opening-colors.txt", colors);
}

TEST(SeasonOfAnotherYear, BuildsFromItsGamesFilesAndChecksSound) {
  TempDir dir;
  WriteSourcesOf2026("src");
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

struct SourceFault {
  const char* what;
  const char* file;
  std::string text;  // the file's whole text
  std::string message;
};

void PrintTo(const SourceFault& fault, std::ostream* os) {
  *os << fault.what;
}

class SourcesOfAnotherYearTest : public ::testing::TestWithParam<SourceFault> {};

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
        SourceFault{"TotalInTheWrongPlace", "games2025.csv",
                    "week,visitor,home,total\n1,2,3,40\n",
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
    if (t != 81) season.teams.names[static_cast<std::size_t>(t)] = "";
  }
  for (int t = 4; t <= 80; ++t) season.teams.conferences[static_cast<std::size_t>(t)] = 0;
  season.current.AddGame(ScheduledGame(1, 1, 2));
  season.current.AddGame(ScheduledGame(2, 81, 3));
  GetParam().change(season);
  season.WriteAll();
  const CommandRun run = RunTool("check .");
  EXPECT_EQ(run.status, GetParam().problems.empty() ? 0 : 1) << run.output;
  if (!GetParam().problems.empty()) {
    EXPECT_EQ(run.Lines(), GetParam().problems);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, UnusedNumbersCheckTest,
    ::testing::Values(
        CheckCase{"UnusedNumbersAreSound", [](SeasonBuilder&) {}, {}},
        CheckCase{"NamedTeamWithoutConference",
                  [](SeasonBuilder& s) { s.teams.names[4] = "Delta"; },
                  {"TEAMS.DAT: team 4's conference 0 is not 1-10"}},
        CheckCase{"GameOfANumberWithoutName",
                  [](SeasonBuilder& s) { s.current.AddGame(ScheduledGame(3, 90, 2)); },
                  {"SCHED94C.DAT: team 2, game 2 (week 3, 90 at 2): team 90 has no name in "
                   "TEAMS.DAT"}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.what; });

}  // namespace
}  // namespace gw::test
