// The import and "Data Entry..." must leave the same files behind: on two copies of one data
// directory, the same week's figures are keyed into the data-entry screen for each database team
// in one and imported through "Import Data..." in the other, and the season, bet and pick files
// are compared byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/global_keys.h"
#include "app/program.h"
#include "screens/import_data.h"
#include "screens/team_chooser.h"
#include "screens/weekly_data_entry.h"
#include "season/season_file.h"
#include "season_builder.h"
#include "test_support.h"
#include "tui/screen.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWeek = 5;
constexpr int kOutsider = 90;

// One game's result: each side's points, rushing yards, passing yards and giveaways.
struct Result {
  int visitor, home;
  std::array<int, 4> v, h;
  bool homeFirst = false;      // the import file names the home team first
  bool enteredBefore = false;  // both copies hold another score already
};

// Week 5: 4 at 3, 1 at 2 (given home team first), the outsider at 5 (with a negative figure),
// 6 at 7 (entered before, so overwritten).
const std::vector<Result> kResults = {
    {4, 3, {17, 120, 180, 2}, {24, 210, 95, 1}},
    {1, 2, {31, 150, 260, 0}, {28, 90, 310, 3}, true},
    {kOutsider, 5, {3, -12, 70, 4}, {45, 300, 150, 0}},
    {6, 7, {10, 99, 101, 1}, {13, 140, 160, 2}, false, true},
};

std::string ImportFile() {
  auto figures = [](const std::array<int, 4>& f) {
    std::string text;
    for (int x : f) text += "," + std::to_string(x);
    return text;
  };
  std::string text =
      "week,visitor,home,visitor_points,visitor_rush,visitor_pass,visitor_giveaways,"
      "home_points,home_rush,home_pass,home_giveaways\n";
  for (const Result& r : kResults) {
    text += std::to_string(kWeek) + "," +
            (r.homeFirst ? std::to_string(r.home) + "," + std::to_string(r.visitor) + figures(r.h) +
                               figures(r.v)
                         : std::to_string(r.visitor) + "," + std::to_string(r.home) + figures(r.v) +
                               figures(r.h)) +
            "\n";
  }
  return text;
}

// The keys of "Data Entry..." for one team: the team, its week from the top of the list, then
// the eight lines in screen order (rushing and passing offense and defense, points for and
// against, giveaways, takeaways) and Y; and Y again when the other team's copy holds another
// score and the entry asks whether to save anyway.
std::vector<std::string> DataEntryKeys(const Result& r, int team, bool otherCopyDiffers) {
  std::vector<std::string> keys = {kEnter, kHome};
  keys.insert(keys.end(), kWeek - 1, kDown);
  keys.push_back(kEnter);
  const auto& own = team == r.home ? r.h : r.v;
  const auto& other = team == r.home ? r.v : r.h;
  for (int f : {own[1], own[2], other[1], other[2], own[0], other[0], own[3], other[3]}) {
    for (char c : std::to_string(f)) keys.push_back(std::string(1, c));
    keys.push_back(kEnter);
  }
  keys.push_back("y");
  if (otherCopyDiffers) keys.push_back("y");
  return keys;
}

GameRecord Game(int week, int visitor, int home, int spreadTenths) {
  return ScheduledGame(week, visitor, home, spreadTenths);
}

BetRecord Bet(BetType type, int team, int opponent, BetSide side, int lineTenths,
              int week = kWeek) {
  return {static_cast<std::int16_t>(week),
          type,
          BetResult::kOpen,
          static_cast<std::int16_t>(team),
          0,
          static_cast<std::int16_t>(opponent),
          0,
          side,
          static_cast<std::int16_t>(lineTenths),
          100,
          100};
}

PickRecord Pick(PickSide side, int team, int opponent, int week = kWeek) {
  return {static_cast<std::int16_t>(week),
          side,
          static_cast<std::int16_t>(team),
          static_cast<std::int16_t>(opponent),
          -35,
          0,
          false,
          11,
          0,
          0};
}

