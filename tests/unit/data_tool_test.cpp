// The data tool run as its users run it: the built binary on source and data directories.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "domain/settings.h"
#include "season/screen_image.h"
#include "season/season_file.h"
#include "season/team_files.h"
#include "season_builder.h"
#include "storage/data_directory_lock.h"
#include "storage/record_file.h"
#include "test_support.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

// A CommandRun of the gridwise-data binary. Problems keeps the output lines that do not start with
// the tool's name, which are the problem lines that check, build and import print, so that tests
// can compare them one by one.
struct ToolRun : CommandRun {
  // The lines that report problems (not the tool's own closing remark).
  std::vector<std::string> Problems() const {
    std::vector<std::string> lines;
    for (const std::string& line : Lines()) {
      // Lines that start with the tool's name are its own remarks, such as "nothing written to",
      // and are left out.
      if (!line.starts_with("gridwise-data:")) lines.push_back(line);
    }
    return lines;
  }
};

// The arguments go to the shell unquoted, so callers quote what the shell would otherwise split or
// drop, such as '' for an empty argument or names holding escapes.
ToolRun RunTool(const std::string& args) {
  // Under the sanitizers a fault in the tool must not pass for the status 1 of a problem found.
  const std::string command =
      "ASAN_OPTIONS=\"$ASAN_OPTIONS:exitcode=86\" UBSAN_OPTIONS=\"$UBSAN_OPTIONS:exitcode=86\" " +
      std::string(GRIDWISE_BINARY_DIR) + "/gridwise-data " + args + " 2>&1";
  // Standard output and standard error together.
  return {RunCommand(command)};
}

// The demo sources of the project; most tests build them afresh into their own directory.
const fs::path kDemoSources = fs::path(GRIDWISE_SOURCE_DIR) / "data" / "demo";
// The files a build writes. A rebuild from exported sources has to give each of them back byte for
// byte.
const std::vector<std::string> kDataFiles = {
    "SCHED94C.DAT", "GRD1993.DAT", "TEAMS.DAT", "BOWLS94.DAT", "GRD.TXT", "GRD.IDX", "GRD-OPN.DAT"};

// Runs a piece of the test with a data directory as the current directory, as the program
// runs, and comes back to the test's own directory afterwards.
void InDirectory(const fs::path& dir, const std::function<void()>& body) {
  // A failing ASSERT inside body only returns from the lambda, so the previous directory is still
  // restored afterwards.
  const fs::path back = fs::current_path();
  fs::current_path(dir);
  body();
  fs::current_path(back);
}

// The names in a directory, for seeing that nothing was left behind.
std::set<std::string> NamesIn(const fs::path& dir) {
  // Only names and not contents: comparing these sets shows that no temporary file survived.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

// Each test runs in its own TempDir, and BuildDemo writes the demo season into a directory named
// relative to it.
class DataToolTest : public ::testing::Test {
 protected:
  TempDir dir;
  ToolRun BuildDemo(const fs::path& out) {
    return RunTool("build " + kDemoSources.string() + " " + out.string());
  }
};

// Each command answers --help, or -h, with status 0 and the usage text.
TEST_F(DataToolTest, HelpIsOfferedForTheToolAndEachCommand) {
  for (const std::string args :
       {"--help", "build --help", "check --help", "export -h", "import --help"}) {
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.status, 0) << args;
    EXPECT_TRUE(run.output.starts_with("Usage: gridwise-data")) << args << "\n" << run.output;
  }
  // An empty command line, a build given one directory, and an unknown command are usage errors
  // with status 2, unlike the status 1 of a problem found in the data.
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

  // The lambda reads through the program's own file code, which finds its files in the current
  // directory.
  InDirectory("demo", [] {
    // Ten conferences with the team counts of the turnover table, and 57 other opponents.
    const auto conferences = ReadConferences();
    // Index 0 counts database teams in no conference and must stay at 0; indices 1-10 are the ten
    // conferences, whose counts add up to all 80 database teams.
    std::array<int, 11> members{};
    for (int t = 1; t <= 80; ++t)
      ++members[static_cast<std::size_t>(conferences[static_cast<std::size_t>(t)])];
    EXPECT_EQ(members, (std::array<int, 11>{0, 9, 7, 8, 10, 6, 10, 6, 6, 8, 10}));
    const TeamNames names = ReadTeamNames();
    // Every team number up to 137, database team or outside opponent, must have a name with
    // something left after trimming.
    for (int t = 1; t <= 137; ++t) EXPECT_FALSE(TrimmedName(names.Name(t)).empty()) << t;

    auto season = SeasonFile::Open(Season::kCurrent);
    ASSERT_TRUE(season);
    const auto dates = season->ReadWeekDates();
    // Week dates are stored as YYMMDD numbers, so 940903 is 3 September 1994 and 941210 is 10
    // December 1994.
    EXPECT_EQ(dates[1], 940903);
    EXPECT_EQ(dates[15], 941210);
    // Statistics through week 10, a few week-10 games still missing, weeks 11-15 to come.
    std::array<int, 16> entered{}, missing{};
    for (int t = 1; t <= 80; ++t) {
      EXPECT_GE(season->GameCount(t), 10) << t;
      // Each copy of a game is counted under its week, as entered when DataPresent holds and as
      // missing otherwise, so a game between two database teams counts twice.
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
    // Every game of the prior season must have its statistics.
    auto prior = SeasonFile::Open(Season::kPrior);
    ASSERT_TRUE(prior);
    for (int t = 1; t <= 80; ++t) {
      for (int n = 1; n <= prior->GameCount(t); ++n)
        EXPECT_TRUE(DataPresent(prior->ReadGame(t, n)));
    }

    // A bowl with visitor 0 has no teams yet; the demo has to hold both open and named bowls.
    int known = 0;
    for (int b = 1; b <= kBowls; ++b) known += BowlFile::ReadBowlGame(b).visitor != 0;
    EXPECT_GT(known, 0);
    EXPECT_LT(known, kBowls);
  });
}

// Reads each help topic as the viewer does and holds it to the viewer's limits: no topic listed
// twice, 5 to 85 lines, lines after the first two no wider than 59, and no length the paging would
// cut short.
TEST_F(DataToolTest, TheDemoHelpExplainsEveryTopicWithinTheBox) {
  ASSERT_EQ(BuildDemo("demo").status, 0);
  InDirectory("demo", [] {
    const auto index = ReadHelpIndex();
    const auto text = ReadBytesOf(kHelpTextFile);
    std::set<int> topics;
    for (const HelpIndexEntry& entry : index) {
      // set::insert reports false for a topic that is already in the set.
      EXPECT_TRUE(topics.insert(entry.topic).second) << "topic " << entry.topic << " twice";
      // Read the topic as the viewer does: lines up to the one starting with "|".
      std::vector<std::string> lines;
      // The entry's offset is the byte in the help text where the topic's first line starts.
      std::size_t at = static_cast<std::size_t>(entry.offset);
      while (at < text.size() && text[at] != '|') {
        std::size_t end = at;
        while (end < text.size() && text[end] != '\r') ++end;
        lines.emplace_back(text.begin() + static_cast<std::ptrdiff_t>(at),
                           text.begin() + static_cast<std::ptrdiff_t>(end));
        // Lines end in CR LF: a line stops at the CR, and the next one starts two bytes later,
        // past the LF.
        at = end + 2;
      }
      EXPECT_GE(lines.size(), 5u) << "topic " << entry.topic << " says too little";
      // The paging check below refuses 15 lines (15 % 12 == 3) and 27 lines, while topics of 14 or
      // 16 lines pass.
      EXPECT_LE(lines.size(), 85u) << "topic " << entry.topic;
      // The viewer pages on only while lines remain past the next page's 12 lines plus one,
      // so a topic of 15, 27, 39 ... lines never shows its last line.
      EXPECT_FALSE(lines.size() >= 15 && lines.size() % 12 == 3)
          << "the last line of topic " << entry.topic << " can never be shown";
      // Width is checked from the third line on; the first two lines are never shown in the box,
      // as the ProgramHelpTopicBlank message says.
      for (std::size_t i = 2; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 59u) << "topic " << entry.topic << ": " << lines[i];
      }
    }
    // The topic numbers the program asks for; each must have an entry in the index.
    for (int topic :
         {10,  20,  30,  33,  37,  40,  50,  60,  80,  90,  100, 105, 106, 107, 108, 109, 110, 120,
          130, 150, 160, 170, 190, 200, 210, 220, 223, 225, 227, 230, 240, 245, 250, 255, 260}) {
      EXPECT_TRUE(topics.contains(topic)) << "no help for topic " << topic;
    }
  });
}

