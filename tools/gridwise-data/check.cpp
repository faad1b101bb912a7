#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commands.h"
#include "domain/backtest.h"
#include "domain/bet_entry.h"
#include "domain/settings.h"
#include "season/screen_image.h"
#include "season/season_file.h"
#include "season/season_writer.h"
#include "season/team_files.h"
#include "sources.h"
#include "storage/data_files.h"
#include "storage/record_file.h"
#include "storage/text_io.h"
#include "wagers/wager_files.h"

namespace gw::data {

namespace {

constexpr std::int64_t kTeamsBytes = 2086;
constexpr std::size_t kPickLastYearStatsOffset = 12;
constexpr int kHelpEntryBytes = 6;

class Report {
 public:
  void Add(const std::string& file, const std::string& message) {
    problems.push_back(file + ": " + message);
  }
  std::vector<std::string> problems;
};

std::string N(std::int64_t value) {
  return std::to_string(value);
}

std::int64_t SizeOf(const char* name) {
  auto file = RecordFile::Open(name, FileAccess::kReadOnly);
  return file ? file->Size() : -1;
}

bool IsTeam(int team) {
  return team >= 1 && team <= kAllTeams;
}

std::string GameText(int team, int n, const GameRecord& g) {
  return "team " + N(team) + ", game " + N(n) + " (week " + N(g.week) + ", " + N(g.visitor) +
         " at " + N(g.home) + ")";
}

// The statistics of a game's two copies that differ, as "home_points 28 (here 30)": the
// other copy's figure, then this one's, by the column names of the sources.
std::string FigureDifferences(const GameRecord& here, const GameRecord& there) {
  struct Figure {
    const char* name;
    std::int16_t GameRecord::*field;
  };
  static constexpr std::array<Figure, 8> kFigures = {{
      {"visitor_points", &GameRecord::visitorPoints},
      {"visitor_rush", &GameRecord::visitorRushYards},
      {"visitor_pass", &GameRecord::visitorPassYards},
      {"visitor_giveaways", &GameRecord::visitorGiveaways},
      {"home_points", &GameRecord::homePoints},
      {"home_rush", &GameRecord::homeRushYards},
      {"home_pass", &GameRecord::homePassYards},
      {"home_giveaways", &GameRecord::homeGiveaways},
  }};
  std::string text;
  for (const Figure& f : kFigures) {
    if (here.*f.field == there.*f.field) continue;
    if (!text.empty()) text += ", ";
    text += std::string(f.name) + " " + N(there.*f.field) + " (here " + N(here.*f.field) + ")";
  }
  return text;
}

// The index, the file length, and every game of every block.
void CheckSeason(Season season, const TeamNames& names, Report& report) {
  const bool current = season == Season::kCurrent;
  const char* name = current ? kCurrentSeasonFile : kPriorSeasonFile;
  const std::int64_t headerRecords = GameRecordBase(LayoutOf(season));
  const std::int64_t size = SizeOf(name);
  auto file = SeasonFile::Open(season);
  if (!file || size < 0) return;  // reported as missing
  if (size < headerRecords * kGameRecordBytes) {
    report.Add(name, N(size) + " bytes, shorter than its " + N(headerRecords * kGameRecordBytes) +
                         "-byte header");
    return;
  }

  const auto& idx = file->ReadTeamIndex();
  bool ascending = idx[1] == 1;
  if (idx[1] != 1) report.Add(name, "the team index starts at " + N(idx[1]) + ", not 1");
  for (int t = 1; t <= kDatabaseTeams; ++t) {
    if (idx[static_cast<std::size_t>(t + 1)] < idx[static_cast<std::size_t>(t)]) {
      report.Add(name, "the team index falls from " + N(idx[static_cast<std::size_t>(t)]) +
                           " (team " + N(t) + ") to " + N(idx[static_cast<std::size_t>(t + 1)]) +
                           " (team " + N(t + 1) + ")");
      ascending = false;
    }
  }
  const std::int64_t expected = (idx[81] - 1 + headerRecords) * kGameRecordBytes;
  const bool lengthOk = size == expected;
  if (ascending && !lengthOk) {
    report.Add(name, N(size) + " bytes, but its index holds " + N(idx[81] - 1) +
                         " games, which take " + N(expected) + " bytes");
  }
  if (!ascending) return;  // the blocks cannot be told apart

  // Every block read once: the games wholly inside the file, and the first game of each week.
  const std::int64_t wholeRecords = size / kGameRecordBytes;
  std::array<std::vector<GameRecord>, 81> blocks;
  std::map<std::pair<int, int>, GameRecord> firstOfWeek;
  for (int t = 1; t <= kDatabaseTeams; ++t) {
    auto& block = blocks[static_cast<std::size_t>(t)];
    for (int n = 1; n <= file->GameCount(t) && file->GameRecordNumber(t, n) <= wholeRecords; ++n) {
      block.push_back(file->ReadGame(t, n));
      firstOfWeek.emplace(std::pair{t, static_cast<int>(block.back().week)}, block.back());
    }
  }
  auto gameOfWeek = [&](int team, int week) -> std::optional<GameRecord> {
    const auto found = firstOfWeek.find({team, week});
    if (found == firstOfWeek.end()) return std::nullopt;
    return found->second;
  };

  for (int t = 1; t <= kDatabaseTeams; ++t) {
    int lastWeek = 0;
    const auto& block = blocks[static_cast<std::size_t>(t)];
    for (int n = 1; n <= static_cast<int>(block.size()); ++n) {
      const GameRecord& g = block[static_cast<std::size_t>(n - 1)];
      const std::string where = GameText(t, n, g);
      if (g.week < 1 || g.week > kWeeks) {
        report.Add(name, where + ": week " + N(g.week) + " is not 1-15");
      } else if (g.week == lastWeek) {
        report.Add(name, where + ": a second game in week " + N(g.week));
      } else if (g.week < lastWeek) {
        report.Add(name, where + ": week " + N(g.week) + " stands after week " + N(lastWeek));
      }
      lastWeek = std::max<int>(lastWeek, g.week);
      bool teamsOk = true;
      for (int side : {static_cast<int>(g.visitor), static_cast<int>(g.home)}) {
        if (!IsTeam(side)) {
          report.Add(name, where + ": team number " + N(side) + " is not 1-137");
          teamsOk = false;
        }
      }
      if (teamsOk && g.visitor != t && g.home != t) {
        report.Add(name, where + ": the game in team " + N(t) + "'s block does not involve it");
        teamsOk = false;
      }
      if (teamsOk && g.visitor == g.home) {
        report.Add(name, where + ": the team plays itself");
        teamsOk = false;
      }
      // A number without a name is one a season leaves unused: no list may show it.
      for (int side : {static_cast<int>(g.visitor), static_cast<int>(g.home)}) {
        if (teamsOk && TrimmedName(names.Name(side)).empty()) {
          report.Add(name, where + ": team " + N(side) + " has no name in " + kTeamsFile);
        }
      }
      const int other = g.visitor + g.home - t;
      // With the index and the length at odds, blocks have lost or gained games at their ends:
      // their copies cannot be compared.
      if (!teamsOk || other > kDatabaseTeams || !lengthOk) continue;

      // The other database team keeps its own copy of the game, in the same week, same way round.
      const auto copy = gameOfWeek(other, g.week);
      const bool copyOfThisGame = copy && (copy->visitor == t || copy->home == t);
      if (copyOfThisGame) {
        if ((copy->visitor != g.visitor || copy->home != g.home) && t < other) {
          report.Add(name, where + ": team " + N(other) + "'s copy has it the other way round (" +
                               N(copy->visitor) + " at " + N(copy->home) + ")");
        } else if (t < other && DataPresent(g) && DataPresent(*copy)) {
          // Both teams' statistics entered, and not alike: the game was entered twice with
          // different figures, and whichever copy was written last settled its bets.
          const std::string differences = FigureDifferences(g, *copy);
          if (!differences.empty()) {
            report.Add(name, where + ": team " + N(other) + "'s copy differs: " + differences);
          }
        }
        continue;
      }
      // Not in that week: a copy in another week means the two disagree on the week.
      std::optional<int> otherWeek;
      for (const GameRecord& o : blocks[static_cast<std::size_t>(other)]) {
        if ((o.visitor == t || o.home == t) && o.visitor != o.home) {
          const auto mine = gameOfWeek(t, o.week);
          if (!mine || (mine->visitor != other && mine->home != other)) otherWeek = o.week;
        }
      }
      if (!otherWeek) {
        report.Add(name, where + ": team " + N(other) + "'s block has no copy of the game");
      } else if (t < other) {
        report.Add(name, where + ": team " + N(other) + "'s copy is in week " + N(*otherWeek));
      }
    }
  }

  // Week dates: six digits or blank.
  const std::int64_t dateOffset = LayoutOf(season).weekDateOffset;
  auto raw = RecordFile::Open(name, FileAccess::kReadOnly);
  for (int w = 1; raw && w <= kWeeks; ++w) {
    std::array<std::uint8_t, kWeekDateBytes> bytes{};
    raw->ReadAt(dateOffset + kWeekDateBytes * (w - 1), bytes);
    const std::string text(bytes.begin(), bytes.end());
    if (text != "      " && text.find_first_not_of("0123456789") != std::string::npos) {
      report.Add(name, "the date of week " + N(w) + " is neither six digits YYMMDD nor blank");
    }
  }
  for (int t = 1; current && t <= kDatabaseTeams; ++t) {
    const int advantage = file->ReadHomeFieldAdvantage(t);
    if (advantage < 0 || advantage > 9) {
      report.Add(name, "team " + N(t) + "'s home-field advantage " + N(advantage) + " is not 0-9");
    }
  }
}

void CheckTeams(Report& report) {
  const std::int64_t size = SizeOf(kTeamsFile);
  if (size < 0) return;
  if (size != kTeamsBytes)
    report.Add(kTeamsFile, N(size) + " bytes; the file has " + N(kTeamsBytes));
  const auto conferences = ReadConferences();
  const TeamNames names = ReadTeamNames();
  for (int t = 1; t <= kDatabaseTeams; ++t) {
    const int c = conferences[static_cast<std::size_t>(t)];
    // A season of fewer than 80 teams leaves the numbers after them without a name or a
    // conference.
    const bool unused = c == 0 && TrimmedName(names.Name(t)).empty();
    if (!unused && (c < 1 || c > 10))
      report.Add(kTeamsFile, "team " + N(t) + "'s conference " + N(c) + " is not 1-10");
  }
}

void CheckBowls(Report& report) {
  const std::int64_t size = SizeOf(kBowlsFile);
  if (size < 0) return;
  if (size != kBowlsFileBytes)
    report.Add(kBowlsFile, N(size) + " bytes; the file has " + N(kBowlsFileBytes));
  std::set<int> playing;
  for (int b = 1; b <= kBowls; ++b) {
    const GameRecord g = BowlFile::ReadBowlGame(b);
    if (g.visitor == 0 && g.home == 0) continue;
    for (int side : {static_cast<int>(g.visitor), static_cast<int>(g.home)}) {
      if (!IsTeam(side)) {
        report.Add(kBowlsFile, "bowl " + N(b) + ": team number " + N(side) + " is not 1-137");
      } else if (!playing.insert(side).second) {
        report.Add(kBowlsFile,
                   "bowl " + N(b) + ": team " + N(side) + " already plays in another bowl");
      }
    }
  }
}

// GRD.TXT with its lines found once, so that each topic is checked in a few steps however the
// index points into the text. A topic is read as the viewer and the export read it: from its
// offset (which may fall inside a line) up to the line that starts with "|", or the end.
class HelpText {
 public:
  explicit HelpText(std::string text) : text_(std::move(text)) {
    for (std::size_t start = 0; start < text_.size();) {
      std::size_t next = text_.find('\n', start);
      if (next == std::string::npos) next = text_.size();
      std::size_t end = next;
      if (end > start && text_[end - 1] == '\r') --end;
      const std::size_t last = end > start ? text_.find_last_not_of(" \t", end - 1) : kNone;
      lines_.push_back({start, end, last == kNone || last < start ? kNone : last});
      start = next + 1;
    }
    // Backwards: for each line, the last line holding more than blanks before the next "|".
    lastContent_.assign(lines_.size(), kNone);
    for (std::size_t i = lines_.size(); i-- > 0;) {
      if (EndsTopic(i)) continue;
      if (i + 1 < lines_.size() && lastContent_[i + 1] != kNone) {
        lastContent_[i] = lastContent_[i + 1];
      } else if (lines_[i].lastNonBlank != kNone) {
        lastContent_[i] = i;
      }
    }
  }

