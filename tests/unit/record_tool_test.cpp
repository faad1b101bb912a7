// `gridwise-data record` run as its users run it: the built tool on the demo season.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "domain/backtest.h"
#include "season_builder.h"
#include "test_support.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

using ToolRun = CommandRun;

// Runs the built tool through the shell. Callers append "2>&1" to fold error output into `output`.
ToolRun RunTool(const std::string& args) {
  return RunCommand(std::string(GRIDWISE_BINARY_DIR) + "/gridwise-data " + args);
}

// getline yields no field after a trailing separator, so one is added: "a,b," splits into three
// fields. An empty line gives none.
std::vector<std::string> Split(const std::string& line, char by) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, by)) fields.push_back(field);
  if (!line.empty() && line.back() == by) fields.emplace_back();
  return fields;
}

// A well-formedness check of the XML the tool writes: every element closed in order, attribute
// values quoted, only the five predefined entities. Answers the elements by name, each with its
// attributes, in document order; an empty list when the text is not well formed.
using Attributes = std::map<std::string, std::string>;
std::vector<std::pair<std::string, Attributes>> ParseXml(const std::string& xml,
                                                         std::string& error) {
  std::vector<std::pair<std::string, Attributes>> elements;
  std::vector<std::string> open;
  // Any failure records the reason and position and answers an empty list.
  auto fail = [&](const std::string& why, std::size_t at) {
    error = why + " at " + std::to_string(at);
    return std::vector<std::pair<std::string, Attributes>>{};
  };
  // Every '&' must begin one of the five predefined entities. A bare '&' or any other entity
  // fails.
  auto entitiesOk = [](const std::string& text) {
    for (std::size_t i = text.find('&'); i != std::string::npos; i = text.find('&', i + 1)) {
      bool known = false;
      for (const char* e : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
        known = known || text.compare(i, std::string(e).size(), e) == 0;
      }
      if (!known) return false;
    }
    return true;
  };
  std::size_t i = 0;
  // The XML declaration is skipped, not parsed as an element.
  if (xml.starts_with("<?xml")) i = xml.find("?>") + 2;
  while (i < xml.size()) {
    const std::size_t lt = xml.find('<', i);
    // Checks the text up to the next tag, or the rest of the document after the last one.
    if (!entitiesOk(xml.substr(i, lt - i))) return fail("bad entity in text", i);
    if (lt == std::string::npos) break;
    const std::size_t gt = xml.find('>', lt);
    if (gt == std::string::npos) return fail("unclosed tag", lt);
    std::string tag = xml.substr(lt + 1, gt - lt - 1);
    i = gt + 1;
    // A closing tag must match the innermost open element. Anything else is a nesting fault.
    if (tag.starts_with("/")) {
      if (open.empty() || open.back() != tag.substr(1)) return fail("mismatched close", lt);
      open.pop_back();
      continue;
    }
    const bool selfClosing = tag.ends_with("/");
    if (selfClosing) tag.pop_back();
    // The element name ends at the first blank or line break.
    std::size_t p = tag.find_first_of(" \n");
    const std::string name = tag.substr(0, p);
    if (name.empty()) return fail("empty name", lt);
    Attributes attributes;
    while (p != std::string::npos && p < tag.size()) {
      p = tag.find_first_not_of(" \n", p);
      if (p == std::string::npos) break;
      const std::size_t eq = tag.find('=', p);
      // Each attribute must be name="value" with double quotes. Single quotes or bare values fail.
      if (eq == std::string::npos || eq + 1 >= tag.size() || tag[eq + 1] != '"') {
        return fail("unquoted attribute", lt);
      }
      const std::size_t close = tag.find('"', eq + 2);
      if (close == std::string::npos) return fail("unterminated attribute", lt);
      const std::string value = tag.substr(eq + 2, close - eq - 2);
      if (!entitiesOk(value) || value.find('<') != std::string::npos) {
        return fail("bad attribute value", lt);
      }
      // The same attribute given twice is refused.
      if (!attributes.emplace(tag.substr(p, eq - p), value).second) {
        return fail("repeated attribute", lt);
      }
      p = close + 1;
    }
    elements.emplace_back(name, attributes);
    // Self-closing elements are never pushed, so they need no closing tag.
    if (!selfClosing) open.push_back(name);
  }
  // Any element still open at the end makes the document not well formed.
  if (!open.empty()) return fail("unclosed element " + open.back(), xml.size());
  return elements;
}

