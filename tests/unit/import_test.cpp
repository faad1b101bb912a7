/*
 * Tests importing a results CSV into the current season file. The fixture fills a temporary
 * directory with a season (mostly week 5), a bet file and a pick file. Plan writes the text to
 * disk and calls PlanImport against a season opened without the true flag. ApplyImport then takes
 * that plan and a season opened with true, so planning always comes first and a plan with problems
 * writes nothing. The tests check several things: that the bytes written match the data-entry path
 * (EnterAsDataEntry then SettleGame) for either column order, the counts in the summary and the
 * account, the wording of problems, and how far a failed write gets.
 */
#include "domain/import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "domain/settlement.h"
#include "season_builder.h"
#include "storage/storage_faults.h"
#include "test_support.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

// kOutsider is above the 1-80 range of database teams that the "two outside teams" problem names,
// so its games have only one copy to write.
constexpr int kWeek = 5;
constexpr int kOutsider = 90;

// The header a file must begin with; the error text for a wrong header shows the spread column may
// be left off.
const std::string kHeader =
    "week,visitor,home,visitor_points,visitor_rush,visitor_pass,visitor_giveaways,"
    "home_points,home_rush,home_pass,home_giveaways,spread\n";

// One game's result: the visitor's four figures and the home team's (points, rushing yards,
// passing yards, giveaways).
struct Result {
  int week, visitor, home;
  // Figures in header order: points, rushing yards, passing yards, giveaways.
  std::array<int, 4> v, h;
  // Left empty, the line still ends in a comma, so CsvLine always writes 12 fields with a blank
  // spread.
  std::string spread = "";
};

// The result as a line of the import file, home team first when `reversed`.
std::string CsvLine(const Result& r, bool reversed = false) {
  auto figures = [](const std::array<int, 4>& f) {
    return std::to_string(f[0]) + "," + std::to_string(f[1]) + "," + std::to_string(f[2]) + "," +
           std::to_string(f[3]);
  };
  // Team numbers and figure arrays swap together, so each team keeps its own figures while the
  // columns claim it is the visitor; {5,4,3,...} reversed reads "5,3,4,24,210,95,1,17,120,180,2,".
  const int first = reversed ? r.home : r.visitor, second = reversed ? r.visitor : r.home;
  const auto& a = reversed ? r.h : r.v;
  const auto& b = reversed ? r.v : r.h;
  return std::to_string(r.week) + "," + std::to_string(first) + "," + std::to_string(second) + "," +
         figures(a) + "," + figures(b) + "," + r.spread + "\n";
}

// The default of -70 tenths is the line that EachTeamsFiguresLandOnItsOwnSide expects to survive
// the import.
GameRecord Game(int week, int visitor, int home, int spreadTenths = -70) {
  return ScheduledGame(week, visitor, home, spreadTenths);
}

// Every bet risks 100 with vig 100 tenths; only the kind, teams, side, line and week vary between
// the fixture's bets.
BetRecord Bet(BetType type, int team, int opponent, BetSide side, int lineTenths,
              int week = kWeek) {
  BetRecord b;
  b.betWeek = static_cast<std::int16_t>(week);
  b.betType = type;
  b.betTeam = static_cast<std::int16_t>(team);
  b.betOpponent = static_cast<std::int16_t>(opponent);
  b.betSide = side;
  b.betLineTenths = static_cast<std::int16_t>(lineTenths);
  b.betAmount = 100;
  b.betVigTenths = 100;
  return b;
}

// Each pick carries the same line and games-used count; the side kWithdrawn marks one that no
// import scores.
PickRecord Pick(PickSide side, int team, int opponent, int week = kWeek) {
  PickRecord p;
  p.pickWeek = static_cast<std::int16_t>(week);
  p.pickSide = side;
  p.pickTeam = static_cast<std::int16_t>(team);
  p.pickOpponent = static_cast<std::int16_t>(opponent);
  p.pickLineTenths = -35;
  p.pickGamesUsed = 11;
  return p;
}

// Week 5: team 4 visits team 3, team 1 visits team 2, team 5 is at home to an opponent outside
// the database, team 6 visits team 7 (already entered). Open bets of every kind and picks lie on
// the week's games; others lie on week 4 and on a deleted bet.
const std::vector<Result> kWeekResults = {
    {kWeek, 4, 3, {17, 120, 180, 2}, {24, 210, 95, 1}},
    {kWeek, 1, 2, {31, 150, 260, 0}, {28, 90, 310, 3}},
    {kWeek, kOutsider, 5, {3, 60, 70, 4}, {45, 300, 150, 0}},
    {kWeek, 6, 7, {10, 99, 101, 1}, {13, 140, 160, 2}},
};

