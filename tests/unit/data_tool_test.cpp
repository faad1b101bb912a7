// The data tool run as its users run it: the built binary on source and data directories.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>

#include "domain/settings.h"
#include "season/screen_image.h"
#include "season/season_file.h"
#include "season/team_files.h"
#include "season_builder.h"
#include "storage/record_file.h"
#include "test_support.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

struct ToolRun : CommandRun {
  // The lines that report problems (not the tool's own closing remark).
  std::vector<std::string> Problems() const {
    std::vector<std::string> lines;
    for (const std::string& line : Lines()) {
      if (!line.starts_with("gridwise-data:")) lines.push_back(line);
    }
    return lines;
  }
};

ToolRun RunTool(const std::string& args) {
  // Under the sanitizers a fault in the tool must not pass for the status 1 of a problem found.
  const std::string command =
      "ASAN_OPTIONS=\"$ASAN_OPTIONS:exitcode=86\" UBSAN_OPTIONS=\"$UBSAN_OPTIONS:exitcode=86\" " +
      std::string(GRIDWISE_BINARY_DIR) + "/gridwise-data " + args + " 2>&1";
  // Standard output and standard error together.
  return {RunCommand(command)};
}

const fs::path kDemoSources = fs::path(GRIDWISE_SOURCE_DIR) / "data" / "demo";
const std::vector<std::string> kDataFiles = {
    "SCHED94C.DAT", "GRD1993.DAT", "TEAMS.DAT", "BOWLS94.DAT", "GRD.TXT", "GRD.IDX", "GRD-OPN.DAT"};

// Runs a piece of the test with a data directory as the current directory, as the program
// runs, and comes back to the test's own directory afterwards.
void InDirectory(const fs::path& dir, const std::function<void()>& body) {
  const fs::path back = fs::current_path();
  fs::current_path(dir);
  body();
  fs::current_path(back);
}

class DataToolTest : public ::testing::Test {
 protected:
  TempDir dir;
  ToolRun BuildDemo(const fs::path& out) {
    return RunTool("build " + kDemoSources.string() + " " + out.string());
  }
};

TEST_F(DataToolTest, HelpIsOfferedForTheToolAndEachCommand) {
  for (const std::string args :
       {"--help", "build --help", "check --help", "export -h", "import --help"}) {
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.status, 0) << args;
    EXPECT_TRUE(run.output.starts_with("Usage: gridwise-data")) << args << "\n" << run.output;
  }
  for (const std::string args : {"", "build onlyone", "frobnicate x"}) {
    EXPECT_EQ(RunTool(args).status, 2) << args;
  }
}

TEST_F(DataToolTest, TheDemoSeasonBuildsAndChecksSound) {
  const ToolRun build = BuildDemo("demo");
  ASSERT_EQ(build.status, 0) << build.output;
  const ToolRun check = RunTool("check demo");
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("no problems found"), std::string::npos) << check.output;

  InDirectory("demo", [] {
    // Ten conferences with the team counts of the turnover table, and 57 other opponents.
    const auto conferences = ReadConferences();
    std::array<int, 11> members{};
    for (int t = 1; t <= 80; ++t)
      ++members[static_cast<std::size_t>(conferences[static_cast<std::size_t>(t)])];
    EXPECT_EQ(members, (std::array<int, 11>{0, 9, 7, 8, 10, 6, 10, 6, 6, 8, 10}));
    const TeamNames names = ReadTeamNames();
    for (int t = 1; t <= 137; ++t) EXPECT_FALSE(TrimmedName(names.Name(t)).empty()) << t;

    auto season = SeasonFile::Open(Season::kCurrent);
    ASSERT_TRUE(season);
    const auto dates = season->ReadWeekDates();
    EXPECT_EQ(dates[1], 940903);
    EXPECT_EQ(dates[15], 941210);
    // Statistics through week 10, a few week-10 games still missing, weeks 11-15 to come.
    std::array<int, 16> entered{}, missing{};
    for (int t = 1; t <= 80; ++t) {
      EXPECT_GE(season->GameCount(t), 10) << t;
      for (int n = 1; n <= season->GameCount(t); ++n) {
        const GameRecord g = season->ReadGame(t, n);
        (DataPresent(g) ? entered : missing)[static_cast<std::size_t>(g.week)]++;
      }
    }
    for (int w = 1; w <= 9; ++w) EXPECT_EQ(missing[static_cast<std::size_t>(w)], 0) << w;
    EXPECT_GT(missing[10], 0);
    EXPECT_GT(entered[10], missing[10]);
    for (int w = 11; w <= 15; ++w) {
      EXPECT_EQ(entered[static_cast<std::size_t>(w)], 0) << w;
      EXPECT_GT(missing[static_cast<std::size_t>(w)], 0) << w;
    }
    auto prior = SeasonFile::Open(Season::kPrior);
    ASSERT_TRUE(prior);
    for (int t = 1; t <= 80; ++t) {
      for (int n = 1; n <= prior->GameCount(t); ++n)
        EXPECT_TRUE(DataPresent(prior->ReadGame(t, n)));
    }

    int known = 0;
    for (int b = 1; b <= kBowls; ++b) known += BowlFile::ReadBowlGame(b).visitor != 0;
    EXPECT_GT(known, 0);
    EXPECT_LT(known, kBowls);
  });
}