// Changes a built demo season as the program would, exports it, builds the export into another
// directory and requires the same bytes in every data file, so whatever a season in use holds has
// to survive export and build. The spreadsheets written along the way are checked for how they
// spell bets and picks.
TEST_F(DataToolTest, ExportThenBuildGivesTheSameBytes) {
  ASSERT_EQ(BuildDemo("data").status, 0);
  InDirectory("data", [] {
    // What a season in use holds besides the supplied data: one team's statistics entered for
    // a game whose other copy is still empty, a spread in both copies, a bowl's teams, a changed
    // home-field advantage, bets and picks.
    auto season = SeasonFile::Open(Season::kCurrent, true);
    ASSERT_TRUE(season);
    // Finds the first week-11 game between two database teams, taking it from the first block that
    // has one; the comma expression records both the team and the position.
    int team = 0, position = 0;
    for (int t = 1; t <= 80 && team == 0; ++t) {
      for (int n = 1; n <= season->GameCount(t); ++n) {
        const GameRecord g = season->ReadGame(t, n);
        if (g.week == 11 && g.visitor <= 80 && g.home <= 80) team = t, position = n;
      }
    }
    ASSERT_NE(team, 0);
    GameRecord g = season->ReadGame(team, position);
    // The spread is in tenths: -65 is -6.5 points, which is how it appears in the bet and pick
    // spreadsheets checked at the end.
    g.homePoints = 31, g.visitorPoints = 7, g.visitorRushYards = 88, g.spreadTenths = -65;
    ASSERT_TRUE(season->WriteGame(team, position, g));
    // Both teams are in the record, so visitor + home - team gives the opponent: for 3 at 7 seen
    // from team 7, 3 + 7 - 7 = 3.
    const int other = g.visitor + g.home - team;
    const auto copy = season->FindGameOfWeek(other, 11);
    ASSERT_TRUE(copy);
    // The opponent's copy gets the spread but no scores, so the two copies differ, and only an
    // export that keeps each copy as it is can give the same bytes back.
    GameRecord o = season->ReadGame(other, *copy);
    o.spreadTenths = -65;
    ASSERT_TRUE(season->WriteGame(other, *copy, o));
    ASSERT_TRUE(season->WriteHomeFieldAdvantage(7, 9));

    // Collects every team already in a bowl. The 0 of open bowls lands in the set too, which is
    // harmless because the search for free teams starts at team 1.
    std::set<int> inBowls;
    for (int b = 1; b <= kBowls; ++b) {
      inBowls.insert(BowlFile::ReadBowlGame(b).visitor);
      inBowls.insert(BowlFile::ReadBowlGame(b).home);
    }
    std::vector<int> free;
    for (int t = 1; t <= 80 && free.size() < 2; ++t) {
      if (!inBowls.contains(t)) free.push_back(t);
    }
    // Bowl 18 must still be open in the demo, so that naming its teams is a change that has to
    // come back out of the export.
    ASSERT_EQ(BowlFile::ReadBowlGame(18).visitor, 0);
    GameRecord bowl = BowlFile::ReadBowlGame(18);
    // Two teams that play in no bowl are chosen, since a team in two bowls is refused by build, as
    // the TeamInTwoBowls case shows.
    bowl.visitor = static_cast<std::int16_t>(free[0]),
    bowl.home = static_cast<std::int16_t>(free[1]);
    bowl.spreadTenths = 1000;
    ASSERT_TRUE(BowlFile::WriteBowlGame(18, bowl));

    // A settled home side bet on that game at -6.5, whose exported row is checked below for its
    // words and numbers.
    BetRecord bet;
    bet.betWeek = 11, bet.betType = BetType::kSide, bet.betResult = BetResult::kWon;
    bet.betTeam = g.home, bet.betOpponent = g.visitor, bet.betSide = BetSide::kHome;
    bet.betTeamPoints = 31, bet.betOpponentPoints = 7;
    bet.betLineTenths = -65, bet.betAmount = 110, bet.betVigTenths = 100;
    ASSERT_TRUE(BetFile::AppendBet(bet));
    ASSERT_TRUE(PickFile::StorePick(11, PickDecision::kHome, g.home, g.visitor, -65, false, 11));
  });
  // Export writes spreadsheet sources from the data directory; build turns them into a new
  // directory whose files must match the originals and pass check.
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
  // The codes come out as words (side, won, home), the line in points as -6.5, and the vigorish of
  // 100 tenths of a percent as 10.
  EXPECT_NE(betsText.find("1,11,side,won,"), std::string::npos) << betsText;
  EXPECT_NE(betsText.find(",home,-6.5,110,10\n"), std::string::npos) << betsText;
  const auto picks = ReadBytesOf("sources/picks.csv");
  const std::string picksText(picks.begin(), picks.end());
  EXPECT_NE(picksText.find("1,11,home,"), std::string::npos) << picksText;
  EXPECT_NE(picksText.find(",-6.5,no,11,0,0,\n"), std::string::npos) << picksText;
}

TEST_F(DataToolTest, ExportRefusesAHelpTextOverTheLimit) {
  ASSERT_EQ(BuildDemo("data").status, 0);
  // Resizing to 2^40 bytes makes a sparse file, so no disk space is needed; export refuses it by
  // its size alone.
  fs::resize_file(fs::path("data") / kHelpTextFile, std::uintmax_t{1} << 40);
  const ToolRun run = RunTool("export data sources");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.Problems(), std::vector<std::string>{
                                "GRD.TXT: larger than 64 MiB, the most an input file may hold"});
}