class ImportTest : public ::testing::Test {
 protected:
  ImportTest() {
    // Team 3 also plays in week 4 and teams 2 and 4 in week 6, so the import must find each team's
    // week-5 copy and leave these alone.
    data.current.AddGame(Game(kWeek - 1, 3, 9));
    data.current.AddGame(Game(kWeek, 4, 3));
    data.current.AddGame(Game(kWeek, 1, 2, 30));
    // kNoLine here is what lets TheFilesSpreadFillsOnlyAMissingLine fill this game's line from the
    // file.
    data.current.AddGame(Game(kWeek, kOutsider, 5, kNoLine));
    GameRecord entered = Game(kWeek, 6, 7, -25);
    // Nonzero figures make this game count as already entered (plan.games[3].alreadyEntered) and
    // be overwritten.
    entered.visitorPoints = 7, entered.homePoints = 9, entered.visitorRushYards = 50;
    data.current.AddGame(entered);
    data.current.AddGame(Game(kWeek + 1, 2, 4));
    data.WriteAll();
    // Five open bets lie on week-5 games, which is where the count of 5 settled comes from; the
    // deleted bet and the week-4 bet must stay untouched.
    WriteBetFile({
        Bet(BetType::kSide, 3, 4, BetSide::kHome, -70),
        Bet(BetType::kSide, 4, 3, BetSide::kVisitor, 70),
        Bet(BetType::kUnder, 2, 1, BetSide::kTotal, 555),
        Bet(BetType::kOver, 2, 1, BetSide::kTotal, 585),
        Bet(BetType::kSide, 1, 2, BetSide::kVisitor, 30),
        Bet(BetType::kDeleted, 3, 4, BetSide::kHome, -70),
        Bet(BetType::kSide, 3, 9, BetSide::kHome, -30, kWeek - 1),
    });
    // Three picks get scored (3, 1 and 5 on week-5 games); the withdrawn pick and the week-6 pick
    // do not. The fourth one, team 5's, is what ReadPick(4) reads back.
    WritePickFile({Pick(PickSide::kHome, 3, 4), Pick(PickSide::kVisitor, 1, 2),
                   Pick(PickSide::kWithdrawn, 2, 1), Pick(PickSide::kHome, 5, kOutsider),
                   Pick(PickSide::kHome, 2, 4, kWeek + 1)});
  }

  // Every line uses the same column order, so one file tests one orientation.
  static std::string File(const std::vector<Result>& results, bool reversed = false) {
    std::string text = kHeader;
    for (const Result& r : results) text += CsvLine(r, reversed);
    return text;
  }

  ImportPlan Plan(const std::string& text, const char* name = "results.csv") {
    WriteString(name, text);
    const auto season = SeasonFile::Open(Season::kCurrent);
    // PlanImport receives the file name, the team names and a season opened without true; the
    // tests only write to files after this returns.
    return PlanImport(name, ReadTeamNames(), *season);
  }

  // Plans and applies the file; the plan must be sound and every write succeed.
  ImportOutcome Import(const std::string& text) {
    const ImportPlan plan = Plan(text);
    // problems.front() is only evaluated for the failure message, that is, when the plan is not
    // Ok.
    EXPECT_TRUE(plan.Ok()) << plan.problems.front();
    auto season = SeasonFile::Open(Season::kCurrent, true);
    const ImportOutcome outcome = ApplyImport(plan, *season);
    EXPECT_TRUE(outcome.Complete());
    return outcome;
  }

  // The files an import may change, as bytes.
  using Snapshot = std::map<std::string, std::vector<std::uint8_t>>;
  // A missing file is recorded as no bytes, so a file that an import creates or deletes shows up
  // as a difference.
  static Snapshot Files() {
    Snapshot files;
    for (const char* name : {kCurrentSeasonFile, kBetFile, kPickFile}) {
      files[name] = fs::exists(name) ? ReadBytesOf(name) : std::vector<std::uint8_t>{};
    }
    return files;
  }
  // Where two snapshots first differ ("" when they are the same), so a failure names the file.
  static std::string Difference(const Snapshot& a, const Snapshot& b) {
    // Both snapshots come from Files() and so have the same keys; b.at would throw otherwise.
    for (const auto& [name, bytes] : a) {
      const auto& other = b.at(name);
      const auto at = std::mismatch(bytes.begin(), bytes.end(), other.begin(), other.end());
      // If one file is a prefix of the other, the reported offset is the shorter file's length: 10
      // bytes against 12 gives "differs at byte 10".
      if (at.first != bytes.end() || at.second != other.end()) {
        return name + " differs at byte " + std::to_string(at.first - bytes.begin());
      }
    }
    return "";
  }