TEST_F(DataToolTest, TheDemoHelpExplainsEveryTopicWithinTheBox) {
  ASSERT_EQ(BuildDemo("demo").status, 0);
  InDirectory("demo", [] {
    const auto index = ReadHelpIndex();
    const auto text = ReadBytesOf(kHelpTextFile);
    std::set<int> topics;
    for (const HelpIndexEntry& entry : index) {
      EXPECT_TRUE(topics.insert(entry.topic).second) << "topic " << entry.topic << " twice";
      // Read the topic as the viewer does: lines up to the one starting with "|".
      std::vector<std::string> lines;
      std::size_t at = static_cast<std::size_t>(entry.offset);
      while (at < text.size() && text[at] != '|') {
        std::size_t end = at;
        while (end < text.size() && text[end] != '\r') ++end;
        lines.emplace_back(text.begin() + static_cast<std::ptrdiff_t>(at),
                           text.begin() + static_cast<std::ptrdiff_t>(end));
        at = end + 2;
      }
      EXPECT_GE(lines.size(), 5u) << "topic " << entry.topic << " says too little";
      EXPECT_LE(lines.size(), 85u) << "topic " << entry.topic;
      // The viewer pages on only while lines remain past the next page's 12 lines plus one,
      // so a topic of 15, 27, 39 ... lines never shows its last line.
      EXPECT_FALSE(lines.size() >= 15 && lines.size() % 12 == 3)
          << "the last line of topic " << entry.topic << " can never be shown";
      for (std::size_t i = 2; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 59u) << "topic " << entry.topic << ": " << lines[i];
      }
    }
    for (int topic :
         {10,  20,  30,  33,  37,  40,  50,  60,  80,  90,  100, 105, 106, 107, 108, 109, 110, 120,
          130, 150, 160, 170, 190, 200, 210, 220, 223, 225, 227, 230, 240, 245, 250, 255, 260}) {
      EXPECT_TRUE(topics.contains(topic)) << "no help for topic " << topic;
    }
  });
}

TEST_F(DataToolTest, ExportThenBuildGivesTheSameBytes) {
  ASSERT_EQ(BuildDemo("data").status, 0);
  InDirectory("data", [] {
    // What a season in use holds besides the supplied data: one team's statistics entered for
    // a game whose other copy is still empty, a spread in both copies, a bowl's teams, a changed
    // home-field advantage, bets and picks.
    auto season = SeasonFile::Open(Season::kCurrent, true);
    ASSERT_TRUE(season);
    int team = 0, position = 0;
    for (int t = 1; t <= 80 && team == 0; ++t) {
      for (int n = 1; n <= season->GameCount(t); ++n) {
        const GameRecord g = season->ReadGame(t, n);
        if (g.week == 11 && g.visitor <= 80 && g.home <= 80) team = t, position = n;
      }
    }
    ASSERT_NE(team, 0);
    GameRecord g = season->ReadGame(team, position);
    g.homePoints = 31, g.visitorPoints = 7, g.visitorRushYards = 88, g.spreadTenths = -65;
    ASSERT_TRUE(season->WriteGame(team, position, g));
    const int other = g.visitor + g.home - team;
    const auto copy = season->FindGameOfWeek(other, 11);
    ASSERT_TRUE(copy);
    GameRecord o = season->ReadGame(other, *copy);
    o.spreadTenths = -65;
    ASSERT_TRUE(season->WriteGame(other, *copy, o));
    ASSERT_TRUE(season->WriteHomeFieldAdvantage(7, 9));

    std::set<int> inBowls;
    for (int b = 1; b <= kBowls; ++b) {
      inBowls.insert(BowlFile::ReadBowlGame(b).visitor);
      inBowls.insert(BowlFile::ReadBowlGame(b).home);
    }
    std::vector<int> free;
    for (int t = 1; t <= 80 && free.size() < 2; ++t) {
      if (!inBowls.contains(t)) free.push_back(t);
    }
    ASSERT_EQ(BowlFile::ReadBowlGame(18).visitor, 0);
    GameRecord bowl = BowlFile::ReadBowlGame(18);
    bowl.visitor = static_cast<std::int16_t>(free[0]),
    bowl.home = static_cast<std::int16_t>(free[1]);
    bowl.spreadTenths = 1000;
    ASSERT_TRUE(BowlFile::WriteBowlGame(18, bowl));

    BetRecord bet;
    bet.betWeek = 11, bet.betType = BetType::kSide, bet.betResult = BetResult::kWon;
    bet.betTeam = g.home, bet.betOpponent = g.visitor, bet.betSide = BetSide::kHome;
    bet.betTeamPoints = 31, bet.betOpponentPoints = 7;
    bet.betLineTenths = -65, bet.betAmount = 110, bet.betVigTenths = 100;
    ASSERT_TRUE(BetFile::AppendBet(bet));
    ASSERT_TRUE(PickFile::StorePick(11, PickDecision::kHome, g.home, g.visitor, -65, false, 11));
  });
  const ToolRun exported = RunTool("export data sources");
  ASSERT_EQ(exported.status, 0) << exported.output;
  const ToolRun rebuilt = RunTool("build sources again");
  ASSERT_EQ(rebuilt.status, 0) << rebuilt.output;
  for (const std::string& name : kDataFiles) {
    EXPECT_EQ(ReadBytesOf(fs::path("again") / name), ReadBytesOf(fs::path("data") / name)) << name;
  }
  EXPECT_EQ(RunTool("check again").status, 0);

  // The spreadsheet files name the teams and spell out the codes.
  const auto bets = ReadBytesOf("sources/bets.csv");
  const std::string betsText(bets.begin(), bets.end());
  EXPECT_NE(betsText.find("1,11,side,won,"), std::string::npos) << betsText;
  EXPECT_NE(betsText.find(",home,-6.5,110,10\n"), std::string::npos) << betsText;
  const auto picks = ReadBytesOf("sources/picks.csv");
  const std::string picksText(picks.begin(), picks.end());
  EXPECT_NE(picksText.find("1,11,home,"), std::string::npos) << picksText;
  EXPECT_NE(picksText.find(",-6.5,no,11,0,0,\n"), std::string::npos) << picksText;
}