TEST_F(DataToolTest, AnExportTheDiskCannotHoldLeavesTheOldSourcesWhole) {
  ASSERT_EQ(BuildDemo("data").status, 0);
  ASSERT_EQ(RunTool("export data sources").status, 0);
  std::map<std::string, std::vector<std::uint8_t>> before;
  // Keeps the bytes of every source the first export wrote, to compare after the export that
  // cannot finish.
  for (const std::string& name : NamesIn("sources")) before[name] = ReadBytesOf("sources/" + name);

  // A disk with room for 16 KB a file: the game files of the demo season are larger.
  const CommandRun run =
      RunCommand("trap '' XFSZ; ulimit -f 32; " + std::string(GRIDWISE_BINARY_DIR) +
                 "/gridwise-data export data sources 2>&1");
  // With the trap ignoring SIGXFSZ, a write past the ulimit -f limit fails with File too large
  // instead of killing the tool, which is why status 1 and a message can be expected.
  EXPECT_EQ(run.status, 1) << run.output;
  // Export writes each file under a hidden .new name first; the failure names that file.
  EXPECT_NE(run.output.find("sources/.games1994.csv.new: cannot be written (File too large)"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("nothing written to "), std::string::npos) << run.output;
  // None of the old sources may have been replaced by a new one.
  for (const auto& [name, bytes] : before) EXPECT_EQ(ReadBytesOf("sources/" + name), bytes) << name;
  std::set<std::string> names;
  for (const auto& [name, bytes] : before) names.insert(name);
  // Equal name sets also mean every .new file was removed again.
  EXPECT_EQ(NamesIn("sources"), names);
  // The old sources, left whole, still build.
  EXPECT_EQ(RunTool("build sources again").status, 0);
}

// --- faults in a data directory

struct DamagedData {
  // Also serves as the test's name through the name generator at the end of the instantiation.
  std::string what;
  // Damages the built demo directory (the current directory) and gives the one line check
  // should print for it.
  std::function<std::string()> damage;
  // The export of the damaged directory is refused by build as well.
  bool exportRefused = false;
};

// Append mode puts the text after the file's current end; binary mode keeps each '\n' a single
// byte.
void Append(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out << text;
}

std::string Num(long value) {
  return std::to_string(value);
}

// Formats where check places a game of the current season: the block's team, the game's position
// in that block, and the game's week and teams.
std::string Where(int team, int n, const GameRecord& g) {
  return "SCHED94C.DAT: team " + Num(team) + ", game " + Num(n) + " (week " + Num(g.week) + ", " +
         Num(g.visitor) + " at " + Num(g.home) + ")";
}

// Writes the value as two bytes into record `team` of the current season file, opened for reading
// and writing, which changes that team's index entry and leaves the rest of the file alone.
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
// Scans team 1's games for one against a database team, finds that opponent's copy of it and looks
// for a week strictly between the weeks of the copy's neighbours (0 and 16 at the ends of the
// block) in which team 1 has no game. A copy in week 4 between weeks 3 and 6 can only go to week
// 5. All zeros come back when no game fits.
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
// Walks the teams from 80 down and returns the first that has at least two games and whose last
// game is against an opponent above 80, with the week of the game before it; all zeros when none
// fits. Changing such a game touches no copy in another block, so check has one problem to report.
LastGame LastOutsideGame(const SeasonFile& season) {
  for (int t = 80; t >= 1; --t) {
    const int n = season.GameCount(t);
    const GameRecord g = season.ReadGame(t, n);
    if (n >= 2 && (g.visitor > 80 || g.home > 80)) return {t, n, g, season.ReadGame(t, n - 1).week};
  }
  return {};
}

// A game of the season played between two database teams, with a score other than 0-0: its
// team in whose block it stands, its position there, and the game.
struct ScoredGame {
  int team = 0, n = 0;
  GameRecord game;
};
// Takes each game once, from the block of the lower-numbered team (other > t), and passes over
// games without statistics or ending 0-0.
ScoredGame FindScoredGame(const SeasonFile& season) {
  for (int t = 1; t <= 80; ++t) {
    for (int n = 1; n <= season.GameCount(t); ++n) {
      const GameRecord g = season.ReadGame(t, n);
      const int other = g.visitor + g.home - t;
      if (other <= 80 && other > t && DataPresent(g) && g.homePoints + g.visitorPoints > 0) {
        return {t, n, g};
      }
    }
  }
  return {};
}

// A bet and a pick as the program writes them, on a game not played yet.
BetRecord SoundBet() {
  // The line of -35 tenths is -3.5 points, and a vigorish of 100 tenths of a percent is 10
  // percent, inside the 0-990 that check allows.
  BetRecord bet;
  bet.betWeek = 11, bet.betType = BetType::kSide, bet.betTeam = 1, bet.betOpponent = 2;
  bet.betSide = BetSide::kHome, bet.betLineTenths = -35, bet.betAmount = 10;
  bet.betVigTenths = 100;
  return bet;
}
// pickGamesUsed of 11 is the top of the 4-11 range check accepts, as the PickOfGamesUsed12 case
// shows.
PickRecord SoundPick() {
  PickRecord pick;
  pick.pickWeek = 11, pick.pickSide = PickSide::kHome, pick.pickTeam = 1, pick.pickOpponent = 2;
  pick.pickLineTenths = -35, pick.pickGamesUsed = 11;
  return pick;
}
// The bet file as one sound bet changed by `change`, and the line check gives for it.
std::function<std::string()> OneBet(std::function<void(BetRecord&)> change, std::string line) {
  // Makes a damage step that writes a bet file holding only the changed bet and returns check's
  // line for it, headed by the file and "bet 1". change and line are captured by value because the
  // step runs later, inside the data directory.
  return [change, line] {
    BetRecord bet = SoundBet();
    change(bet);
    WriteBetFile({bet});
    return "BETS94C.DAT: bet 1: " + line;
  };
}
// The same for the pick file, headed by "pick 1".
std::function<std::string()> OnePick(std::function<void(PickRecord&)> change, std::string line) {
  return [change, line] {
    PickRecord pick = SoundPick();
    change(pick);
    WritePickFile({pick});
    return "PICKS94C.DAT: pick 1: " + line;
  };
}

// Adds a help topic after the others: its lines to GRD.TXT, ended as the build ends them, and
// its entry to GRD.IDX.
void AppendHelpTopic(int topic, const std::vector<std::string>& lines) {
  auto text = ReadBytesOf(kHelpTextFile);
  auto index = ReadBytesOf(kHelpIndexFile);
  std::array<std::uint8_t, 6> entry{};
  // An index entry is six bytes: the topic's offset in the text as 32 bits, here the old end of
  // the text, then its number as 16 bits. Each line gets CR LF, and a line holding only '|' ends
  // the topic.
  PutI32(entry, 0, static_cast<std::int32_t>(text.size()));
  PutI16(entry, 4, static_cast<std::int16_t>(topic));
  index.insert(index.end(), entry.begin(), entry.end());
  for (const std::string& line : lines) {
    text.insert(text.end(), line.begin(), line.end());
    text.insert(text.end(), {'\r', '\n'});
  }
  text.insert(text.end(), {'|', '\r', '\n'});
  WriteBytes(kHelpTextFile, text);
  WriteBytes(kHelpIndexFile, index);
}
std::vector<std::string> HelpLines(int count, const std::string& last = "A line of help.") {
  std::vector<std::string> lines(static_cast<std::size_t>(count), "A line of help.");
  lines.back() = last;
  return lines;
}

// Lets gtest show a case by its name in test listings and failure messages.
void PrintTo(const DamagedData& data, std::ostream* os) {
  *os << data.what;
}

// Adds the DamagedData parameter to DataToolTest, so each case gets its own directory and demo
// build.
class DamagedDataTest : public DataToolTest, public ::testing::WithParamInterface<DamagedData> {};

// Requires check to exit 1 with exactly the one line the damage step returned. For the cases
// marked exportRefused, the damaged directory still exports, but build then refuses the exported
// sources.
TEST_P(DamagedDataTest, CheckReportsTheOneProblem) {
  ASSERT_EQ(BuildDemo("data").status, 0);
  std::string problem;
  // The damage step runs inside data, so the file names it uses are relative to it.
  InDirectory("data", [&] { problem = GetParam().damage(); });
  const ToolRun run = RunTool("check data");
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.Problems().size(), 1u) << run.output;
  EXPECT_EQ(run.Problems()[0], problem);
  if (GetParam().exportRefused) {
    ASSERT_EQ(RunTool("export data sources").status, 0);
    const ToolRun rebuilt = RunTool("build sources again");
    EXPECT_EQ(rebuilt.status, 1) << rebuilt.output;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachFault, DamagedDataTest,
    ::testing::Values(
        DamagedData{"TruncatedGameFile",
                    [] {
                      // Cutting 30 bytes leaves the index promising games the file no longer
                      // holds. By the expected message a game takes 24 bytes besides 264 others: a
                      // 2664-byte file holds (2664 - 264) / 24 = 100 games.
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
                      // Setting team 6's entry one below team 5's makes the index fall, which
                      // check reports with both values.
                      PutIndexEntry(6, static_cast<std::int16_t>(idx[5] - 1));
                      return "SCHED94C.DAT: the team index falls from " + Num(idx[5]) +
                             " (team 5) to " + Num(idx[5] - 1) + " (team 6)";
                    }},
        DamagedData{"IndexShortOfTheFile",
                    [] {
                      const auto idx = SeasonFile::Open(Season::kCurrent)->ReadTeamIndex();
                      // Lowers team 81's entry, the last, by one. With idx[81] = 100 the message
                      // reads 2808 bytes ((100 + 17) × 24) against 98 games taking 2784 ((100 +
                      // 16) × 24): the file is one game longer than the index accounts for.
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
                      // Swapping visitor and home in the opponent's copy keeps the week, so the
                      // turned-round copy is the only problem.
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
                      // The free week FindMovable found keeps the opponent's block in week order
                      // and gives team 1 no second game that week, so the moved copy is the only
                      // problem.
                      copy.week = static_cast<std::int16_t>(game.freeWeek);
                      season->WriteGame(game.other, game.m, copy);
                      return Where(1, game.n, game.game) + ": team " + Num(game.other) +
                             "'s copy is in week " + Num(game.freeWeek);
                    }},
        DamagedData{"CopyMissing",
                    [] {
                      auto season = SeasonFile::Open(Season::kCurrent, true);
                      const Movable game = FindMovable(*season);
                      // The copy's team-1 side becomes 137, so it no longer matches team 1's game,
                      // and that game has no copy left.
                      GameRecord copy = season->ReadGame(game.other, game.m);
                      (copy.visitor == 1 ? copy.visitor : copy.home) = 137;
                      season->WriteGame(game.other, game.m, copy);
                      return Where(1, game.n, game.game) + ": team " + Num(game.other) +
                             "'s block has no copy of the game";
                    }},
        DamagedData{"TeamNumberOutOfRange",
                    [] {
                      auto season = SeasonFile::Open(Season::kCurrent, true);
                      // The side that is not the block's own team becomes 140, past the 137 team
                      // numbers; as the game's only copy it breaks nothing else.
                      LastGame last = LastOutsideGame(*season);
                      (last.game.home == last.team ? last.game.visitor : last.game.home) = 140;
                      season->WriteGame(last.team, last.n, last.game);
                      return Where(last.team, last.n, last.game) + ": team number 140 is not 1-137";
                    }},
        DamagedData{"WeekOutOfOrder",
                    [] {
                      auto season = SeasonFile::Open(Season::kCurrent, true);
                      LastGame last = LastOutsideGame(*season);
                      // One week before the previous game's week: after a game in week 9, the last
                      // game becomes week 8.
                      last.game.week = static_cast<std::int16_t>(last.previousWeek - 1);
                      season->WriteGame(last.team, last.n, last.game);
                      return Where(last.team, last.n, last.game) + ": week " + Num(last.game.week) +
                             " stands after week " + Num(last.previousWeek);
                    }},
        DamagedData{
            "PartialBetRecord",
            [] {
              // Two sound bets on games not played yet, and the start of a third.
              BetRecord bet;
              // Two bets take 44 bytes, so cutting the file to 50 leaves 6 bytes of a third, and
              // by the expected message a bet record is 22 bytes.
              bet.betWeek = 11, bet.betType = BetType::kSide, bet.betTeam = 1;
              bet.betOpponent = 2, bet.betSide = BetSide::kHome, bet.betAmount = 10;
              WriteBetFile({bet, bet});
              auto bytes = ReadBytesOf(kBetFile);
              bytes.resize(50, 0);
              WriteBytes(kBetFile, bytes);
              return std::string(
                  "BETS94C.DAT: 50 bytes: 2 whole bet records and 6 bytes of a partial one");
            }},
        DamagedData{"BetOfWeek999", OneBet([](BetRecord& b) { b.betWeek = 999; },
                                           "week 999 is not 1-16")},
        DamagedData{"BetOfWeek0", OneBet([](BetRecord& b) { b.betWeek = 0; },
                                         "week 0 is not 1-16")},
        DamagedData{"BetOfType7",
                    OneBet([](BetRecord& b) { b.betType = static_cast<BetType>(7); },
                           "type 7 is not -1 (side), 1 (under), 2 (over) or 0 (deleted)")},
        DamagedData{"BetWithResult3",
                    OneBet([](BetRecord& b) { b.betResult = static_cast<BetResult>(3); },
                           "result 3 is not 0 (open), -1 (won), 1 (lost) or 2 (push)")},
        DamagedData{"BetOnTeamMinus5", OneBet([](BetRecord& b) { b.betTeam = -5; },
                                              "team number -5 is not 1-137")},
        DamagedData{"BetAgainstOpponent300", OneBet([](BetRecord& b) { b.betOpponent = 300; },
                                                    "opponent number 300 is not 1-137")},
        DamagedData{"BetOnATeamAgainstItself", OneBet([](BetRecord& b) { b.betOpponent = 1; },
                                                      "team and opponent are both 1")},
        DamagedData{"BetOfAmountMinus32768", OneBet([](BetRecord& b) { b.betAmount = -32768; },
                                                    "amount -32768 is not 0-32750")},
        DamagedData{"BetOfAmount32751", OneBet([](BetRecord& b) { b.betAmount = 32751; },
                                               "amount 32751 is not 0-32750")},
        DamagedData{"BetOfVigorishMinus1", OneBet([](BetRecord& b) { b.betVigTenths = -1; },
                                                  "vigorish -1 is not 0-990 tenths of a percent")},
        DamagedData{"BetOnSide4",
                    OneBet([](BetRecord& b) { b.betSide = static_cast<BetSide>(4); },
                           "side 4 is not -1 (home), 0 (visitor) or 1 (under or over)")},
        DamagedData{"OverBetOnTheHomeSide",
                    OneBet([](BetRecord& b) { b.betType = BetType::kOver; },
                           "an under or over bet with side -1, that of a side bet")},
        DamagedData{"PickOfWeekMinus3", OnePick([](PickRecord& p) { p.pickWeek = -3; },
                                                "week -3 is not 1-16")},
        DamagedData{"PickOnSide4",
                    OnePick([](PickRecord& p) { p.pickSide = static_cast<PickSide>(4); },
                            "side 4 is not -1 (home), 0 (visitor) or 1 (withdrawn)")},
        DamagedData{"PickOfTeam0", OnePick([](PickRecord& p) { p.pickTeam = 0; },
                                           "team number 0 is not 1-137")},
        DamagedData{"PickWithLastYearsStats5",
                    [] {
                      // The 16-bit value at byte 12 of the first pick, which check reads as last
                      // year's stats, is set to 5 in the written bytes.
                      WritePickFile({SoundPick()});
                      auto bytes = ReadBytesOf(kPickFile);
                      PutI16(bytes, 12, 5);
                      WriteBytes(kPickFile, bytes);
                      return std::string(
                          "PICKS94C.DAT: pick 1: last year's stats 5 is not -1 (on) or 0 (off)");
                    }},
        DamagedData{"PickOfGamesUsed12", OnePick([](PickRecord& p) { p.pickGamesUsed = 12; },
                                                 "previous games used 12 is not 4-11")},
        DamagedData{"OpenBetOnAScoredGame",
                    [] {
                      // An import cut short after the game was written, before its bets.
                      const ScoredGame scored = FindScoredGame(*SeasonFile::Open(Season::kCurrent));
                      BetRecord bet = SoundBet();
                      bet.betWeek = scored.game.week, bet.betTeam = scored.game.visitor;
                      bet.betOpponent = scored.game.home, bet.betSide = BetSide::kVisitor;
                      // A settled and a deleted copy of the same bet come first, so only bet 3,
                      // still open, is reported.
                      BetRecord settled = bet;
                      settled.betResult = BetResult::kWon;
                      BetRecord deleted = bet;
                      deleted.betType = BetType::kDeleted;
                      WriteBetFile({settled, deleted, bet});
                      return "BETS94C.DAT: bet 3 (week " + Num(bet.betWeek) + ", " +
                             Num(bet.betTeam) + " against " + Num(bet.betOpponent) +
                             ") is open though the game's final score is entered: import the "
                             "week again";
                    }},
        DamagedData{"UnscoredPickOnAScoredGame",
                    [] {
                      const ScoredGame scored = FindScoredGame(*SeasonFile::Open(Season::kCurrent));
                      PickRecord pick = SoundPick();
                      pick.pickWeek = scored.game.week, pick.pickTeam = scored.game.home;
                      pick.pickOpponent = scored.game.visitor;
                      // The withdrawn copy is not reported; only pick 2, never scored, is.
                      PickRecord withdrawn = pick;
                      withdrawn.pickSide = PickSide::kWithdrawn;
                      WritePickFile({withdrawn, pick});
                      return "PICKS94C.DAT: pick 2 (week " + Num(pick.pickWeek) + ", " +
                             Num(pick.pickTeam) + " against " + Num(pick.pickOpponent) +
                             ") has no points though the game's final score is entered: import "
                             "the week again";
                    }},
        DamagedData{"CopiesWithDifferentScores",
                    [] {
                      auto season = SeasonFile::Open(Season::kCurrent, true);
                      const ScoredGame scored = FindScoredGame(*season);
                      const GameRecord& g = scored.game;
                      // The opponent is found as in the export test, from both team numbers of the
                      // game.
                      const int other = g.visitor + g.home - scored.team;
                      const int m = *season->FindGameOfWeek(other, g.week);
                      GameRecord copy = season->ReadGame(other, m);
                      // Two fields of the opponent's copy differ; the expected line lists both,
                      // visitor_pass before home_points, each with the copy's value and then this
                      // block's in brackets.
                      copy.homePoints = static_cast<std::int16_t>(copy.homePoints + 2);
                      copy.visitorPassYards = static_cast<std::int16_t>(copy.visitorPassYards - 9);
                      season->WriteGame(other, m, copy);
                      return "SCHED94C.DAT: team " + Num(scored.team) + ", game " + Num(scored.n) +
                             " (week " + Num(g.week) + ", " + Num(g.visitor) + " at " +
                             Num(g.home) + "): team " + Num(other) +
                             "'s copy differs: visitor_pass " + Num(copy.visitorPassYards) +
                             " (here " + Num(g.visitorPassYards) + "), home_points " +
                             Num(copy.homePoints) + " (here " + Num(g.homePoints) + ")";
                    }},
        DamagedData{"HelpLineWiderThanTheBox",
                    [] {
                      // A 60-character fourth line is one wider than the 59 the box shows; build
                      // refuses the exported text as well.
                      AppendHelpTopic(999, HelpLines(4, std::string(60, 'x')));
                      return std::string(
                          "GRD.TXT: help topic 999, line 4 is 60 characters long; the help box "
                          "shows 59");
                    },
                    true},
        DamagedData{"HelpTopicLongerThanTheViewerReads",
                    [] {
                      // 86 lines is one more than the 85 the viewer reads.
                      AppendHelpTopic(999, HelpLines(86));
                      return std::string(
                          "GRD.TXT: help topic 999 has 86 lines, more than the 85 the help viewer "
                          "reads");
                    },
                    true},
        DamagedData{"HelpLineThatBeginsATopic",
                    [] {
                      // Written into GRD.TXT this line is only text, but in exported sources a
                      // line starting with "#topic " opens a topic, so check reports it.
                      AppendHelpTopic(999, HelpLines(4, "#topic 998"));
                      return std::string(
                          "GRD.TXT: help topic 999, line 4 starts with \"#topic \", which would "
                          "begin another topic when it is built");
                    }},
        DamagedData{"HelpTopicTwice",
                    [] {
                      // Counted before the append, so the new entry is number entries + 1; it
                      // repeats the topic of entry 1, which stays the one shown.
                      const int entries = static_cast<int>(ReadHelpIndex().size());
                      AppendHelpTopic(ReadHelpIndex()[0].topic, HelpLines(4));
                      return "GRD.IDX: entry " + Num(entries + 1) + " (topic " +
                             Num(ReadHelpIndex()[0].topic) +
                             "): the topic already has entry 1, the one the help box shows";
                    },
                    true},
        DamagedData{"HelpTopicNumberedBelow1",
                    [] {
                      const int entries = static_cast<int>(ReadHelpIndex().size());
                      // -4 lies below 1, the lowest topic number.
                      AppendHelpTopic(-4, HelpLines(4));
                      return "GRD.IDX: entry " + Num(entries + 1) +
                             " (topic -4): a help topic is numbered from 1 to 32767";
                    },
                    true},
        DamagedData{"ProgramHelpTopicBlank",
                    [] {
                      // The program's topic 10 made to point at a topic of two heading lines.
                      auto index = ReadBytesOf(kHelpIndexFile);
                      // The added topic has two heading lines, then an empty line and one of
                      // blanks, so nothing shows past its first two lines.
                      AppendHelpTopic(999, {"Heading", "Heading", "", "  "});
                      const auto grown = ReadBytesOf(kHelpIndexFile);
                      // Walks the old index six bytes at a time and, for topic 10, copies in the
                      // first four bytes of the new last entry, its offset, so topic 10 points at
                      // the added text. The old index without the new entry is written back,
                      // leaving topic 999 unlisted.
                      for (std::size_t at = 0; at + 6 <= index.size(); at += 6) {
                        if (GetI16(index, at + 4) == 10) {
                          std::copy(grown.end() - 6, grown.end() - 2, index.begin() +
                                        static_cast<std::ptrdiff_t>(at));
                        }
                      }
                      WriteBytes(kHelpIndexFile, index);
                      return std::string(
                          "GRD.TXT: help topic 10 shows nothing: past its first two lines, which "
                          "the help box never shows, it is blank");
                    }},
        DamagedData{"HelpTextOverTheLimit",
                    [] {
                      // A sparse file over the size limit, as in the export test.
                      fs::resize_file(kHelpTextFile, std::uintmax_t{1} << 40);
                      return std::string(
                          "GRD.TXT: larger than 64 MiB, the most an input file may hold");
                    }},
        DamagedData{"HelpTextOfTooManyLines",
                    [] {
                      // Adding 100000 newlines takes the help text past the line limit while the
                      // file stays small.
                      Append(kHelpTextFile, std::string(100000, '\n'));
                      return std::string(
                          "GRD.TXT: more than 100000 lines, the most an input file may hold");
                    }},
        DamagedData{"HelpTopicMissing",
                    [] {
                      auto index = ReadBytesOf(kHelpIndexFile);
                      // The last entry's topic is its final two bytes; dropping those six bytes
                      // leaves the topic without an entry.
                      const int topic = GetI16(index, index.size() - 2);
                      index.resize(index.size() - 6);
                      WriteBytes(kHelpIndexFile, index);
                      return "GRD.IDX: no entry for help topic " + Num(topic);
                    }},
        DamagedData{"SettingOutOfRange",
                    [] {
                      // The first value of the settings file is made out of range; check names it
                      // and the scheme it reads instead.
                      WriteBytes("CONFIG.DAT", {0x52, 0x08, 100, 0, 0, 0, 11, 0, 0, 0});
                      return std::string("CONFIG.DAT: colour scheme 2130 is not 1-7 (read as 3)");
                    }},
        DamagedData{"SettingsFlagOutOfRange",
                    [] {
                      // Differs from the settings bytes used elsewhere in these tests only in the
                      // fifth byte, which check reads as the automatic vigorish flag.
                      WriteBytes("CONFIG.DAT", {3, 0, 100, 0, 1, 0, 11, 0, 0, 0});
                      return std::string(
                          "CONFIG.DAT: automatic vigorish 1 is not -1 or 0 (read as 0)");
                    }},
        DamagedData{"SettingsFileOfAnotherLength",
                    [] {
                      // Two more bytes make 12, while the settings file must be exactly 10.
                      WriteBytes("CONFIG.DAT", {3, 0, 100, 0, 0, 0, 11, 0, 0, 0, 0, 0});
                      return std::string("CONFIG.DAT: 12 bytes; the file has 10");
                    }},
        DamagedData{"OpeningScreenMissing",
                    [] {
                      // A missing opening screen is also one line.
                      std::filesystem::remove(kOpeningScreenFile);
                      return std::string("GRD-OPN.DAT: missing");
                    }}),
    [](const ::testing::TestParamInfo<DamagedData>& info) { return info.param.what; });

// Six seeded runs fill every data file with up to 4999 random bytes. Check must answer 1 and
// export 0 or 1; a sanitizer fault exits with 86 and fails both.
TEST_F(DataToolTest, AnyFileContentIsReportedNotFatal) {
  const std::vector<std::string> files = {"SCHED94C.DAT", "GRD1993.DAT", "TEAMS.DAT",
                                          "BOWLS94.DAT",  "GRD.TXT",     "GRD.IDX",
                                          "GRD-OPN.DAT",  "BETS94C.DAT", "PICKS94C.DAT"};
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const fs::path data = "garbage" + std::to_string(seed);
    fs::create_directories(data);
    std::mt19937 random(seed);
    for (const std::string& name : files) {
      // The seed fixes the sequence, so a failing run can be repeated.
      std::vector<std::uint8_t> bytes(random() % 5000);
      for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
      WriteBytes(data / name, bytes);
    }
    if (seed % 2 == 0) {
      // An index that climbs properly but promises far more games than the file holds.
      std::vector<std::uint8_t> season = ReadBytesOf(data / "SCHED94C.DAT");
      // Grown to at least 162 bytes, room for 81 two-byte entries, so the index can be written
      // over the random bytes.
      season.resize(std::max<std::size_t>(season.size(), 162));
      // Team t's entry goes at byte 2 × (t - 1), so team 81's lands at byte 160.
      for (int t = 1; t <= 81; ++t)
        PutI16(season, static_cast<std::size_t>(2 * (t - 1)), t == 81 ? 32767 : 1);
      WriteBytes(data / "SCHED94C.DAT", season);
    }
    const ToolRun check = RunTool("check " + data.string());
    // Every garbage directory must give problems and status 1, not a clean check.
    EXPECT_EQ(check.status, 1) << check.output;
    const ToolRun exported = RunTool("export " + data.string() + " out" + std::to_string(seed));
    EXPECT_TRUE(exported.status == 0 || exported.status == 1) << exported.output;
  }
}