class RecordToolTest : public ::testing::Test {
 protected:
  // Each test builds a fresh copy of the demo season into its own temporary directory. Bets added
  // by one test do not reach another.
  void SetUp() override {
    data = dir.Path() / "demo";
    const ToolRun build = RunTool("build " + std::string(GRIDWISE_SOURCE_DIR) + "/data/demo " +
                                  data.string() + " 2>&1");
    ASSERT_EQ(build.status, 0) << build.output;
  }

  // The season's record as the program computes it, in the data directory.
  Backtest InProcess(const BacktestSettings& settings, Season which = Season::kCurrent) {
    const fs::path back = fs::current_path();
    fs::current_path(data);
    const auto seasons = LoadBacktestSeasons(which);
    fs::current_path(back);
    return RunBacktest(seasons->season, seasons->earlier ? &*seasons->earlier : nullptr, settings);
  }

  // Bets are appended to the bet file of the data directory, switching the working directory as
  // InProcess does.
  void AddBets(const std::vector<BetRecord>& bets) {
    const fs::path back = fs::current_path();
    fs::current_path(data);
    for (const BetRecord& bet : bets) ASSERT_TRUE(BetFile::AppendBet(bet));
    fs::current_path(back);
  }

  TempDir dir;
  fs::path data;
};

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Each case runs the tool with certain options and the program in process with the matching
// settings. Every table line the program computes must appear in the tool's output. The settings
// are games used, last year's statistics, and vigorish in tenths of a percent (100 shows as 10%).
TEST_F(RecordToolTest, TextGivesTheTablesTheProgramComputes) {
  struct Case {
    const char* name;
    std::string args;
    BacktestSettings settings;
    Season season;
    std::string title;
  } cases[] = {
      {"the directory's settings",
       "",
       {11, false, 100},
       Season::kCurrent,
       "Method Record: 1994 Season, 11 Previous Games, Last Year's Stats Off, 10% Vigorish"},
      {"six games, topped up",
       " --games 6 --last-year-stats",
       {6, true, 100},
       Season::kCurrent,
       "Method Record: 1994 Season, 6 Previous Games, Last Year's Stats On, 10% Vigorish"},
      {"last season",
       " --season 1993 --games 8",
       {8, false, 100},
       Season::kPrior,
       "Method Record: 1993 Season, 8 Previous Games, Last Year's Stats Off, 10% Vigorish"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = RunTool("record " + data.string() + c.args);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> lines = run.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.title);
    const Backtest b = InProcess(c.settings, c.season);
    for (const std::string& line : BacktestTableLines(b)) EXPECT_TRUE(Has(lines, line)) << line;
    // At 10% vigorish a bettor risks 110 to win 100, so breaking even takes 110/210 = 52.38% wins.
    EXPECT_TRUE(Has(lines, "Break-even at 10% vigorish: 52.38%"));
    // Picks are listed only for the current season.
    EXPECT_EQ(Has(lines, "Your Picks"), c.season == Season::kCurrent);
    EXPECT_FALSE(Has(lines, "Previous Games Used"));
  }
  // Looking at the record writes nothing into the data directory.
  EXPECT_FALSE(fs::exists(data / kBetFile));
  EXPECT_FALSE(fs::exists(data / kPickFile));
}

TEST_F(RecordToolTest, TheSweepMarksTheSettingInUse) {
  const ToolRun run = RunTool("record " + data.string() + " --sweep --games 7");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> lines = run.Lines();
  int marked = 0;
  for (int games = 4; games <= 11; ++games) {
    const Backtest b = InProcess({games, false, 100});
    std::vector<Backtest> one = {b};
    const std::string row = SweepLines(one, 7)[2];
    EXPECT_TRUE(Has(lines, row)) << row;
    marked += row.ends_with("< your setting");
  }
  EXPECT_EQ(marked, 1);
}