// --- faults in a data directory

struct DamagedData {
  std::string what;
  // Damages the built demo directory (the current directory) and gives the one line check
  // should print for it.
  std::function<std::string()> damage;
};

std::string Num(long value) {
  return std::to_string(value);
}

std::string Where(int team, int n, const GameRecord& g) {
  return "SCHED94C.DAT: team " + Num(team) + ", game " + Num(n) + " (week " + Num(g.week) + ", " +
         Num(g.visitor) + " at " + Num(g.home) + ")";
}

void PutIndexEntry(int team, std::int16_t value) {
  auto file = RecordFile::Open(kCurrentSeasonFile, FileAccess::kReadWrite);
  std::array<std::uint8_t, 2> bytes{};
  PutI16(bytes, 0, value);
  file->WriteRecord(team, bytes);
}

// A game of team 1 against another database team whose copy can move to a week free for both
// teams without leaving the other team's week order.
struct Movable {
  int n = 0, other = 0, m = 0, freeWeek = 0;
  GameRecord game;
};
Movable FindMovable(const SeasonFile& season) {
  for (int n = 1; n <= season.GameCount(1); ++n) {
    const GameRecord g = season.ReadGame(1, n);
    const int other = g.visitor + g.home - 1;
    if (other > 80) continue;
    const int m = *season.FindGameOfWeek(other, g.week);
    const int before = m > 1 ? season.ReadGame(other, m - 1).week : 0;
    const int after = m < season.GameCount(other) ? season.ReadGame(other, m + 1).week : 16;
    for (int w = before + 1; w < after; ++w) {
      if (w != g.week && !season.FindGameOfWeek(1, w)) return {n, other, m, w, g};
    }
  }
  return {};
}

// The last game of a team that ends its block against an outside opponent (the game's only
// copy), after at least one earlier game.
struct LastGame {
  int team = 0, n = 0;
  GameRecord game;
  int previousWeek = 0;
};
LastGame LastOutsideGame(const SeasonFile& season) {
  for (int t = 80; t >= 1; --t) {
    const int n = season.GameCount(t);
    const GameRecord g = season.ReadGame(t, n);
    if (n >= 2 && (g.visitor > 80 || g.home > 80)) return {t, n, g, season.ReadGame(t, n - 1).week};
  }
  return {};
}

void PrintTo(const DamagedData& data, std::ostream* os) {
  *os << data.what;
}

class DamagedDataTest : public DataToolTest, public ::testing::WithParamInterface<DamagedData> {};

TEST_P(DamagedDataTest, CheckReportsTheOneProblem) {
  ASSERT_EQ(BuildDemo("data").status, 0);
  std::string problem;
  InDirectory("data", [&] { problem = GetParam().damage(); });
  const ToolRun run = RunTool("check data");
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.Problems().size(), 1u) << run.output;
  EXPECT_EQ(run.Problems()[0], problem);
}