// --- malformed sources: a small valid source set, then one fault at a time.

const std::string kGameHeader =
    "week,visitor,home,visitor_points,visitor_rush,visitor_pass,visitor_giveaways,"
    "home_points,home_rush,home_pass,home_giveaways,spread,block\n";

// Every topic the program asks for, topic 10 last: lines added at the end join it. The others are
// bare topic lines (lines 2-37), and topic 10 begins on line 38.
const std::string kOtherTopics =
    "#topic 20\n#topic 30\n#topic 33\n#topic 37\n#topic 40\n#topic 50\n#topic 60\n#topic 80\n"
    "#topic 90\n#topic 100\n#topic 105\n#topic 106\n#topic 107\n#topic 108\n#topic 109\n"
    "#topic 110\n#topic 120\n#topic 130\n#topic 150\n#topic 160\n#topic 170\n#topic 190\n"
    "#topic 200\n#topic 210\n#topic 220\n#topic 223\n#topic 225\n#topic 227\n#topic 228\n"
    "#topic 230\n#topic 240\n#topic 245\n#topic 250\n#topic 255\n#topic 260\n#topic 265\n";
const std::string kSmallHelp = "notes\n" + kOtherTopics + "#topic 10\nhidden\nhidden\nShown line\n";

// A small valid source set: teams 1-3 with conferences given by name and by number (one name
// quoted around a comma), outside team 81 without one, two 1994 games (week 1 Alpha at Bravo with
// statistics, week 2 Outsider at Alpha empty and without a line), one 1993 game, a week date in
// each date form, one home-field value, 18 open bowls, the small help, and an opening screen whose
// 25 × 80 colour map uses the one legend key.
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
  // Every bowl from 1 to 18 is listed open, as build requires all 18.
  std::string bowls = "bowl,name,visitor,home,spread\n";
  for (int b = 1; b <= 18; ++b)
    bowls += std::to_string(b) + ",Bowl " + std::to_string(b) + ",,,NL\n";
  WriteString(dir / "bowls.csv", bowls);
  WriteString(dir / "help.txt", kSmallHelp);
  WriteString(dir / "opening.txt", "Welcome\n");
  // The legend line maps "." to a colour and is followed by 25 rows of 80 keys.
  std::string colors = ". = 07\n";
  for (int r = 0; r < 25; ++r) colors += std::string(80, '.') + "\n";
  WriteString(dir / "opening-colors.txt", colors);
}