  std::size_t Size() const { return text_.size(); }
  std::size_t LineCount() const { return lines_.size(); }

  struct Topic {
    std::size_t lines = 0;                // trailing blank lines not counted
    std::vector<std::string_view> first;  // the first lines, up to one past the viewer's
  };
  Topic TopicAt(std::size_t offset) const {
    Topic topic;
    if (offset >= text_.size() || text_[offset] == '|') return topic;
    // The line the offset falls in, read from the offset on.
    const auto line = static_cast<std::size_t>(
        std::upper_bound(lines_.begin(), lines_.end(), offset,
                         [](std::size_t at, const Line& l) { return at < l.start; }) -
        lines_.begin() - 1);
    const Line& l = lines_[line];
    const bool firstHasContent = l.lastNonBlank != kNone && l.lastNonBlank >= offset;
    const bool restHasContent =
        line + 1 < lines_.size() && !EndsTopic(line + 1) && lastContent_[line + 1] != kNone;
    const std::size_t last = restHasContent ? lastContent_[line + 1] : line;
    topic.lines = restHasContent || firstHasContent ? last - line + 1 : 0;
    const std::size_t shown = std::min(topic.lines, kHelpTopicLines + 1);
    for (std::size_t k = 0; k < shown; ++k) {
      const Line& at = lines_[line + k];
      const std::size_t from = k == 0 ? offset : at.start;
      topic.first.push_back(std::string_view(text_).substr(from, at.end - std::min(at.end, from)));
    }
    return topic;
  }