INSTANTIATE_TEST_SUITE_P(
    EachFault, DamagedDataTest,
    ::testing::Values(
        DamagedData{"TruncatedGameFile",
                    [] {
                      const auto bytes = ReadBytesOf(kPriorSeasonFile);
                      WriteBytes(kPriorSeasonFile,
                                 std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 30));
                      const long size = static_cast<long>(bytes.size());
                      return "GRD1993.DAT: " + Num(size - 30) + " bytes, but its index holds " +
                             Num((size - 264) / 24) + " games, which take " + Num(size) + " bytes";
                    }},
        DamagedData{"IndexFallsBack",
                    [] {
                      const auto idx = SeasonFile::Open(Season::kCurrent)->ReadTeamIndex();
                      PutIndexEntry(6, static_cast<std::int16_t>(idx[5] - 1));
                      return "SCHED94C.DAT: the team index falls from " + Num(idx[5]) +
                             " (team 5) to " + Num(idx[5] - 1) + " (team 6)";
                    }},
        DamagedData{"IndexShortOfTheFile",
                    [] {
                      const auto idx = SeasonFile::Open(Season::kCurrent)->ReadTeamIndex();
                      PutIndexEntry(81, static_cast<std::int16_t>(idx[81] - 1));
                      return "SCHED94C.DAT: " + Num((idx[81] + 17) * 24) +
                             " bytes, but its index holds " + Num(idx[81] - 2) +
                             " games, which take " + Num((idx[81] + 16) * 24) + " bytes";
                    }},
        DamagedData{"CopyTurnedRound",
                    [] {
                      auto season = SeasonFile::Open(Season::kCurrent, true);
                      const Movable game = FindMovable(*season);
                      GameRecord copy = season->ReadGame(game.other, game.m);
                      std::swap(copy.visitor, copy.home);
                      season->WriteGame(game.other, game.m, copy);
                      return Where(1, game.n, game.game) + ": team " + Num(game.other) +
                             "'s copy has it the other way round (" + Num(copy.visitor) + " at " +
                             Num(copy.home) + ")";
                    }},
        DamagedData{"CopyInAnotherWeek",
                    [] {
                      auto season = SeasonFile::Open(Season::kCurrent, true);
                      const Movable game = FindMovable(*season);
                      GameRecord copy = season->ReadGame(game.other, game.m);
                      copy.week = static_cast<std::int16_t>(game.freeWeek);
                      season->WriteGame(game.other, game.m, copy);
                      return Where(1, game.n, game.game) + ": team " + Num(game.other) +
                             "'s copy is in week " + Num(game.freeWeek);
                    }},
        DamagedData{"CopyMissing",
                    [] {
                      auto season = SeasonFile::Open(Season::kCurrent, true);
                      const Movable game = FindMovable(*season);
                      GameRecord copy = season->ReadGame(game.other, game.m);
                      (copy.visitor == 1 ? copy.visitor : copy.home) = 137;
                      season->WriteGame(game.other, game.m, copy);
                      return Where(1, game.n, game.game) + ": team " + Num(game.other) +
                             "'s block has no copy of the game";
                    }},
        DamagedData{"TeamNumberOutOfRange",
                    [] {
                      auto season = SeasonFile::Open(Season::kCurrent, true);
                      LastGame last = LastOutsideGame(*season);
                      (last.game.home == last.team ? last.game.visitor : last.game.home) = 140;
                      season->WriteGame(last.team, last.n, last.game);
                      return Where(last.team, last.n, last.game) + ": team number 140 is not 1-137";
                    }},
        DamagedData{"WeekOutOfOrder",
                    [] {
                      auto season = SeasonFile::Open(Season::kCurrent, true);
                      LastGame last = LastOutsideGame(*season);
                      last.game.week = static_cast<std::int16_t>(last.previousWeek - 1);
                      season->WriteGame(last.team, last.n, last.game);
                      return Where(last.team, last.n, last.game) + ": week " + Num(last.game.week) +
                             " stands after week " + Num(last.previousWeek);
                    }},
        DamagedData{
            "PartialBetRecord",
            [] {
              WriteBytes(kBetFile, std::vector<std::uint8_t>(50, 0));
              return std::string(
                  "BETS94C.DAT: 50 bytes: 2 whole bet records and 6 bytes of a partial one");
            }},
        DamagedData{"HelpTopicMissing",
                    [] {
                      auto index = ReadBytesOf(kHelpIndexFile);
                      const int topic = GetI16(index, index.size() - 2);
                      index.resize(index.size() - 6);
                      WriteBytes(kHelpIndexFile, index);
                      return "GRD.IDX: no entry for help topic " + Num(topic);
                    }},
        DamagedData{"SettingOutOfRange",
                    [] {
                      WriteBytes("CONFIG.DAT", {0x52, 0x08, 100, 0, 0, 0, 11, 0, 0, 0});
                      return std::string("CONFIG.DAT: colour scheme 2130 is not 1-7 (read as 3)");
                    }},
        DamagedData{"SettingsFlagOutOfRange",
                    [] {
                      WriteBytes("CONFIG.DAT", {3, 0, 100, 0, 1, 0, 11, 0, 0, 0});
                      return std::string(
                          "CONFIG.DAT: automatic vigorish 1 is not -1 or 0 (read as 0)");
                    }},
        DamagedData{"SettingsFileOfAnotherLength",
                    [] {
                      WriteBytes("CONFIG.DAT", {3, 0, 100, 0, 0, 0, 11, 0, 0, 0, 0, 0});
                      return std::string("CONFIG.DAT: 12 bytes; the file has 10");
                    }},
        DamagedData{"OpeningScreenMissing",
                    [] {
                      std::filesystem::remove(kOpeningScreenFile);
                      return std::string("GRD-OPN.DAT: missing");
                    }}),
    [](const ::testing::TestParamInfo<DamagedData>& info) { return info.param.what; });