  GameRecord Stored(int team, int week = kWeek) {
    auto season = SeasonFile::Open(Season::kCurrent);
    // The optional from FindGameOfWeek is dereferenced unchecked, so the team must have a game
    // that week.
    return season->ReadGame(team, *season->FindGameOfWeek(team, week));
  }

  // Declared before data, so the directory is set up before the builder and torn down after it.
  TempDir dir;
  SeasonBuilder data;
};

// Keys a result into one team's copy the way the data-entry screen does: the copy turned to the
// team's side, the team's figures on the home side, turned back and settled.
void EnterAsDataEntry(const Result& r, int team) {
  auto season = SeasonFile::Open(Season::kCurrent, true);
  const int position = *season->FindGameOfWeek(team, r.week);
  // Turning the copy to the team puts that team's figures on the home side whichever side it
  // really plays, just as the screen keys them.
  GameRecord g = OrientToTeam(season->ReadGame(team, position), team);
  const auto& own = team == r.home ? r.h : r.v;
  const auto& other = team == r.home ? r.v : r.h;
  g.homePoints = static_cast<std::int16_t>(own[0]), g.homeRushYards = own[1];
  g.homePassYards = static_cast<std::int16_t>(own[2]), g.homeGiveaways = own[3];
  g.visitorPoints = static_cast<std::int16_t>(other[0]), g.visitorRushYards = other[1];
  g.visitorPassYards = static_cast<std::int16_t>(other[2]), g.visitorGiveaways = other[3];
  // Turning the copy back before SettleGame restores the stored orientation that the import's copy
  // must match byte for byte.
  EXPECT_TRUE(SettleGame(*season, team, position, OrientToTeam(g, team)).AllWritten());
}

TEST_F(ImportTest, WritesTheSameBytesAsDataEntryForEachTeam) {
  // Each pass starts from the same base files: the copies are made fresh and removed at the end of
  // the pass.
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "home team first" : "visitor first");
    const fs::path base = fs::current_path();
    const Snapshot original = Files();
    for (const char* copy : {"keyed", "imported"}) {
      fs::create_directory(copy);
      // Only regular files are copied, so the keyed and imported directories made in this pass are
      // skipped.
      for (const auto& entry : fs::directory_iterator(base)) {
        if (entry.is_regular_file())
          fs::copy_file(entry.path(), base / copy / entry.path().filename(),
                        fs::copy_options::overwrite_existing);
      }
    }
    fs::current_path(base / "keyed");
    for (const Result& r : kWeekResults) {
      for (const int team : {r.home, r.visitor}) {
        // The outsider has no copy to key, which is why 8 teams give 7 copies written.
        if (team <= kDatabaseTeams) EnterAsDataEntry(r, team);
      }
    }
    const auto keyed = Files();
    fs::current_path(base / "imported");
    const ImportOutcome outcome = Import(File(kWeekResults, reversed));
    EXPECT_EQ(outcome.gamesWritten, 4);
    EXPECT_EQ(outcome.copiesWritten, 7);
    EXPECT_EQ(outcome.betsSettled, 5);
    EXPECT_EQ(outcome.picksFilled, 3);
    EXPECT_EQ(Difference(Files(), keyed), "");
    // Without this check, an import that wrote nothing would also pass the comparison with the
    // keyed files.
    EXPECT_NE(Difference(original, keyed), "");  // the figures did change the files
    fs::current_path(base);
    fs::remove_all(base / "keyed");
    fs::remove_all(base / "imported");
  }
}