 private:
  static constexpr std::size_t kNone = std::string::npos;
  struct Line {
    std::size_t start, end;    // the line end taken off
    std::size_t lastNonBlank;  // kNone for a line of blanks
  };
  bool EndsTopic(std::size_t i) const {
    return lines_[i].end > lines_[i].start && text_[lines_[i].start] == '|';
  }
  std::string text_;
  std::vector<Line> lines_;
  std::vector<std::size_t> lastContent_;
};

// A topic as the help box shows it and as its export must build again: every line from the
// third within the box, no more lines than the viewer reads, and no line that a build would
// take for the start of another topic.
void CheckHelpTopic(int topic, const HelpText::Topic& lines, Report& report) {
  const std::string which = "help topic " + N(topic);
  // The first line too wide is told, and how many more there are.
  std::optional<std::string> wide;
  int moreWide = 0;
  for (std::size_t i = 0; i < lines.first.size() && i < kHelpTopicLines; ++i) {
    const std::string line = which + ", line " + N(static_cast<std::int64_t>(i) + 1);
    if (lines.first[i].starts_with(kHelpMarker)) {
      report.Add(kHelpTextFile, line + " starts with \"" + kHelpMarker +
                                    "\", which would begin another topic when it is built");
    } else if (i >= 2 && lines.first[i].size() > kHelpLineWidth) {
      if (wide) {
        ++moreWide;
      } else {
        wide = line + " is " + N(static_cast<std::int64_t>(lines.first[i].size())) +
               " characters long; the help box shows " + N(kHelpLineWidth);
      }
    }
  }
  if (wide) {
    report.Add(kHelpTextFile, *wide + (moreWide > 0 ? ", and " + N(moreWide) +
                                                          " more lines of the topic are "
                                                          "too long"
                                                    : ""));
  }
  if (lines.lines > kHelpTopicLines) {
    report.Add(kHelpTextFile, which + " has " + N(static_cast<std::int64_t>(lines.lines)) +
                                  " lines, more than the " + N(kHelpTopicLines) +
                                  " the help viewer reads");
  }
}

// GRD.TXT within the limits of every text the tool reads; nullopt, the reason reported, when it
// cannot be checked.
std::optional<HelpText> ReadHelpText(Report& report) {
  const std::optional<std::string> name = FindDataFile(kHelpTextFile);
  if (!name) return std::nullopt;  // reported as missing
  TextReadFailure failure = TextReadFailure::kCannotRead;
  std::optional<std::string> bytes = ReadInputText(*name, &failure);
  if (!bytes) {
    if (failure != TextReadFailure::kCannotRead) {
      report.problems.push_back(TooLargeProblem(kHelpTextFile, failure));
    } else {
      report.Add(kHelpTextFile, "cannot be read");
    }
    return std::nullopt;
  }
  HelpText text(std::move(*bytes));
  if (text.LineCount() > kMaxInputFileLines) {
    report.problems.push_back(TooLargeProblem(kHelpTextFile, TextReadFailure::kTooManyLines));
    return std::nullopt;
  }
  return text;
}

void CheckHelp(Report& report) {
  const std::int64_t size = SizeOf(kHelpIndexFile);
  if (size < 0) return;
  if (size > static_cast<std::int64_t>(kMaxInputFileBytes)) {
    report.problems.push_back(TooLargeProblem(kHelpIndexFile, TextReadFailure::kTooLarge));
    return;
  }
  if (size % kHelpEntryBytes != 0) {
    report.Add(kHelpIndexFile, N(size) + " bytes is not a whole number of 6-byte entries");
  }
  const std::optional<HelpText> text = ReadHelpText(report);
  const std::int64_t textSize =
      text ? static_cast<std::int64_t>(text->Size()) : SizeOf(kHelpTextFile);
  const auto entries = ReadHelpIndex();
  std::map<int, std::size_t> entryOfTopic;
  std::set<int> blank;  // topics whose box would stay empty
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const HelpIndexEntry& entry = entries[i];
    const std::string which =
        "entry " + N(static_cast<std::int64_t>(i) + 1) + " (topic " + N(entry.topic) + ")";
    const auto [first, inserted] = entryOfTopic.emplace(entry.topic, i + 1);
    if (entry.topic < 1) {
      report.Add(kHelpIndexFile, which + ": a help topic is numbered from 1 to 32767");
    } else if (!inserted) {
      report.Add(kHelpIndexFile, which + ": the topic already has entry " +
                                     N(static_cast<std::int64_t>(first->second)) +
                                     ", the one the help box shows");
    }
    if (textSize >= 0 && (entry.offset < 0 || entry.offset >= textSize)) {
      report.Add(kHelpIndexFile, which + " points at byte " + N(entry.offset) + ", outside the " +
                                     N(textSize) + " bytes of " + kHelpTextFile);
      continue;
    }
    if (!text || !inserted) continue;
    const HelpText::Topic topic = text->TopicAt(static_cast<std::size_t>(entry.offset));
    CheckHelpTopic(entry.topic, topic, report);
    // The box never shows a topic's first two lines.
    if (topic.lines <= 2) blank.insert(entry.topic);
  }
  for (int topic : kProgramTopics) {
    if (!entryOfTopic.contains(topic)) {
      report.Add(kHelpIndexFile, "no entry for help topic " + N(topic));
    } else if (blank.contains(topic)) {
      report.Add(kHelpTextFile, "help topic " + N(topic) +
                                    " shows nothing: past its first two lines, which the help "
                                    "box never shows, it is blank");
    }
  }
}

void CheckRecords(const char* name, int length, const char* what, Report& report) {
  const std::int64_t size = SizeOf(name);
  if (size > 0 && size % length != 0) {
    report.Add(name, N(size) + " bytes: " + N(size / length) + " whole " + what + " records and " +
                         N(size % length) + " bytes of a partial one");
  }
}

// The copy in `team`'s block of the week's game between `team` and `other`, when `team` is a
// database team that has one.
std::optional<GameRecord> CopyOfGame(const SeasonFile& season, int team, int other, int week) {
  if (team < 1 || team > kDatabaseTeams) return std::nullopt;
  const std::optional<int> n = season.FindGameOfWeek(team, week);
  if (!n) return std::nullopt;
  const GameRecord g = season.ReadGame(team, *n);
  if ((g.visitor != team || g.home != other) && (g.home != team || g.visitor != other)) {
    return std::nullopt;
  }
  return g;
}

// A copy of the game holding its final score: entering either team's copy settles the bets and
// picks of the game, so a wager still waiting for it was left behind by an entry or an import
// that did not finish.
std::optional<GameRecord> ScoredCopy(const SeasonFile* season, int team, int other, int week) {
  if (season == nullptr || week < 1 || week > kWeeks) return std::nullopt;
  for (const auto& copy :
       {CopyOfGame(*season, team, other, week), CopyOfGame(*season, other, team, week)}) {
    if (copy && DataPresent(*copy)) return copy;
  }
  return std::nullopt;
}

constexpr const char* kSettleAgain = "import the week again";
// The Picks screen takes a game's vigorish as two digits of a percent, or the setting (0-10 %).
constexpr int kMostBetVigTenths = 990;

// The teams of a bet or pick, each a team of TEAMS.DAT and not both the same.
void CheckWagerTeams(const std::string& where, int team, int opponent, Report& report,
                     const char* file) {
  if (!IsTeam(team)) report.Add(file, where + ": team number " + N(team) + " is not 1-137");
  if (!IsTeam(opponent)) {
    report.Add(file, where + ": opponent number " + N(opponent) + " is not 1-137");
  }
  if (team == opponent) report.Add(file, where + ": team and opponent are both " + N(team));
}

void CheckBets(const SeasonFile* season, Report& report) {
  CheckRecords(kBetFile, kBetRecordBytes, "bet", report);
  const auto file = RecordFile::Open(kBetFile, FileAccess::kReadOnly);
  if (!file) return;
  for (std::int64_t n = 1, count = file->RecordCount(kBetRecordBytes); n <= count; ++n) {
    const BetRecord bet = DecodeBet(file->ReadRecord(n, kBetRecordBytes));
    const std::string where = "bet " + N(n);
    const auto type = static_cast<int>(bet.betType);
    const auto result = static_cast<int>(bet.betResult);
    const auto side = static_cast<int>(bet.betSide);
    if (!IsWagerWeek(bet.betWeek)) {
      report.Add(kBetFile, where + ": week " + N(bet.betWeek) + " is not 1-16");
    }
    const bool sideBet = bet.betType == BetType::kSide;
    const bool totalBet = bet.betType == BetType::kUnder || bet.betType == BetType::kOver;
    if (!sideBet && !totalBet && bet.betType != BetType::kDeleted) {
      report.Add(kBetFile, where + ": type " + N(type) +
                               " is not -1 (side), 1 (under), 2 (over) or 0 (deleted)");
    }
    if (result < -1 || result > 2) {
      report.Add(kBetFile, where + ": result " + N(result) +
                               " is not 0 (open), -1 (won), 1 (lost) or 2 (push)");
    }
    CheckWagerTeams(where, bet.betTeam, bet.betOpponent, report, kBetFile);
    if (bet.betAmount < 0 || bet.betAmount > kMaxBetAmount) {
      report.Add(kBetFile,
                 where + ": amount " + N(bet.betAmount) + " is not 0-" + N(kMaxBetAmount));
    }
    if (bet.betVigTenths < 0 || bet.betVigTenths > kMostBetVigTenths) {
      report.Add(kBetFile, where + ": vigorish " + N(bet.betVigTenths) + " is not 0-" +
                               N(kMostBetVigTenths) + " tenths of a percent");
    }
    if (side < -1 || side > 1) {
      report.Add(kBetFile, where + ": side " + N(side) +
                               " is not -1 (home), 0 (visitor) or 1 (under or over)");
    } else if (sideBet && bet.betSide == BetSide::kTotal) {
      report.Add(kBetFile, where + ": a side bet with side 1, that of an under or over bet");
    } else if (totalBet && bet.betSide != BetSide::kTotal) {
      report.Add(kBetFile,
                 where + ": an under or over bet with side " + N(side) + ", that of a side bet");
    }
    if (bet.betResult == BetResult::kOpen && (sideBet || totalBet) &&
        ScoredCopy(season, bet.betTeam, bet.betOpponent, bet.betWeek)) {
      report.Add(kBetFile,
                 where + " (week " + N(bet.betWeek) + ", " + N(bet.betTeam) + " against " +
                     N(bet.betOpponent) +
                     ") is open though the game's final score is entered: " + kSettleAgain);
    }
  }
}

void CheckPicks(const SeasonFile* season, Report& report) {
  CheckRecords(kPickFile, kPickRecordBytes, "pick", report);
  const auto file = RecordFile::Open(kPickFile, FileAccess::kReadOnly);
  if (!file) return;
  for (std::int64_t n = 1, count = file->RecordCount(kPickRecordBytes); n <= count; ++n) {
    const auto bytes = file->ReadRecord(n, kPickRecordBytes);
    const PickRecord pick = DecodePick(bytes);
    const std::string where = "pick " + N(n);
    // The flag as stored: any value but 0 reads as on.
    const int lastYearStats = GetI16(bytes, kPickLastYearStatsOffset);
    const auto side = static_cast<int>(pick.pickSide);
    if (!IsWagerWeek(pick.pickWeek)) {
      report.Add(kPickFile, where + ": week " + N(pick.pickWeek) + " is not 1-16");
    }
    if (side < -1 || side > 1) {
      report.Add(kPickFile,
                 where + ": side " + N(side) + " is not -1 (home), 0 (visitor) or 1 (withdrawn)");
    }
    CheckWagerTeams(where, pick.pickTeam, pick.pickOpponent, report, kPickFile);
    if (lastYearStats != -1 && lastYearStats != 0) {
      report.Add(kPickFile,
                 where + ": last year's stats " + N(lastYearStats) + " is not -1 (on) or 0 (off)");
    }
    if (pick.pickGamesUsed < kFewestGamesUsed || pick.pickGamesUsed > kMostGamesUsed) {
      report.Add(kPickFile, where + ": previous games used " + N(pick.pickGamesUsed) + " is not " +
                                N(kFewestGamesUsed) + "-" + N(kMostGamesUsed));
    }
    // A 0-0 game gives its picks no points: only a score that is not 0-0 shows a pick missed.
    const bool played = pick.pickSide == PickSide::kHome || pick.pickSide == PickSide::kVisitor;
    if (!played || pick.pickTeamPoints != 0 || pick.pickOpponentPoints != 0) continue;
    const auto scored = ScoredCopy(season, pick.pickTeam, pick.pickOpponent, pick.pickWeek);
    if (scored && scored->homePoints + scored->visitorPoints != 0) {
      report.Add(kPickFile,
                 where + " (week " + N(pick.pickWeek) + ", " + N(pick.pickTeam) + " against " +
                     N(pick.pickOpponent) +
                     ") has no points though the game's final score is entered: " + kSettleAgain);
    }
  }
}

// The settings file, when there is one: the program reads a value out of its range as the
// setting's default.
void CheckSettings(Report& report) {
  const auto file = RecordFile::Open(kSettingsFile, FileAccess::kReadOnly);
  if (!file) return;
  const std::int64_t size = file->Size();
  constexpr std::int64_t kBytes = kSettingsRecords * kSettingsRecordBytes;
  if (size != 0 && size != kBytes) {
    report.Add(kSettingsFile, N(size) + " bytes; the file has " + N(kBytes));
  }
  for (int record = 1; record <= kSettingsRecords; ++record) {
    std::array<std::uint8_t, kSettingsRecordBytes> bytes{};
    if (!file->ReadRecord(record, bytes)) break;
    const std::int16_t value = GetI16(bytes, 0);
    if (SettingsRecordInRange(record, value)) continue;
    const SettingsRecordRange& range = kSettingsRecordRanges[static_cast<std::size_t>(record - 1)];
    const std::string allowed = range.low == -1 && range.high == 0
                                    ? std::string("-1 or 0")
                                    : N(range.low) + "-" + N(range.high);
    report.Add(kSettingsFile, std::string(range.name) + " " + N(value) + " is not " + allowed +
                                  " (read as " + N(range.defaultValue) + ")");
  }
}

}  // namespace

std::vector<std::string> CheckDataFiles() {
  Report report;
  for (const char* name : {kCurrentSeasonFile, kPriorSeasonFile, kTeamsFile, kBowlsFile,
                           kHelpTextFile, kHelpIndexFile, kOpeningScreenFile}) {
    if (!FindDataFile(name)) report.Add(name, "missing");
  }
  const TeamNames names = ReadTeamNames();
  CheckSeason(Season::kCurrent, names, report);
  CheckSeason(Season::kPrior, names, report);
  CheckTeams(report);
  CheckBowls(report);
  CheckHelp(report);
  const std::int64_t screen = SizeOf(kOpeningScreenFile);
  if (screen >= 0 && screen != kScreenImageBytes) {
    report.Add(kOpeningScreenFile,
               N(screen) + " bytes; a screen image has " + N(kScreenImageBytes));
  }
  const std::optional<SeasonFile> season = SeasonFile::Open(Season::kCurrent);
  CheckBets(season ? &*season : nullptr, report);
  CheckPicks(season ? &*season : nullptr, report);
  CheckSettings(report);
  return report.problems;
}

}  // namespace gw::data