// The small help text without one of its topic lines.
std::string HelpWithout(const std::string& line) {
  // Removes the first occurrence of line; the line must be in the text, since erase throws when
  // find gives npos.
  std::string text = kSmallHelp;
  return text.erase(text.find(line), line.size());
}

// A text as UTF-16 (little-endian) saves it, with the byte-order mark or without.
std::string Utf16(const std::string& ascii, bool mark = true) {
  std::string text = mark ? "\xFF\xFE" : "";
  // Each character is followed by a zero byte, which is how little-endian UTF-16 stores ASCII.
  for (char c : ascii) text += std::string{c, '\0'};
  return text;
}

// Rows of 80 dots, for filling a replaced colour map out to its 25 rows.
std::string ManyRows(int rows) {
  std::string text;
  for (int r = 0; r < rows; ++r) text += std::string(80, '.') + "\n";
  return text;
}

// Reads the built files back: the quoted name keeps its comma, team 1 has both its games, Bravo's
// week-1 copy holds -3.5 as -35 tenths, the week-2 game holds kNoLine, and the dated week reads
// 940903.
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

TEST_F(DataToolTest, ABuildThatCannotReplaceEveryFileReplacesNone) {
  WriteSmallSources("src");
  ASSERT_EQ(RunTool("build src data").status, 0);
  // A directory where the help index belongs, found only after the season file comes first.
  fs::remove("data/GRD.IDX");
  fs::create_directory("data/GRD.IDX");
  std::map<std::string, std::vector<std::uint8_t>> before;
  // Keeps the bytes of the other six files to compare after the refused build.
  for (const std::string& name : kDataFiles) {
    if (name != "GRD.IDX") before[name] = ReadBytesOf(fs::path("data") / name);
  }
  // A changed source means a build that went through would change SCHED94C.DAT, which holds the
  // home-field advantage; equal bytes afterwards show it was not replaced.
  WriteString("src/homefield.csv", "team,points\n1,5\n");

  const ToolRun run = RunTool("build src data");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.Lines(),
            (std::vector<std::string>{
                "gridwise-data: data/GRD.IDX: is a directory, so no file can take its place",
                "gridwise-data: nothing written to data"}));
  for (const auto& [name, bytes] : before) {
    EXPECT_EQ(ReadBytesOf(fs::path("data") / name), bytes) << name;
  }
  std::set<std::string> names(kDataFiles.begin(), kDataFiles.end());
  // Equal names: no temporary file remains and the GRD.IDX directory is still in place.
  EXPECT_EQ(NamesIn("data"), names);
}