TEST_F(ImportTest, EachTeamsFiguresLandOnItsOwnSideWhicheverWayTheGameIsGiven) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "home team first" : "visitor first");
    // Rewriting the current season undoes the previous pass's import, so the reversed pass starts
    // unimported.
    data.WriteCurrent();
    Import(File({kWeekResults[0]}, reversed));
    // Both teams' copies must store team 4 as visitor with its own figures, whichever column it
    // was given in.
    for (const int team : {3, 4}) {
      const GameRecord g = Stored(team);
      EXPECT_EQ(g.visitor, 4);
      EXPECT_EQ(g.home, 3);
      EXPECT_EQ(g.visitorPoints, 17);
      EXPECT_EQ(g.visitorPassYards, 180);
      EXPECT_EQ(g.homePoints, 24);
      EXPECT_EQ(g.homeRushYards, 210);
      EXPECT_EQ(g.homeGiveaways, 1);
      EXPECT_EQ(g.spreadTenths, -70);
    }
  }
}

TEST_F(ImportTest, AGameAgainstAnOutsideOpponentLeavesTheBetFileAlone) {
  // With the bet file gone, the import must not create one; the only game played by the outsider
  // touches no bet.
  fs::remove(kBetFile);
  const ImportOutcome outcome = Import(File({kWeekResults[2]}));
  EXPECT_EQ(outcome.copiesWritten, 1);
  EXPECT_EQ(Stored(5).homePoints, 45);
  EXPECT_FALSE(fs::exists(kBetFile));
  EXPECT_EQ(PickFile::ReadPick(4).pickTeamPoints, 45);
}

TEST_F(ImportTest, ImportingTheSameFileTwiceChangesNothingMore) {
  std::vector<Result> results = kWeekResults;
  // On the second import the game already has this line, so both runs store the same bytes.
  results[2].spread = "-21.5";  // a game without a line takes the file's
  Import(File(results));
  const auto once = Files();
  Import(File(results));
  EXPECT_EQ(Difference(Files(), once), "");
}

TEST_F(ImportTest, TheFilesSpreadFillsOnlyAMissingLine) {
  std::vector<Result> results = kWeekResults;
  results[0].spread = "3.5";    // the game has a line already
  results[2].spread = "-21.5";  // no line yet
  Import(File(results, /*reversed=*/true));
  // The game that already had -7.0 keeps it even though the file gives 3.5.
  EXPECT_EQ(Stored(3).spreadTenths, -70);
  // Given from the outside team's side: the home team's line is the other way round.
  EXPECT_EQ(Stored(5).spreadTenths, 215);
}

TEST_F(ImportTest, TheSummaryCountsWhatTheImportWillDo) {
  const ImportPlan plan = Plan(File(kWeekResults));
  ASSERT_TRUE(plan.Ok());
  EXPECT_EQ(ImportSummaryLines(plan), (std::vector<std::string>{
                                          "Games:                 4",
                                          "Week:                  5",
                                          "Team copies to write:  7",
                                          "Bets to settle:        5 (5 open)",
                                          "Picks to score:        3 (3 open)",
                                          "Already entered:       1 (overwritten)",
                                      }));
  // The fourth row is the 6-at-7 game whose figures were stored in the constructor.
  EXPECT_TRUE(plan.games[3].alreadyEntered);
}

TEST_F(ImportTest, TheSummaryAndTheAccountCountTheSameRecordsAlsoWhenTheWeekIsImportedAgain) {
  struct Step {
    const char* what;
    const char* betsToSettle;
    const char* picksToScore;
  } steps[] = {
      {"the first import", "Bets to settle:        5 (5 open)",
       "Picks to score:        3 (3 open)"},
      // Every bet and pick is settled again from the same figures; none of them is open now.
      {"the same file again", "Bets to settle:        5 (0 open)",
       "Picks to score:        3 (0 open)"},
  };
  // Both steps run against the same files, so the second plan sees the bets and picks the first
  // step settled; they still count, but none is open.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const ImportPlan plan = Plan(File(kWeekResults));
    ASSERT_TRUE(plan.Ok());
    const std::vector<std::string> summary = ImportSummaryLines(plan);
    EXPECT_EQ(summary[3], step.betsToSettle);
    EXPECT_EQ(summary[4], step.picksToScore);
    auto season = SeasonFile::Open(Season::kCurrent, true);
    const std::vector<std::string> account = ImportOutcomeLines(plan, ApplyImport(plan, *season));
    EXPECT_EQ(account[2], "Bets settled:          5");
    EXPECT_EQ(account[3], "Picks scored:          3");
  }
}