TEST_F(DataToolTest, AnyFileContentIsReportedNotFatal) {
  const std::vector<std::string> files = {"SCHED94C.DAT", "GRD1993.DAT", "TEAMS.DAT",
                                          "BOWLS94.DAT",  "GRD.TXT",     "GRD.IDX",
                                          "GRD-OPN.DAT",  "BETS94C.DAT", "PICKS94C.DAT"};
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const fs::path data = "garbage" + std::to_string(seed);
    fs::create_directories(data);
    std::mt19937 random(seed);
    for (const std::string& name : files) {
      std::vector<std::uint8_t> bytes(random() % 5000);
      for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
      WriteBytes(data / name, bytes);
    }
    if (seed % 2 == 0) {
      // An index that climbs properly but promises far more games than the file holds.
      std::vector<std::uint8_t> season = ReadBytesOf(data / "SCHED94C.DAT");
      season.resize(std::max<std::size_t>(season.size(), 162));
      for (int t = 1; t <= 81; ++t)
        PutI16(season, static_cast<std::size_t>(2 * (t - 1)), t == 81 ? 32767 : 1);
      WriteBytes(data / "SCHED94C.DAT", season);
    }
    const ToolRun check = RunTool("check " + data.string());
    EXPECT_EQ(check.status, 1) << check.output;
    const ToolRun exported = RunTool("export " + data.string() + " out" + std::to_string(seed));
    EXPECT_TRUE(exported.status == 0 || exported.status == 1) << exported.output;
  }
}

// --- malformed sources: a small valid source set, then one fault at a time.

const std::string kGameHeader =
    "week,visitor,home,visitor_points,visitor_rush,visitor_pass,visitor_giveaways,"
    "home_points,home_rush,home_pass,home_giveaways,spread,block\n";

void WriteSmallSources(const fs::path& dir) {
  fs::create_directories(dir);
  WriteString(
      dir / "teams.csv",
      "team,name,conference\n1,Alpha,Big Ten\n2,Bravo,4\n3,\"Charlie, Jr\",1\n81,Outsider,\n");
  WriteString(dir / "games1994.csv", kGameHeader +
                                         "1,1,2,10,100,150,2,21,120,200,1,-3.5,\n"
                                         "2,81,1,,,,,,,,,NL,\n");
  WriteString(dir / "games1993.csv", kGameHeader + "1,2,3,7,80,90,1,14,100,120,0,0,\n");
  WriteString(dir / "weeks.csv", "season,week,date\n1994,1,1994-09-03\n1993,1,930904\n");
  WriteString(dir / "homefield.csv", "team,points\n1,3\n");
  std::string bowls = "bowl,name,visitor,home,spread\n";
  for (int b = 1; b <= 18; ++b)
    bowls += std::to_string(b) + ",Bowl " + std::to_string(b) + ",,,NL\n";
  WriteString(dir / "bowls.csv", bowls);
  WriteString(dir / "help.txt", "notes\n#topic 10\nhidden\nhidden\nShown line\n");
  WriteString(dir / "opening.txt", "Welcome\n");
  std::string colors = ". = 07\n";
  for (int r = 0; r < 25; ++r) colors += std::string(80, '.') + "\n";
  WriteString(dir / "opening-colors.txt", colors);
}

std::string ManyRows(int rows) {
  std::string text;
  for (int r = 0; r < rows; ++r) text += std::string(80, '.') + "\n";
  return text;
}

void Append(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out << text;
}

TEST_F(DataToolTest, TheSmallSourcesBuild) {
  WriteSmallSources("src");
  const ToolRun run = RunTool("build src data");
  ASSERT_EQ(run.status, 0) << run.output;
  InDirectory("data", [] {
    EXPECT_EQ(TrimmedName(ReadTeamNames().Name(3)), "Charlie, Jr");
    auto season = SeasonFile::Open(Season::kCurrent);
    ASSERT_TRUE(season);
    EXPECT_EQ(season->GameCount(1), 2);
    EXPECT_EQ(season->ReadGame(2, 1).spreadTenths, -35);
    EXPECT_EQ(season->ReadGame(1, 2).spreadTenths, kNoLine);
    EXPECT_EQ(season->ReadWeekDates()[1], 940903);
    EXPECT_EQ(season->ReadHomeFieldAdvantage(1), 3);
  });
}

struct Fault {
  const char* what;
  const char* file;
  std::string appended;  // added at the end of the file
  std::string message;   // the one problem reported
  bool replace = false;  // the text replaces the file instead
};

void PrintTo(const Fault& fault, std::ostream* os) {
  *os << fault.message;
}