TEST_F(RecordToolTest, CsvHasARowPerWeekAndTheSeason) {
  const ToolRun run = RunTool("record " + data.string() + " --csv");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> lines = run.Lines();
  const Backtest b = InProcess({11, false, 100});
  // A header, one row per week, and a closing season row.
  ASSERT_EQ(lines.size(), b.weeks.size() + 2);
  const std::vector<std::string> header = Split(lines[0], ',');
  EXPECT_EQ(header[0], "week");
  for (std::size_t k = 1; k < lines.size(); ++k) {
    EXPECT_EQ(Split(lines[k], ',').size(), header.size()) << lines[k];
  }
  const std::vector<std::string> season = Split(lines.back(), ',');
  EXPECT_EQ(season[0], "season");
  // Fields 2 and 3 are the won and lost columns of the header.
  EXPECT_EQ(season[2], std::to_string(b.season.plays.won));
  EXPECT_EQ(season[3], std::to_string(b.season.plays.lost));
  EXPECT_EQ(Split(lines[1], ',')[0], std::to_string(b.weeks[0].week));

  const ToolRun sweep = RunTool("record " + data.string() + " --csv --sweep");
  const std::vector<std::string> rows = sweep.Lines();
  // The header and one row for each of the eight settings from 4 to 11. The directory's 11 is the
  // current setting.
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0],
            "games_used,plays,won,lost,push,no_play,win_rate,wilson_low,wilson_high,units,"
            "current");
  EXPECT_TRUE(rows[8].starts_with("11,")) << rows[8];
  EXPECT_TRUE(rows[8].ends_with(",yes")) << rows[8];
  EXPECT_TRUE(rows[1].ends_with(",no")) << rows[1];
}

// Each team appears in one game only, so every scored game has no earlier games.
TEST(RecordToolWeeks, EachWeeksRowCountsEveryGameOfTheWeek) {
  // Fresh teams each week, so that no scored game has earlier games to be judged from.
  TempDir dir;
  SeasonBuilder season;
  const SideFigures scored{21, 120, 150, 1};
  // Week 1: its first game in list order has no score yet.
  season.current.AddGame(ScheduledGame(1, 3, 4, -30));
  season.current.AddGame(PlayedGame(1, 5, scored, 6, {}, -30));
  // Week 2: its first game has no line.
  season.current.AddGame(PlayedGame(2, 7, scored, 8, scored, kNoLine));
  season.current.AddGame(PlayedGame(2, 9, scored, 10, scored, -30));
  // Week 3: nothing settled, so no row of its own.
  season.current.AddGame(ScheduledGame(3, 11, 12, -30));
  season.WriteAll();

  const ToolRun run = RunTool("record " + dir.Path().string() + " --csv");
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<std::string> counts;  // week to no_games_before
  for (const std::string& line : run.Lines()) {
    const std::vector<std::string> fields = Split(line, ',');
    std::string prefix;
    // Keeps the first nine fields, up to no_games_before, and joins them again with commas.
    for (std::size_t k = 0; k < 9 && k < fields.size(); ++k) prefix += (k ? "," : "") + fields[k];
    counts.push_back(prefix);
  }
  // Week 1 counts the unscored game as score_missing and the other as no_games_before. Week 2 has
  // one no_line and one no_games_before. The season row sums them, and week 3 has no row.
  EXPECT_EQ(counts, (std::vector<std::string>{
                        "week,plays,won,lost,push,no_play,no_line,score_missing,no_games_before",
                        "1,0,0,0,0,0,0,1,1",
                        "2,0,0,0,0,0,1,0,1",
                        "season,0,0,0,0,0,1,2,2",
                    }));
}

// A side bet on team 1 against team 2 at 10% vigorish. Amount and result are given.
BetRecord Bet(int week, BetResult result, int amount) {
  BetRecord b;
  b.betWeek = static_cast<std::int16_t>(week);
  b.betType = BetType::kSide;
  b.betResult = result;
  b.betTeam = 1;
  b.betOpponent = 2;
  b.betAmount = static_cast<std::int16_t>(amount);
  b.betVigTenths = 100;
  return b;
}