// Paths the file system will not follow and arguments that name nothing: every command answers
// with one line and its status, never an abort.
TEST_F(DataToolTest, BadPathsAndArgumentsGetOneLineInEveryCommand) {
  // "locked" gets no permissions, so locked/data cannot be reached and locked cannot be entered;
  // "loop" is a symbolic link to itself; "adir" is a directory where a file is expected; "holed"
  // is the sources with help.txt turned into a directory.
  WriteSmallSources("src");
  ASSERT_EQ(RunTool("build src data").status, 0);
  fs::create_directory("locked");
  fs::copy("data", "locked/data");
  fs::permissions("locked", fs::perms::none);
  fs::create_symlink("loop", "loop");
  fs::create_directory("adir");
  fs::copy("src", "holed");
  fs::remove("holed/help.txt");
  fs::create_directory("holed/help.txt");
  // 31 components of 200 characters and 30 slashes make 6230 characters, past the system's limit
  // for a path.
  std::string tooLong = std::string(200, 'a');
  for (int i = 0; i < 30; ++i) tooLong += "/" + std::string(200, 'a');

  struct Case {
    const char* name;
    std::string args;
    int status;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> denied = {"gridwise-data: locked/data: Permission denied"};
  const std::vector<std::string> looping = {
      "gridwise-data: loop: Too many levels of symbolic links"};
  const std::vector<std::string> tooLongPath = {"gridwise-data: " + tooLong +
                                                ": File name too long"};
  // An empty argument is a usage error with status 2, not a failure of the file system.
  auto empty = [](const char* command) {
    return std::vector<std::string>{"gridwise-data: " + std::string(command) +
                                    ": an empty argument names nothing"};
  };
  const std::vector<std::string> isDirectory = {"gridwise-data: adir is a directory, not a file"};
  const Case cases[] = {
      {"check, a data directory that may not be reached", "check locked/data", 1, denied},
      {"check, a data directory that may not be entered",
       "check locked",
       1,
       {"gridwise-data: locked: Permission denied"}},
      {"export, from a data directory that may not be reached", "export locked/data out", 1,
       denied},
      {"import, into a data directory that may not be reached", "import week.csv locked/data", 1,
       denied},
      {"record, a data directory that may not be reached", "record locked/data", 1, denied},
      {"build, into a data directory that may not be reached", "build src locked/data", 1, denied},
      {"check, a loop of links", "check loop", 1, looping},
      {"export, into a loop of links", "export data loop", 1, looping},
      {"import, a file that is a loop of links", "import loop data", 1, looping},
      {"record, a chart into a loop of links", "record data --svg loop", 1, looping},
      {"build, from a loop of links", "build loop data", 1, looping},
      {"check, a path over the system's limit", "check " + tooLong, 1, tooLongPath},
      {"export, into a path over the limit", "export data " + tooLong, 1, tooLongPath},
      {"import, a file over the limit", "import " + tooLong + " data", 1, tooLongPath},
      {"record, a chart over the limit", "record data --svg " + tooLong, 1, tooLongPath},
      {"build, into a path over the limit", "build src " + tooLong, 1, tooLongPath},
      {"check, an empty argument", "check ''", 2, empty("check")},
      {"import, an empty file name", "import '' data", 2, empty("import")},
      {"export, an empty directory name", "export data ''", 2, empty("export")},
      {"record, an empty chart name", "record data --svg ''", 2, empty("record")},
      {"build, an empty source directory", "build '' data", 2, empty("build")},
      {"import, a file that is a directory", "import adir data", 1, isDirectory},
      {"record, a chart that is a directory", "record data --svg adir", 1, isDirectory},
      {"build, a source file that is a directory",
       "build holed out",
       1,
       {"help.txt: cannot be read from holed (it is a directory)",
        "gridwise-data: nothing written to out"}},
  };
  // As a user without privileges, for whom a directory without permissions is closed.
  const std::string answers = InUnprivilegedChild([&] {
    std::string text;
    for (const Case& c : cases) {
      const ToolRun run = RunTool(c.args);
      // Results cross back from the child as one string: the status, a newline and the output for
      // each case, then the record separator 0x1E; the parent splits on it below in the same
      // order.
      text += std::to_string(run.status) + "\n" + run.output + '\x1e';
    }
    return text;
  });
  fs::permissions("locked", fs::perms::owner_all);
  // Each record is rebuilt into a ToolRun so Lines can be compared as in the other tests.
  std::istringstream in(answers);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string answer;
    ASSERT_TRUE(std::getline(in, answer, '\x1e')) << answers;
    const auto newline = answer.find('\n');
    ASSERT_NE(newline, std::string::npos) << answer;
    ToolRun run;
    run.status = std::stoi(answer.substr(0, newline));
    run.output = answer.substr(newline + 1);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_EQ(run.Lines(), c.lines);
  }
  // The refused build from holed made no out directory.
  EXPECT_FALSE(fs::exists("out"));
}

// The small season lists only a few of the 80 database teams: the others come back out of an
// export unlisted, as they went in.
TEST_F(DataToolTest, ASeasonWithoutEveryTeamListedExportsAndBuildsBackTheSameBytes) {
  WriteSmallSources("src");
  ASSERT_EQ(RunTool("build src data").status, 0);
  ASSERT_EQ(RunTool("export data sources").status, 0);
  const ToolRun rebuilt = RunTool("build sources again");
  ASSERT_EQ(rebuilt.status, 0) << rebuilt.output;
  for (const std::string& name : kDataFiles) {
    EXPECT_EQ(ReadBytesOf(fs::path("again") / name), ReadBytesOf(fs::path("data") / name)) << name;
  }
}

// One malformed-source case: text added to one source file or replacing it; an empty appended text
// without replace removes the file instead.
struct Fault {
  const char* what;
  const char* file;
  std::string appended;  // added at the end of the file
  std::string message;   // the one problem reported
  bool replace = false;  // the text replaces the file instead
};

// Shows a case by its message.
void PrintTo(const Fault& fault, std::ostream* os) {
  *os << fault.message;
}

class MalformedSourceTest : public DataToolTest, public ::testing::WithParamInterface<Fault> {};

// Whichever way the file is spoiled, build exits 1 with exactly one problem line and creates no
// data directory at all.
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
              "home_pass,home_giveaways,spread,block[,total]",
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
              "help.txt line 42: the line is 60 characters long; the help box shows 59"},
        Fault{"HelpLineEndsTopic", "help.txt", "| not a topic end\n",
              "help.txt line 42: a line starting with \"|\" would end the topic early"},
        Fault{"HelpTopicTwice", "help.txt", "#topic 10\n",
              "help.txt line 42: topic 10 already begins on line 38"},
        Fault{"HelpTopicNotANumber", "help.txt", "#topic ten\n",
              "help.txt line 42: \"ten\" is not a topic number from 1 to 32767"},
        Fault{"HelpCharacterOutsideCodePage", "help.txt", "Ein \xE2\x82\xAC\n",
              "help.txt line 42: character 5 has no place in the data files' character set"},
        Fault{"TooManyColourRows", "opening-colors.txt", "x = 1E\n" + std::string(80, 'y') + "\n",
              "opening-colors.txt: 26 rows of colour keys; the screen has 25"},
        Fault{"ColourKeyNotInLegend", "opening-colors.txt",
              ". = 07\n" + std::string(79, '.') + "z\n" + ManyRows(24),
              "opening-colors.txt line 2: column 80: the key \"z\" is not in the legend", true},
        Fault{"OpeningRowTooLong", "opening.txt", std::string(81, '-') + "\n",
              "opening.txt line 2: the row is 81 characters long; the screen has 80 columns"},
        Fault{"SourceFileMissing", "bowls.csv", "", "bowls.csv: cannot be read from src"},
        Fault{"DatabaseTeamWithoutConference", "teams.csv", "4,Delta,\n",
              "teams.csv line 6, field \"conference\": missing: team 4 is a database team and "
              "belongs to a conference 1-10 (the number or its name)"},
        Fault{"DatabaseTeamInConferenceZero", "teams.csv", "4,Delta,0\n",
              "teams.csv line 6, field \"conference\": \"0\" is neither a conference number 1-10 "
              "nor a conference name"},
        Fault{"SpreadOfAHundredReadsAsNoLine", "games1994.csv", "3,2,3,,,,,,,,,100,\n",
              "games1994.csv line 4, field \"spread\": \"100\" is not a spread from -99.5 to 99.5 "
              "(or NL)"},
        Fault{"SpreadBeyondTheImportsRange", "games1994.csv", "3,2,3,,,,,,,,,-3276.8,\n",
              "games1994.csv line 4, field \"spread\": \"-3276.8\" is not a spread from -99.5 to "
              "99.5 (or NL)"},
        Fault{"BowlSpreadOfMinusAHundred", "bowls.csv",
              "bowl,name,visitor,home,spread\n1,Rose,1,2,-100\n",
              "bowls.csv line 2, field \"spread\": \"-100\" is not a spread from -99.5 to 99.5 (or "
              "NL)",
              true},
        Fault{"WeekDateAllNines", "weeks.csv", "1994,2,999999\n",
              "weeks.csv line 4, field \"date\": \"999999\" is not a date such as 1994-09-03 (or "
              "six digits YYMMDD)"},
        Fault{"WeekDateAllZeros", "weeks.csv", "1994,2,000000\n",
              "weeks.csv line 4, field \"date\": \"000000\" is not a date such as 1994-09-03 (or "
              "six digits YYMMDD)"},
        Fault{"HelpTextEmpty", "help.txt", "",
              "help.txt: topics 10, 20, 30, 33, 37, 40, 50, 60, 80, 90, 100, 105, 106, 107, 108, "
              "109, 110, 120, 130, 150, 160, 170, 190, 200, 210, 220, 223, 225, 227, 228, 230, "
              "240, 245, 250, 255, 260 and 265 are missing; the program asks for each of them",
              true},
        Fault{"HelpTopicMissing", "help.txt", HelpWithout("#topic 228\n"),
              "help.txt: topic 228 is missing; the program asks for it", true},
        Fault{"HelpTextInUtf16", "help.txt", Utf16(kSmallHelp),
              "help.txt: the file is saved as UTF-16; save it as UTF-8", true},
        Fault{"TeamsInUtf16WithoutItsMark", "teams.csv", Utf16("team,name,conference\n", false),
              "teams.csv: the file is saved as UTF-16; save it as UTF-8", true}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.what); });