// Names match whatever their case and surrounding spaces, quoted or not. The second row gives home
// team 2 first and is marked reversed; the first row has no spread field at all.
TEST_F(ImportTest, TeamsMayBeNamedInAnyCase) {
  const ImportPlan plan = Plan(kHeader +
                               "5,\" TEAM 4  \",team 3,17,120,180,2,24,210,95,1\n"
                               "5,Team 2 ,1,28,90,310,3,31,150,260,0,NL\n");
  ASSERT_TRUE(plan.Ok()) << plan.problems.front();
  EXPECT_FALSE(plan.games[0].reversed);
  EXPECT_TRUE(plan.games[1].reversed);
}

TEST_F(ImportTest, AMalformedFileNamesEveryProblemAndWritesNothing) {
  const auto before = Files();
  const std::string text = kHeader +
                           "5,4,3,17,120,180,2,24,210,95,1\n"
                           "5,Nobody,2,31,150,260,0,28,90,310,3\n"
                           "# a note\n"
                           "5,4,2,1,1,1,1,2,2,2,2\n"
                           "5,90,5,3,60,70,4,1000,300,150,0\n"
                           "5,6,7,10,99\n"
                           "16,6,7,10,99,101,1,13,140,160,2,x\n"
                           "6,2,4,1,2,3,4,5,6,7,-100\n"
                           "5,3,4,17,120,180,2,24,210,95,1\n";
  const ImportPlan plan = Plan(text, "bad.csv");
  EXPECT_EQ(plan.problems,
            (std::vector<std::string>{
                "bad.csv line 3, field \"visitor\": \"Nobody\" is neither a team number from 1 to "
                "137 nor a team's name",
                "bad.csv line 5, field \"home\": team 4 (Team 4) plays team 3 (Team 3) in week 5, "
                "not team 2 (Team 2)",
                "bad.csv line 6, field \"home_points\": \"1000\" is not a whole number from -99 to "
                "999",
                "bad.csv line 7: 5 fields; a result has 11, from week to home_giveaways",
                "bad.csv line 8, field \"week\": \"16\" is not a whole number from 1 to 15",
                "bad.csv line 8, field \"spread\": \"x\" is not a spread in points with at most "
                "one decimal (such as -3.5) or NL",
                "bad.csv line 9, field \"home_giveaways\": \"-100\" is not a whole number from -99 "
                "to 999",
                "bad.csv line 10, field \"week\": this game is already on line 2",
            }));
  // With any problem no game is kept, so applying the plan writes nothing.
  EXPECT_TRUE(plan.games.empty());
  auto season = SeasonFile::Open(Season::kCurrent, true);
  EXPECT_EQ(ApplyImport(plan, *season).gamesWritten, 0);
  EXPECT_EQ(Difference(Files(), before), "");
}

TEST_F(ImportTest, ARowWhoseEveryFigureIsZeroIsAProblemAndNothingIsWritten) {
  const auto before = Files();
  const ImportPlan plan =
      Plan(kHeader + CsvLine(kWeekResults[0]) + "5,1,2,0,0,0,0,0,0,0,0,NL\n", "week5.csv");
  EXPECT_EQ(plan.problems,
            std::vector<std::string>{
                "week5.csv line 3, field \"visitor_points\": every figure is 0, as in "
                "a game not played yet; leave it out until it is played"});
  auto season = SeasonFile::Open(Season::kCurrent, true);
  EXPECT_EQ(ApplyImport(plan, *season).gamesWritten, 0);
  EXPECT_EQ(Difference(Files(), before), "");

  // A scoreless game that was played has its yards: it goes in.
  EXPECT_TRUE(Plan(kHeader + "5,4,3,0,120,180,2,0,210,95,1\n").Ok());
}