class MalformedSourceTest : public DataToolTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(MalformedSourceTest, GivesOneClearMessageAndWritesNothing) {
  const Fault& fault = GetParam();
  WriteSmallSources("src");
  if (fault.replace) {
    WriteString(fs::path("src") / fault.file, fault.appended);
  } else if (fault.appended.empty()) {
    fs::remove(fs::path("src") / fault.file);
  } else {
    Append(fs::path("src") / fault.file, fault.appended);
  }
  const ToolRun run = RunTool("build src data");
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.Problems().size(), 1u) << run.output;
  EXPECT_EQ(run.Problems()[0], fault.message);
  EXPECT_FALSE(fs::exists("data"));
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, MalformedSourceTest,
    ::testing::Values(
        Fault{"NameTooLong", "teams.csv", "4,Southern California,6\n",
              "teams.csv line 6, field \"name\": \"Southern California\" is 19 characters long; at "
              "most 14 fit"},
        Fault{"TeamNumberTooLarge", "teams.csv", "138,Extra,\n",
              "teams.csv line 6, field \"team\": \"138\" is not a whole number from 1 to 137"},
        Fault{"TeamListedTwice", "teams.csv", "2,Again,4\n",
              "teams.csv line 6, field \"team\": team 2 is already listed on line 3"},
        Fault{"ConferenceOfAnOutsideTeam", "teams.csv", "82,Far Away,3\n",
              "teams.csv line 6, field \"conference\": only teams 1-80 belong to a conference; "
              "team 82 is an "
              "opponent outside the database"},
        Fault{"UnknownConference", "teams.csv", "4,Delta,Ivy League\n",
              "teams.csv line 6, field \"conference\": \"Ivy League\" is neither a conference "
              "number 1-10 nor a "
              "conference name"},
        Fault{"UnclosedQuote", "teams.csv", "4,\"Delta,4\n",
              "teams.csv line 6: a quoted field is not closed"},
        Fault{"WeekAfter15", "games1994.csv", "16,1,2,,,,,,,,,NL,\n",
              "games1994.csv line 4, field \"week\": \"16\" is not a whole number from 1 to 15"},
        Fault{"WeekZero", "games1994.csv", "0,1,2\n",
              "games1994.csv line 4, field \"week\": \"0\" is not a whole number from 1 to 15"},
        Fault{"TwoGamesInAWeek", "games1994.csv", "2,1,3,,,,,,,,,NL,\n",
              "games1994.csv line 4, field \"week\": team 1 (Alpha) already plays in week 2 (line "
              "3)"},
        Fault{"TeamNotListed", "games1994.csv", "3,2,99,,,,,,,,,NL,\n",
              "games1994.csv line 4, field \"home\": team 99 is not listed in teams.csv"},
        Fault{"TeamNumberOutOfRange", "games1994.csv", "3,2,200,,,,,,,,,NL,\n",
              "games1994.csv line 4, field \"home\": \"200\" is not a whole number from 1 to 137"},
        Fault{"TeamPlaysItself", "games1994.csv", "3,2,2,,,,,,,,,NL,\n",
              "games1994.csv line 4, field \"home\": a team cannot play itself"},
        Fault{"StatisticNotANumber", "games1994.csv", "3,2,3,x,,,,,,,,NL,\n",
              "games1994.csv line 4, field \"visitor_points\": \"x\" is not a whole number from "
              "-32768 to 32767"},
        Fault{"SpreadInHundredths", "games1994.csv", "3,2,3,,,,,,,,,-3.25,\n",
              "games1994.csv line 4, field \"spread\": \"-3.25\" is not a spread in points with at "
              "most one "
              "decimal (such as -3.5) or NL"},
        Fault{"TooManyFields", "games1994.csv", "3,2,3,,,,,,,,,NL,,9\n",
              "games1994.csv line 4: 14 fields, but the header has 13"},
        Fault{"CopyWithoutItsPair", "games1994.csv", "3,2,3,,,,,,,,,NL,2\n",
              "games1994.csv line 4, field \"block\": the copy of this game for team 3 (Charlie, "
              "Jr)'s block is "
              "missing: add a row with block 3 or leave block empty"},
        Fault{"BlockOfAnotherTeam", "games1994.csv", "3,2,3,,,,,,,,,NL,1\n",
              "games1994.csv line 4, field \"block\": team 1 plays neither side of this game"},
        Fault{"WrongHeader", "games1993.csv", "week,visitor\n",
              "games1993.csv line 1: the header must read "
              "week,visitor,home,visitor_points,visitor_rush,visitor_pass,visitor_giveaways,home_"
              "points,home_rush,"
              "home_pass,home_giveaways,spread,block",
              true},
        Fault{"NoSuchDate", "weeks.csv", "1994,2,1994-02-30\n",
              "weeks.csv line 4, field \"date\": \"1994-02-30\" is not a date such as 1994-09-03 "
              "(or six digits YYMMDD)"},
        Fault{"WeekDatedTwice", "weeks.csv", "1994,1,1994-09-04\n",
              "weeks.csv line 4, field \"week\": week 1 of 1994 already has a date (line 2)"},
        Fault{"AdvantageAbove9", "homefield.csv", "2,12\n",
              "homefield.csv line 3, field \"points\": \"12\" is not a whole number from 0 to 9"},
        Fault{"BowlMissing", "bowls.csv", "bowl,name,visitor,home,spread\n1,Rose,1,2,NL\n",
              "bowls.csv: bowl 2 is missing; the season always has 18 bowls", true},
        Fault{"BowlListedTwice", "bowls.csv", "1,Again,,,NL\n",
              "bowls.csv line 20, field \"bowl\": bowl 1 is already listed on line 2"},
        Fault{"TeamInTwoBowls", "bowls.csv",
              "bowl,name,visitor,home,spread\n1,Rose,1,2,NL\n2,Sugar,3,1,NL\n",
              "bowls.csv line 3, field \"home\": team 1 (Alpha) already plays in a bowl (line 2)",
              true},
        Fault{"BowlWithOneTeam", "bowls.csv", "bowl,name,visitor,home,spread\n1,Rose,1,,NL\n",
              "bowls.csv line 2, field \"home\": give both teams of the bowl, or neither while "
              "they are not known",
              true},
        Fault{"HelpLineTooLong", "help.txt", std::string(60, 'x') + "\n",
              "help.txt line 6: the line is 60 characters long; the help box shows 59"},
        Fault{"HelpLineEndsTopic", "help.txt", "| not a topic end\n",
              "help.txt line 6: a line starting with \"|\" would end the topic early"},
        Fault{"HelpTopicTwice", "help.txt", "#topic 10\n",
              "help.txt line 6: topic 10 already begins on line 2"},
        Fault{"HelpTopicNotANumber", "help.txt", "#topic ten\n",
              "help.txt line 6: \"ten\" is not a topic number from 1 to 32767"},
        Fault{"HelpCharacterOutsideCodePage", "help.txt", "Ein \xE2\x82\xAC\n",
              "help.txt line 6: character 5 has no place in the data files' character set"},
        Fault{"TooManyColourRows", "opening-colors.txt", "x = 1E\n" + std::string(80, 'y') + "\n",
              "opening-colors.txt: 26 rows of colour keys; the screen has 25"},
        Fault{"ColourKeyNotInLegend", "opening-colors.txt",
              ". = 07\n" + std::string(79, '.') + "z\n" + ManyRows(24),
              "opening-colors.txt line 2: column 80: the key \"z\" is not in the legend", true},
        Fault{"OpeningRowTooLong", "opening.txt", std::string(81, '-') + "\n",
              "opening.txt line 2: the row is 81 characters long; the screen has 80 columns"},
        Fault{"SourceFileMissing", "bowls.csv", "", "bowls.csv: cannot be read from src"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.what); });