class ImportMatchesDataEntryTest : public ConsoleTest {
 protected:
  ImportMatchesDataEntryTest() {
    for (int t = 1; t <= 7; ++t) {
      if (t != 5) builder.current.AddGame(Game(kWeek - 2, t, kOutsider + t, -30));
    }
    builder.current.AddGame(Game(kWeek, 4, 3, -70));
    builder.current.AddGame(Game(kWeek, 1, 2, 30));
    builder.current.AddGame(Game(kWeek, kOutsider, 5, kNoLine));
    GameRecord entered = Game(kWeek, 6, 7, -25);
    entered.visitorPoints = 7, entered.homePoints = 9, entered.visitorRushYards = 50;
    builder.current.AddGame(entered);
    builder.current.AddGame(Game(kWeek + 1, 2, 4, -35));
    builder.WriteAll();
    // Open bets of every kind on the week's games (one settled already, which is settled
    // again), with a deleted bet and one of another week that must stay as they are.
    BetRecord settled = Bet(BetType::kSide, 6, 7, BetSide::kVisitor, 25);
    settled.betResult = BetResult::kLost, settled.betTeamPoints = 7, settled.betOpponentPoints = 9;
    WriteBetFile({
        Bet(BetType::kSide, 3, 4, BetSide::kHome, -70),
        Bet(BetType::kSide, 4, 3, BetSide::kVisitor, 70),
        Bet(BetType::kUnder, 2, 1, BetSide::kTotal, 555),
        Bet(BetType::kOver, 2, 1, BetSide::kTotal, 585),
        Bet(BetType::kSide, 1, 2, BetSide::kVisitor, 30),
        Bet(BetType::kOver, 7, 6, BetSide::kTotal, 230),
        settled,
        Bet(BetType::kDeleted, 3, 4, BetSide::kHome, -70),
        Bet(BetType::kSide, 2, 4, BetSide::kHome, -35, kWeek + 1),
    });
    WritePickFile({Pick(PickSide::kHome, 3, 4), Pick(PickSide::kVisitor, 1, 2),
                   Pick(PickSide::kWithdrawn, 7, 6), Pick(PickSide::kHome, 5, kOutsider),
                   Pick(PickSide::kHome, 4, 2, kWeek + 1)});
    tables.names = ReadTeamNames();
    tables.helpIndex = ReadHelpIndex();
    ApplyColorScheme(colors, program.settings.colorScheme);
    InstallGlobalKeys(program);
  }

  // "Data Entry..." as the menu runs it: the team list opened on `team`, then the entry.
  void DataEntry(int team, const std::vector<std::string>& keys) {
    SCOPED_TRACE("team " + std::to_string(team));
    console.Keys(keys);
    run.selectedTeam = team;
    EXPECT_FALSE(Run([&] {
      SetCursor(3, 34, false);
      std::vector<std::string> teams = TeamNameList(tables.names);
      SavedArea underList = ChooseTeam(teams, run, colors);
      if (run.selectedTeam != 0) EnterWeeklyData(run, tables.names, colors, underList);
    }));
    EXPECT_TRUE(console.ScriptDone());
  }

  using Snapshot = std::map<std::string, std::vector<std::uint8_t>>;
  static Snapshot Files() {
    Snapshot files;
    for (const char* name : {kCurrentSeasonFile, kBetFile, kPickFile})
      files[name] = ReadBytesOf(name);
    return files;
  }
  // Where two snapshots first differ ("" when they are the same), naming the file.
  static std::string Difference(const Snapshot& a, const Snapshot& b) {
    for (const auto& [name, bytes] : a) {
      const auto& other = b.at(name);
      const auto at = std::mismatch(bytes.begin(), bytes.end(), other.begin(), other.end());
      if (at.first != bytes.end() || at.second != other.end())
        return name + " differs at byte " + std::to_string(at.first - bytes.begin());
    }
    return "";
  }

  SeasonBuilder builder;
  Program program;
  RunState& run = program.run;
  SeasonTables& tables = program.tables;
  ScreenColors& colors = program.colors;
};

TEST_F(ImportMatchesDataEntryTest, ImportingAWeekWritesTheBytesKeyingItInWrites) {
  const fs::path base = fs::current_path();
  for (const char* copy : {"keyed", "imported"}) {
    fs::create_directory(copy);
    for (const auto& entry : fs::directory_iterator(base)) {
      if (entry.is_regular_file())
        fs::copy_file(entry.path(), base / copy / entry.path().filename());
    }
  }
  const Snapshot original = Files();

  fs::current_path(base / "keyed");
  for (const Result& r : kResults) {
    // The visitor is keyed in first: only it finds the home team's copy still as it was.
    for (const int team : {r.visitor, r.home}) {
      if (team <= kDatabaseTeams)
        DataEntry(team, DataEntryKeys(r, team, r.enteredBefore && team == r.visitor));
    }
  }
  const Snapshot keyed = Files();

  fs::current_path(base / "imported");
  WriteString("week5.csv", ImportFile());
  // The only file in the list, the summary's Y, and a key after the account.
  console.Keys({kEnter, "y", kEnter});
  EXPECT_FALSE(
      Run([&] { ImportData(program.settings, run, tables.names, tables.helpIndex, colors); }));
  EXPECT_TRUE(console.ScriptDone());
  const Snapshot imported = Files();
  fs::current_path(base);

  EXPECT_EQ(Difference(imported, keyed), "");
  // Every kind of bet and the picks were settled, so the comparison covers them all.
  for (const char* name : {kCurrentSeasonFile, kBetFile, kPickFile}) {
    SCOPED_TRACE(name);
    EXPECT_NE(keyed.at(name), original.at(name));
  }
  const auto bets = keyed.at(kBetFile);
  auto bet = [&](int n) {
    return DecodeBet(std::span(bets).subspan(static_cast<std::size_t>(n - 1) * kBetRecordBytes,
                                             kBetRecordBytes));
  };
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE("bet " + std::to_string(n));
    EXPECT_NE(bet(n).betResult, BetResult::kOpen);
  }
  EXPECT_EQ(bet(8), DecodeBet(std::span(original.at(kBetFile)).subspan(7 * kBetRecordBytes, 22)));
  EXPECT_EQ(bet(9).betResult, BetResult::kOpen);
}

}  // namespace
}  // namespace gw::test