// Each source grown to a sparse 2^40 bytes is refused by its size before it is read, and no data
// directory is made.
TEST_F(DataToolTest, ASourceOverTheLimitIsRefusedUnread) {
  for (const std::string name : {"teams.csv", "games1993.csv", "help.txt", "opening.txt"}) {
    SCOPED_TRACE(name);
    WriteSmallSources("src");
    // Far more than memory would take in, without the disk space.
    fs::resize_file(fs::path("src") / name, std::uintmax_t{1} << 40);
    const ToolRun run = RunTool("build src data");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.Problems(),
              std::vector<std::string>{name + ": larger than 64 MiB, the most an input file may "
                                              "hold"});
    EXPECT_FALSE(fs::exists("data"));
  }
}

// --- import: the small season's week-2 game, Outsider (81) at Alpha (1), from a file.

const std::string kResultHeader =
    "week,visitor,home,visitor_points,visitor_rush,visitor_pass,visitor_giveaways,"
    "home_points,home_rush,home_pass,home_giveaways\n";

// The files of a directory, each with a digest of its bytes, so that a failure names the file
// added, removed or changed.
using Files = std::map<std::string, std::size_t>;
Files FilesOf(const fs::path& dir) {
  Files files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const auto bytes = ReadBytesOf(entry.path());
    files[entry.path().filename()] =
        std::hash<std::string>{}(std::string(bytes.begin(), bytes.end()));
  }
  return files;
}

class ImportToolTest : public DataToolTest {
 protected:
  // Every import test starts from the small season built into data.
  ImportToolTest() {
    WriteSmallSources("src");
    EXPECT_EQ(RunTool("build src data").status, 0);
  }
  static std::vector<std::uint8_t> Season() {
    return ReadBytesOf(fs::path("data") / "SCHED94C.DAT");
  }
};

TEST_F(ImportToolTest, DryRunSumsUpAndTheImportWritesOnceForAll) {
  // The row gives alpha as visitor and outsider as home, the reverse of the schedule and in
  // lowercase; the import turns it round, so Alpha's 35 points become homePoints and Outsider's 4
  // giveaways visitorGiveaways.
  WriteString("week2.csv", kResultHeader + "2,alpha,outsider,35,250,180,1,3,60,40,4\n");
  const auto before = Season();
  const ToolRun dry = RunTool("import --dry-run week2.csv data");
  EXPECT_EQ(dry.status, 0) << dry.output;
  EXPECT_NE(dry.output.find("Team copies to write:  1"), std::string::npos) << dry.output;
  EXPECT_NE(dry.output.find("Dry run: nothing written."), std::string::npos) << dry.output;
  // The dry run writes nothing, not even a settings file.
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
  // Importing the same file again gives status 0 and the same bytes.
  EXPECT_EQ(RunTool("import week2.csv data").status, 0);
  EXPECT_EQ(Season(), once);
}

// Every row is checked before anything is written: all three problems are reported, each with its
// line, and the season is unchanged.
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

TEST_F(ImportToolTest, AFileOverTheLimitIsRefusedUnread) {
  WriteString("huge.csv", kResultHeader);
  fs::resize_file("huge.csv", std::uintmax_t{1} << 40);
  // Far fewer bytes, but each line costs memory: empty lines, one past the limit.
  WriteString("lines.csv", kResultHeader + std::string(100000, '\n'));
  const auto before = Season();
  struct Case {
    const char* name;
    std::string file;
    std::string problem;
  } cases[] = {
      {"a file of a terabyte", "huge.csv",
       "huge.csv: larger than 64 MiB, the most an input file may hold"},
      {"a device that never ends", "/dev/zero",
       "zero: larger than 64 MiB, the most an input file may hold"},
      {"too many lines", "lines.csv",
       "lines.csv: more than 100000 lines, the most an input file may hold"},
  };
  // /dev/zero never ends, so the limit has to hold while reading as well as by size; the message
  // names it by its file name alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = RunTool("import " + c.file + " data");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.Problems(), std::vector<std::string>{c.problem});
    EXPECT_EQ(Season(), before);
  }
}

// While the program, an import or a build holds the data directory, neither an import, its dry
// run nor a build writes anything there, and each says who holds it; once it has gone they go on.
TEST_F(ImportToolTest, RefusesWhileTheDirectoryIsHeldAndNamesTheHolder) {
  struct Case {
    const char* what;
    std::optional<DirectoryHolder> holder;  // none: a holder that does not say what it is
    std::string message;
  } cases[] = {
      {"the program", DirectoryHolder::kProgram,
       "gridwise-data: Gridwise is running in data; leave it first (nothing written)"},
      {"an import", DirectoryHolder::kImport,
       "gridwise-data: another gridwise-data import is running in data; let it finish first "
       "(nothing written)"},
      {"a build", DirectoryHolder::kBuild,
       "gridwise-data: another gridwise-data build is running in data; let it finish first "
       "(nothing written)"},
      {"another program", std::nullopt,
       "gridwise-data: data is in use by another program; try again once it has ended (nothing "
       "written)"},
  };
  WriteString("week2.csv", kResultHeader + "2,81,1,3,60,40,4,35,250,180,1\n");
  const Files before = FilesOf("data");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataDirectoryLock holder;
    // A holder that says nothing is a bare flock on the directory, as in the lock tests; the named
    // ones are DataDirectoryLock claims.
    const int unnamed = c.holder ? -1 : ::open("data", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (c.holder) {
      ASSERT_EQ(holder.Claim("data", *c.holder).status, DirectoryLockStatus::kClaimed);
    } else {
      ASSERT_EQ(::flock(unnamed, LOCK_EX | LOCK_NB), 0);
    }
    // An import, its dry run and a build all refuse with the same single line naming the holder.
    for (const std::string args :
         {"import week2.csv data", "import --dry-run week2.csv data", "build src data"}) {
      const ToolRun run = RunTool(args);
      EXPECT_EQ(run.status, 1) << args;
      EXPECT_EQ(run.Lines(), std::vector<std::string>{c.message}) << args;
    }
    // No file in data was added, removed or changed.
    EXPECT_EQ(FilesOf("data"), before);
    if (unnamed >= 0) ::close(unnamed);
  }
  // The lock object and the descriptor of each case are gone by now, so build and import go
  // through.
  EXPECT_EQ(RunTool("build src data").status, 0);
  EXPECT_EQ(RunTool("import week2.csv data").status, 0);
}

// An import that refuses, for whatever reason, leaves the data directory as it found it, and so
// does a dry run; an import that writes leaves no settings file of its own either.
TEST_F(ImportToolTest, LeavesNoFileBehindInTheDataDirectory) {
  WriteString("week2.csv", kResultHeader + "2,81,1,3,60,40,4,35,250,180,1\n");
  WriteString("bad.csv", kResultHeader + "2,81,1,3,60,40,4,35,250,180,1000\n");
  // A directory holding no season at all.
  fs::create_directory("empty");
  struct Case {
    const char* what;
    std::string args;
    fs::path dir;
    int status;
  } cases[] = {
      {"a row with a problem", "import bad.csv data", "data", 1},
      {"a directory holding no season", "import week2.csv empty", "empty", 1},
      {"a dry run", "import --dry-run week2.csv data", "data", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Compares the files of whichever directory the case points at, before and after.
    const Files before = FilesOf(c.dir);
    const ToolRun run = RunTool(c.args);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_EQ(FilesOf(c.dir), before);
  }
  ASSERT_EQ(RunTool("import week2.csv data").status, 0);
  // An import that writes leaves no CONFIG.DAT either.
  EXPECT_FALSE(fs::exists(fs::path("data") / "CONFIG.DAT"));
}

// --- building over a season in use: the small season with week 2's result imported, and bets
// and picks on both of its games.

BetRecord BetOn(int week, int team, int opponent, BetType type, BetResult result) {
  // A home side bet of 100 at a vigorish of 100 tenths, on the given game with the given type and
  // result.
  BetRecord bet;
  bet.betWeek = static_cast<std::int16_t>(week);
  bet.betType = type;
  bet.betResult = result;
  bet.betTeam = static_cast<std::int16_t>(team);
  bet.betOpponent = static_cast<std::int16_t>(opponent);
  bet.betSide = BetSide::kHome;
  bet.betAmount = 100;
  bet.betVigTenths = 100;
  return bet;
}

PickRecord PickOn(int week, int team, int opponent) {
  // A home pick that uses 11 previous games, on the given game.
  PickRecord pick;
  pick.pickWeek = static_cast<std::int16_t>(week);
  pick.pickSide = PickSide::kHome;
  pick.pickTeam = static_cast<std::int16_t>(team);
  pick.pickOpponent = static_cast<std::int16_t>(opponent);
  pick.pickGamesUsed = 11;
  return pick;
}

class SeasonInUseTest : public ImportToolTest {
 protected:
  // Adds to the small season the week-2 result, a settled bet on week 1, an open and a deleted bet
  // on week 2, and a pick on each game.
  SeasonInUseTest() {
    WriteString("week2.csv", kResultHeader + "2,81,1,3,60,40,4,35,250,180,1\n");
    EXPECT_EQ(RunTool("import week2.csv data").status, 0);
    InDirectory("data", [] {
      WriteBetFile({BetOn(1, 2, 1, BetType::kSide, BetResult::kWon),
                    BetOn(2, 1, 81, BetType::kSide, BetResult::kOpen),
                    BetOn(2, 1, 81, BetType::kDeleted, BetResult::kOpen)});
      WritePickFile({PickOn(1, 2, 1), PickOn(2, 1, 81)});
    });
  }
  static std::map<std::string, std::vector<std::uint8_t>> Files() {
    // Whole bytes of each file, so that any change at all shows.
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const std::string& name : NamesIn("data")) files[name] = ReadBytesOf("data/" + name);
    return files;
  }
};