TEST_F(ImportTest, AFileThatIsNotAnImportFileSaysWhatItMustHold) {
  struct Case {
    const char* name;
    std::string text;
    std::string problem;
  } cases[] = {
      {"wrong header", "week,visitor\n5,4,3\n",
       "results.csv line 1: the header must read week,visitor,home,visitor_points,visitor_rush,"
       "visitor_pass,visitor_giveaways,home_points,home_rush,home_pass,home_giveaways[,spread]"},
      {"empty", "", "results.csv: no header line"},
      {"a team without a game that week", kHeader + "5,8,9,1,1,1,1,2,2,2,2\n",
       "results.csv line 2, field \"visitor\": team 8 (Team 8) has no game in week 5"},
      {"two outside teams", kHeader + "5,91,92,1,1,1,1,2,2,2,2\n",
       "results.csv line 2, field \"visitor\": neither team is a database team (1-80)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Plan(c.text).problems, std::vector<std::string>{c.problem});
  }
}

// Control characters show as \x escapes in problems, both in the file name and in field values.
TEST_F(ImportTest, ControlCharactersOfTheFilesNameAndFieldsAreShownEscaped) {
  const ImportPlan plan =
      Plan(kHeader + "5,\x1b]0;owned\x07,3,17,120,180,2,24,210,95,1\n", "wk\x1b[31m.csv");
  EXPECT_EQ(plan.problems,
            std::vector<std::string>{
                "wk\\x1b[31m.csv line 2, field \"visitor\": \"\\x1b]0;owned\\x07\" is neither a "
                "team number from 1 to 137 nor a team's name"});
  // A file that cannot be read names its directory, escaped as well.
  fs::create_directory("in\x1b[2J");
  const auto season = SeasonFile::Open(Season::kCurrent);
  // A file that cannot be read is named by its file name, with its directory after "read from".
  EXPECT_EQ(PlanImport(fs::path("in\x1b[2J") / "gone.csv", ReadTeamNames(), *season).problems,
            std::vector<std::string>{"gone.csv: cannot be read from in\\x1b[2J"});
}

TEST_F(ImportTest, AFailedWriteStopsTheImportAndTellsWhichGamesWereWritten) {
  ImportPlan plan = Plan(File(kWeekResults));
  ASSERT_TRUE(plan.Ok());
  plan.games[1].copies[1].position = 99;  // team 2's copy cannot be written
  auto season = SeasonFile::Open(Season::kCurrent, true);
  std::vector<int> progress;
  const ImportOutcome outcome =
      ApplyImport(plan, *season, [&](int done) { progress.push_back(done); });
  EXPECT_FALSE(outcome.Complete());
  EXPECT_EQ(progress, std::vector<int>{1});
  // Team 1's copy of line 3 was written and settled its three bets and its pick: they count.
  EXPECT_EQ(ImportOutcomeLines(plan, outcome), (std::vector<std::string>{
                                                   "Games written:         1",
                                                   "Team copies written:   3",
                                                   "Bets settled:          5",
                                                   "Picks scored:          2",
                                                   "A write failed; the import stopped at line 3.",
                                                   "Written: 1 game, line 2",
                                                   "Line 3: written for team 1 only",
                                                   "Not written: 2 games, lines 4-5",
                                               }));
  EXPECT_EQ(Stored(1).visitorPoints, 31);
  EXPECT_NE(BetFile::ReadBet(5).betResult, BetResult::kOpen);
  EXPECT_EQ(Stored(2).visitorPoints, 0);
  EXPECT_EQ(Stored(5).homePoints, 0);
}

TEST_F(ImportTest, ABetOrPickFileThatMayNotBeWrittenStopsTheImportAndCountsOnlyWhatWasWritten) {
  struct Case {
    const char* readOnly;
    const char* betsLine;
    const char* picksLine;
  } cases[] = {
      // Team 4's copy of line 2 goes in and fills its pick; its two bets cannot be settled.
      {kBetFile, "Bets settled:          0", "Picks scored:          1"},
      {kPickFile, "Bets settled:          2", "Picks scored:          0"},
  };
  const Snapshot start = Files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.readOnly);
    // Each case restores the starting files, so the second case is not affected by the first one's
    // writes.
    for (const auto& [name, bytes] : start) WriteBytes(name, bytes);
    const ImportPlan plan = Plan(File(kWeekResults));
    ASSERT_TRUE(plan.Ok());
    StorageFaultPlan readOnly{StorageOperation::kOpenForWriting, c.readOnly};
    ImportOutcome outcome;
    {
      // The block ends the fault before the outcome is checked and before the next case.
      const ScopedStorageFault fault(readOnly);
      auto season = SeasonFile::Open(Season::kCurrent, true);
      outcome = ApplyImport(plan, *season);
    }
    EXPECT_FALSE(outcome.Complete());
    EXPECT_EQ(ImportOutcomeLines(plan, outcome),
              (std::vector<std::string>{
                  "Games written:         0",
                  "Team copies written:   1",
                  c.betsLine,
                  c.picksLine,
                  "A write failed; the import stopped at line 2.",
                  "Line 2: written; not every bet and pick settled",
                  "Not written: 3 games, lines 3-5",
              }));
    // The file that could not be opened keeps its starting bytes.
    EXPECT_EQ(ReadBytesOf(c.readOnly), start.at(c.readOnly));
  }
}

}  // namespace
}  // namespace gw::test