// --- import: the small season's week-2 game, Outsider (81) at Alpha (1), from a file.

const std::string kResultHeader =
    "week,visitor,home,visitor_points,visitor_rush,visitor_pass,visitor_giveaways,"
    "home_points,home_rush,home_pass,home_giveaways\n";

class ImportToolTest : public DataToolTest {
 protected:
  ImportToolTest() {
    WriteSmallSources("src");
    EXPECT_EQ(RunTool("build src data").status, 0);
  }
  static std::vector<std::uint8_t> Season() {
    return ReadBytesOf(fs::path("data") / "SCHED94C.DAT");
  }
};

TEST_F(ImportToolTest, DryRunSumsUpAndTheImportWritesOnceForAll) {
  WriteString("week2.csv", kResultHeader + "2,alpha,outsider,35,250,180,1,3,60,40,4\n");
  const auto before = Season();
  const ToolRun dry = RunTool("import --dry-run week2.csv data");
  EXPECT_EQ(dry.status, 0) << dry.output;
  EXPECT_NE(dry.output.find("Team copies to write:  1"), std::string::npos) << dry.output;
  EXPECT_NE(dry.output.find("Dry run: nothing written."), std::string::npos) << dry.output;
  EXPECT_EQ(Season(), before);
  EXPECT_FALSE(fs::exists(fs::path("data") / "CONFIG.DAT"));

  const ToolRun run = RunTool("import week2.csv data");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Games written:         1"), std::string::npos) << run.output;
  const auto once = Season();
  EXPECT_NE(once, before);
  InDirectory("data", [] {
    const GameRecord g = SeasonFile::Open(Season::kCurrent)->ReadGame(1, 2);
    EXPECT_EQ(g.visitor, 81);  // given home team first, stored as scheduled
    EXPECT_EQ(g.homePoints, 35);
    EXPECT_EQ(g.visitorGiveaways, 4);
  });
  EXPECT_EQ(RunTool("import week2.csv data").status, 0);
  EXPECT_EQ(Season(), once);
}

TEST_F(ImportToolTest, AnyProblemIsReportedWithItsLineAndNothingIsWritten) {
  WriteString("bad.csv", kResultHeader +
                             "2,81,1,3,60,40,4,35,250,180,1000\n"
                             "2,Nobody,1,3,60,40,4,35,250,180,1\n"
                             "3,81,1,3,60,40,4,35\n");
  const auto before = Season();
  const ToolRun run = RunTool("import bad.csv data");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.Problems(),
            (std::vector<std::string>{
                "bad.csv line 2, field \"home_giveaways\": \"1000\" is not a whole number from -99 "
                "to 999",
                "bad.csv line 3, field \"visitor\": \"Nobody\" is neither a team number from 1 to "
                "137 nor a team's name",
                "bad.csv line 4: 8 fields; a result has 11, from week to home_giveaways",
            }));
  EXPECT_EQ(Season(), before);
}