TEST_F(SeasonInUseTest, ABuildThatWouldLoseEntriesSaysWhatAndWritesNothingUnlessForced) {
  // The deleted bet is never counted: the first case names one open bet in week 2 though two bets
  // stand there.
  const std::string first = "gridwise-data: building over the season in data would lose:";
  const std::string last =
      "gridwise-data: nothing written to data (--force builds over it all the same)";
  const std::string onThem = " on games the sources drop or whose results they change";
  struct Case {
    const char* name;
    std::function<void()> sources;  // makes the sources of "src"
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a games file with only its header",
       [] { WriteString("src/games1994.csv", kGameHeader); },
       {first,
        "  2 games with results the sources lack or change (week 1: Alpha at Bravo; week 2: "
        "Outsider at Alpha)",
        "  1 open bet" + onThem + " (week 2: Outsider at Alpha)",
        "  1 settled bet" + onThem + " (week 1: Alpha at Bravo)",
        "  2 picks" + onThem + " (week 1: Alpha at Bravo; week 2: Outsider at Alpha)", last}},
      {"the sources the season was built from, without the imported result",
       [] {},
       {first, "  1 game with results the sources lack or change (week 2: Outsider at Alpha)",
        "  1 open bet" + onThem + " (week 2: Outsider at Alpha)",
        "  1 pick" + onThem + " (week 2: Outsider at Alpha)", last}},
      {"a score changed in the exported sources",
       [] {
         // The export holds both results; raising Bravo's home points from 21 to 24 changes week
         // 1's result.
         ASSERT_EQ(RunTool("export data src").status, 0);
         const auto bytes = ReadBytesOf("src/games1994.csv");
         std::string games(bytes.begin(), bytes.end());
         const std::string played = "1,1,2,10,100,150,2,21,";
         ASSERT_NE(games.find(played), std::string::npos) << games;
         games.replace(games.find(played), played.size(), "1,1,2,10,100,150,2,24,");
         WriteString("src/games1994.csv", games);
       },
       {first, "  1 game with results the sources lack or change (week 1: Alpha at Bravo)",
        "  1 settled bet" + onThem + " (week 1: Alpha at Bravo)",
        "  1 pick" + onThem + " (week 1: Alpha at Bravo)", last}},
  };
  const auto inUse = Files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same in-use files and fresh sources.
    fs::remove_all("src");
    fs::remove_all("data");
    fs::create_directory("data");
    for (const auto& [name, bytes] : inUse) WriteBytes("data/" + name, bytes);
    WriteSmallSources("src");
    c.sources();

    const ToolRun run = RunTool("build src data");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.Lines(), c.lines);
    // The refused build changed no file in data.
    EXPECT_EQ(Files(), inUse);

    // Told to, the build replaces the season; the bets and picks stay as they are.
    const ToolRun forced = RunTool("build --force src data");
    EXPECT_EQ(forced.status, 0) << forced.output;
    // Forced, the build replaces the season file but leaves the bet and pick files as they were.
    EXPECT_NE(ReadBytesOf("data/SCHED94C.DAT"), inUse.at("SCHED94C.DAT"));
    EXPECT_EQ(ReadBytesOf("data/BETS94C.DAT"), inUse.at("BETS94C.DAT"));
    EXPECT_EQ(ReadBytesOf("data/PICKS94C.DAT"), inUse.at("PICKS94C.DAT"));
  }
}

// The bowl's teams were named in the program and a bet placed on it; sources that still leave the
// bowl open would leave the bet on a bowl game no longer there.
TEST_F(SeasonInUseTest, ABetOnABowlTheSourcesLeaveOpenIsTold) {
  ASSERT_EQ(RunTool("export data src").status, 0);
  InDirectory("data", [] {
    // Bowl 5 gets Charlie, Jr (3) against Bravo (2) in the data only, after the export; the
    // exported sources still have it open.
    GameRecord bowl = BowlFile::ReadBowlGame(5);
    bowl.visitor = 3, bowl.home = 2;
    ASSERT_TRUE(BowlFile::WriteBowlGame(5, bowl));
    // An open bet in kBowlWeek on the two teams of bowl 5.
    WriteBetFile({BetOn(kBowlWeek, 2, 3, BetType::kSide, BetResult::kOpen)});
  });
  const ToolRun run = RunTool("build src data");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.Lines(),
            (std::vector<std::string>{
                "gridwise-data: building over the season in data would lose:",
                "  1 open bet on games the sources drop or whose results they change (Bowl 5 Bowl: "
                "Charlie, Jr vs. Bravo)",
                "gridwise-data: nothing written to data (--force builds over it all the same)"}));
  // A fresh export carries the named bowl, so the build no longer loses the bet.
  ASSERT_EQ(RunTool("export data src").status, 0);
  EXPECT_EQ(RunTool("build src data").status, 0);
}

// Export, edit, build over the same directory: what the season holds comes back out, so nothing
// is lost and no --force is needed.
TEST_F(SeasonInUseTest, AnExportEditedAndBuiltOverTheSeasonNeedsNoForce) {
  ASSERT_EQ(RunTool("export data edited").status, 0);
  const auto teams = ReadBytesOf("edited/teams.csv");
  std::string text(teams.begin(), teams.end());
  text.replace(text.find("Bravo"), 5, "Bravo Two");
  WriteString("edited/teams.csv", text);
  const auto before = Files();

  const ToolRun run = RunTool("build edited data");
  EXPECT_EQ(run.status, 0) << run.output;
  // A build that loses nothing prints nothing.
  EXPECT_EQ(run.output, "");
  InDirectory("data", [] { EXPECT_EQ(TrimmedName(ReadTeamNames().Name(2)), "Bravo Two"); });
  auto after = Files();
  EXPECT_NE(after["TEAMS.DAT"], before.at("TEAMS.DAT"));
  // Only TEAMS.DAT may change; with its old bytes put back the files must match.
  after["TEAMS.DAT"] = before.at("TEAMS.DAT");
  EXPECT_EQ(after, before);
}

TEST_F(ImportToolTest, InputEchoedInAMessageHasItsControlCharactersEscaped) {
  const std::string row = "2,81,1,3,60,40,4,35,250,180,1\n";
  // The NUL is added as a char because a string literal would end there; further down, a literal
  // is split after \x07 so the following d is not read as a hex digit.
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
      {"the sources of a build", "build 'src\x1b[2J' out",
       "gridwise-data: src\\x1b[2J is not a directory"},
      {"an unknown command", "'\x1b[2J'", "gridwise-data: unknown command '\\x1b[2J'"},
      {"an option of record", "record data '\x1b[5m'",
       "gridwise-data: record: '\\x1b[5m' is not understood"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun run = RunTool(c.args);
    EXPECT_NE(run.output.find(c.shown), std::string::npos) << run.output;
    // Any byte below 0x20 other than the newline, or 0x7F, counts as a control character that
    // reached the output unescaped.
    const auto control = std::find_if(run.output.begin(), run.output.end(), [](char ch) {
      const auto byte = static_cast<unsigned char>(ch);
      return (byte < 0x20 && ch != '\n') || byte == 0x7F;
    });
    EXPECT_EQ(control, run.output.end()) << "a control character reached the terminal";
  }
}

// The bet file is made read-only, the rest of data writable, and the import runs as an
// unprivileged user, so the result is written but the bet cannot be settled: status 1, no bets
// settled, a line saying so, and the bet file unchanged.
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
  // The directory is opened to everyone so the unprivileged child can write there.
  fs::permissions("data", perms::all);
  for (const auto& entry : fs::directory_iterator("data")) {
    fs::permissions(entry.path(), perms::owner_read | perms::owner_write | perms::group_read |
                                      perms::group_write | perms::others_read |
                                      perms::others_write);
  }
  const fs::path betFile = fs::path("data") / kBetFile;
  // Only read permission is left on the bet file.
  fs::permissions(betFile, perms::owner_read | perms::group_read | perms::others_read);
  const auto before = ReadBytesOf(betFile);

  const std::string answer = InUnprivilegedChild([] {
    const ToolRun run = RunTool("import week1.csv data");
    return std::to_string(run.status) + "\n" + run.output;
  });
  // The child's answer begins with the status, then a newline and the output.
  EXPECT_TRUE(answer.starts_with("1\n")) << answer;
  EXPECT_NE(answer.find("Bets settled:          0"), std::string::npos) << answer;
  EXPECT_NE(answer.find("Line 2: written; not every bet and pick settled"), std::string::npos)
      << answer;
  EXPECT_EQ(ReadBytesOf(betFile), before);
}

}  // namespace
}  // namespace gw::test