// Week 5 holds two bets but gets one point. The open bet of week 9 also gets a point.
TEST_F(RecordToolTest, SvgIsWellFormedWithABarPerWeekAndAPointPerBetWeek) {
  AddBets({Bet(2, BetResult::kWon, 100), Bet(5, BetResult::kLost, 50), Bet(5, BetResult::kWon, 20),
           Bet(9, BetResult::kOpen, 10)});
  const fs::path svg = dir.Path() / "chart.svg";
  const ToolRun run = RunTool("record " + data.string() + " --svg " + svg.string());
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream in(svg);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  const auto elements = ParseXml(text, error);
  ASSERT_FALSE(elements.empty()) << error;
  EXPECT_EQ(elements.front().first, "svg");
  EXPECT_EQ(elements.front().second.at("xmlns"), "http://www.w3.org/2000/svg");

  // Bars must follow the weeks the program's record holds, in the same order.
  const Backtest b = InProcess({11, false, 100});
  std::vector<std::string> barWeeks, pointWeeks;
  bool above = false, below = false, breakEven = false;
  for (const auto& [name, attributes] : elements) {
    const auto cls = attributes.find("class");
    if (cls == attributes.end()) continue;
    if (name == "rect" && cls->second.starts_with("bar")) {
      barWeeks.push_back(attributes.at("data-week"));
      above = above || cls->second == "bar above";
      below = below || cls->second == "bar below";
    }
    if (name == "circle" && cls->second == "point")
      pointWeeks.push_back(attributes.at("data-week"));
    breakEven = breakEven || cls->second == "break-even";
  }
  std::vector<std::string> weeks;
  for (const BacktestWeek& w : b.weeks) weeks.push_back(std::to_string(w.week));
  EXPECT_EQ(barWeeks, weeks);
  EXPECT_EQ(pointWeeks, (std::vector<std::string>{"2", "5", "9"}));
  EXPECT_TRUE(above);
  EXPECT_TRUE(below);
  EXPECT_TRUE(breakEven);
  EXPECT_NE(text.find(">Week</text>"), std::string::npos);
}

TEST_F(RecordToolTest, YourBetsListOnlyWeeks1To16WhateverTheBetFileHolds) {
  // A megabyte of junk after two real bets, one of them in the bowls' week.
  AddBets({Bet(3, BetResult::kWon, 100), Bet(16, BetResult::kLost, 50)});
  // Random bytes from a fixed seed, so the same megabyte follows the bets on every run.
  std::vector<std::uint8_t> junk = ReadBytesOf(data / kBetFile);
  std::mt19937 random(7);
  for (int i = 0; i < 1 << 20; ++i) junk.push_back(static_cast<std::uint8_t>(random()));
  WriteBytes(data / kBetFile, junk);

  const ToolRun run = RunTool("record " + data.string());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> lines = run.Lines();
  auto at = std::find(lines.begin(), lines.end(), "Your Bets");
  ASSERT_NE(at, lines.end());
  std::set<int> weeks;
  // Skips the heading and the two lines after it. The first seven characters of each row hold the
  // week, and a "---" line ends the table.
  for (at += 3; at != lines.end() && !at->starts_with("---"); ++at) {
    const int week = std::atoi(at->substr(0, 7).c_str());
    EXPECT_TRUE(week >= 1 && week <= 16) << *at;
    weeks.insert(week);
  }
  EXPECT_TRUE(weeks.contains(3));
  EXPECT_TRUE(weeks.contains(16));
}

// Usage errors end with status 2 and print the usage. The directory's season is 1994, so --season
// 1995 is refused. --svg with no path is refused.
TEST_F(RecordToolTest, OptionsOutOfRangeAreRefused) {
  for (const std::string args :
       {" --games 3", " --games 12", " --games x", " --season 1995", " --frobnicate", " --svg"}) {
    const ToolRun run = RunTool("record " + data.string() + args + " 2>&1");
    EXPECT_EQ(run.status, 2) << args << "\n" << run.output;
    EXPECT_NE(run.output.find("Usage: gridwise-data record"), std::string::npos) << args;
  }
  EXPECT_EQ(RunTool("record --help").status, 0);
  // A data directory that does not exist ends with status 1, not the usage status.
  EXPECT_EQ(RunTool("record " + (dir.Path() / "nowhere").string() + " 2>&1").status, 1);
}

}  // namespace
}  // namespace gw::test