TEST_F(ImportToolTest, RefusesWhileTheProgramHoldsTheDirectory) {
  WriteString("week2.csv", kResultHeader + "2,81,1,3,60,40,4,35,250,180,1\n");
  const auto before = Season();
  SettingsFile program;  // the lock the running program holds
  InDirectory("data", [&] { ASSERT_EQ(program.Claim(), SettingsClaim::kClaimed); });
  for (const std::string args : {"import week2.csv data", "import --dry-run week2.csv data"}) {
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.status, 1) << args;
    EXPECT_NE(run.output.find("Gridwise is running in data; leave it first (nothing written)"),
              std::string::npos)
        << args << "\n"
        << run.output;
  }
  EXPECT_EQ(Season(), before);
  program.Close();
  EXPECT_EQ(RunTool("import week2.csv data").status, 0);
}

TEST_F(ImportToolTest, InputEchoedInAMessageHasItsControlCharactersEscaped) {
  const std::string row = "2,81,1,3,60,40,4,35,250,180,1\n";
  WriteString("week2.csv",
              kResultHeader + "2,\x1b]0;owned\x07" + '\0' + ",1,3,60,40,4,35,250,180,1\n");
  WriteString("wk\x1b[31m.csv", kResultHeader + row);
  WriteString("bad\x1b[31m.csv", kResultHeader + "2,81,1,3,60,40,4,35,250,180,1000\n");
  struct Case {
    const char* what;
    std::string args;
    std::string shown;
  } cases[] = {
      {"a team field", "import week2.csv data",
       "week2.csv line 2, field \"visitor\": \"\\x1b]0;owned\\x07\\x00\" is neither"},
      {"the import file's name in a problem", "import 'bad\x1b[31m.csv' data",
       "bad\\x1b[31m.csv line 2, field \"home_giveaways\""},
      {"the import file's name in the summary", "import --dry-run 'wk\x1b[31m.csv' data",
       "wk\\x1b[31m.csv:\n"},
      {"a data directory that is not one",
       "import week2.csv 'no\x1b]0;x\x07"
       "dir'",
       "gridwise-data: no\\x1b]0;x\\x07dir is not a directory"},
      {"the directory to check", "check 'no\x1b[2Jdir'",
       "gridwise-data: no\\x1b[2Jdir is not a directory"},
      {"the sources of a build", "build 'src\x1b[2J' out", "cannot be read from src\\x1b[2J"},
      {"an unknown command", "'\x1b[2J'", "gridwise-data: unknown command '\\x1b[2J'"},
      {"an option of record", "record data '\x1b[5m'",
       "gridwise-data: record: '\\x1b[5m' is not understood"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun run = RunTool(c.args);
    EXPECT_NE(run.output.find(c.shown), std::string::npos) << run.output;
    const auto control = std::find_if(run.output.begin(), run.output.end(), [](char ch) {
      const auto byte = static_cast<unsigned char>(ch);
      return (byte < 0x20 && ch != '\n') || byte == 0x7F;
    });
    EXPECT_EQ(control, run.output.end()) << "a control character reached the terminal";
  }
}

TEST_F(ImportToolTest, ABetFileThatMayNotBeWrittenFailsTheImport) {
  // Week 1's Alpha at Bravo, with a bet on Bravo giving 3.5 in a file its user may only read.
  BetRecord bet;
  bet.betWeek = 1;
  bet.betType = BetType::kSide;
  bet.betTeam = 2;
  bet.betOpponent = 1;
  bet.betSide = BetSide::kHome;
  bet.betLineTenths = -35;
  bet.betAmount = 100;
  InDirectory("data", [&] { WriteBetFile({bet}); });
  WriteString("week1.csv", kResultHeader + "1,1,2,10,100,150,2,21,120,200,1\n");
  using fs::perms;
  fs::permissions("data", perms::all);
  for (const auto& entry : fs::directory_iterator("data")) {
    fs::permissions(entry.path(), perms::owner_read | perms::owner_write | perms::group_read |
                                      perms::group_write | perms::others_read |
                                      perms::others_write);
  }
  const fs::path betFile = fs::path("data") / kBetFile;
  fs::permissions(betFile, perms::owner_read | perms::group_read | perms::others_read);
  const auto before = ReadBytesOf(betFile);

  const std::string answer = InUnprivilegedChild([] {
    const ToolRun run = RunTool("import week1.csv data");
    return std::to_string(run.status) + "\n" + run.output;
  });
  EXPECT_TRUE(answer.starts_with("1\n")) << answer;
  EXPECT_NE(answer.find("Bets settled:          0"), std::string::npos) << answer;
  EXPECT_NE(answer.find("Line 2: written; not every bet and pick settled"), std::string::npos)
      << answer;
  EXPECT_EQ(ReadBytesOf(betFile), before);
}

}  // namespace
}  // namespace gw::test
