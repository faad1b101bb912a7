/*
 * Exports the season in the current directory back to the readable sources that the build reads,
 * plus bets.csv and picks.csv. ExportDataFiles first opens and checks every input: both season
 * files and their team index, the team, bowl and help files, and the opening screen. It returns
 * false with every problem found before any text is built. Only then does each helper render one
 * source as a whole string, all sharing Join for CSV rows and NameText for team names. The whole
 * set goes to ReplaceFiles, so the output directory gets every new file or keeps its old ones.
 */
#include <algorithm>
#include <map>
#include <sstream>

#include "commands.h"
#include "season/season_file.h"
#include "season/season_writer.h"
#include "season/team_files.h"
#include "sources.h"
#include "storage/record_file.h"
#include "storage/replace_files.h"
#include "storage/text_io.h"
#include "wagers/wager_files.h"

namespace gw::data {

namespace fs = std::filesystem;

namespace {

// Keys for the colours of the opening screen, in the order the colours first appear.
constexpr std::string_view kColorKeys =
    ".abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    "+-*/%&@$!?:;<>()[]{}^~_|'`\\\"";

// Fields are joined as they are given, with no quoting added here, so text that may hold a comma
// must already pass through CsvField. An empty vector yields a lone newline.
std::string Join(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i == 0 ? "" : ",") + fields[i];
  return line + "\n";
}

std::string Num(long value) {
  return std::to_string(value);
}

// kNoLine becomes "NL", the same token the build reads back as a game without a line.
std::string SpreadText(int tenths) {
  return tenths == kNoLine ? "NL" : TenthsText(tenths);
}

// Names are padded in the data file and encoded as CP437, so each one is trimmed, converted to
// UTF-8 and quoted as a CSV field.
std::string NameText(const TeamNames& names, int team) {
  return CsvField(Cp437ToUtf8Text(TrimmedName(names.Name(team))));
}

// A game counts as played when any of its eight statistics is nonzero. An unplayed game gets empty
// statistic fields, which the build reads as 0, so the data comes back the same.
std::string GameRow(const GameRecord& g, int block) {
  const bool played = g.visitorPoints != 0 || g.visitorRushYards != 0 || g.visitorPassYards != 0 ||
                      g.visitorGiveaways != 0 || g.homePoints != 0 || g.homeRushYards != 0 ||
                      g.homePassYards != 0 || g.homeGiveaways != 0;
  // Columns run week, visitor, home, then the eight statistics, then spread and block, in the
  // order the build's games columns expect.
  std::vector<std::string> f = {Num(g.week), Num(g.visitor), Num(g.home)};
  for (int v : {g.visitorPoints, g.visitorRushYards, g.visitorPassYards, g.visitorGiveaways,
                g.homePoints, g.homeRushYards, g.homePassYards, g.homeGiveaways}) {
    f.push_back(played ? Num(v) : "");
  }
  f.push_back(SpreadText(g.spreadTenths));
  // Block 0 means the row belongs in both teams' blocks and is left empty; a team number keeps the
  // row in that block only.
  f.push_back(block == 0 ? "" : Num(block));
  return Join(f);
}

// One row per game; a game between two database teams whose copies differ gets a row per copy.
// The blocks can be told apart only with an index that starts at 1 and never falls.
bool IndexSound(const SeasonFile& file) {
  // The index is read with slots from 1 through kDatabaseTeams + 1, so each block t spans idx[t]
  // up to idx[t+1]. A first slot other than 1, or any slot smaller than the one before it, makes
  // the blocks overlap or leaves gaps.
  const auto& idx = file.ReadTeamIndex();
  if (idx[1] != 1) return false;
  for (int t = 1; t <= kDatabaseTeams; ++t) {
    if (idx[static_cast<std::size_t>(t + 1)] < idx[static_cast<std::size_t>(t)]) return false;
  }
  return true;
}

// One row per game; a game between two database teams whose copies differ gets a row per copy.
std::string GamesCsv(const SeasonFile& file) {
  using Key = std::tuple<int, int, int, int>;  // block, week, visitor, home
  // Every game of every block, keyed by the block that holds it, so the second pass can find the
  // other team's copy of the same week and pairing. emplace keeps the first game when a block
  // holds the same key twice.
  std::map<Key, GameRecord> copies;
  for (int t = 1; t <= kDatabaseTeams; ++t) {
    for (int n = 1; n <= file.GameCount(t); ++n) {
      const GameRecord g = file.ReadGame(t, n);
      copies.emplace(Key{t, g.week, g.visitor, g.home}, g);
    }
  }
  struct Row {
    GameRecord game;
    int block;
  };
  std::vector<Row> rows;
  for (int t = 1; t <= kDatabaseTeams; ++t) {
    for (int n = 1; n <= file.GameCount(t); ++n) {
      const GameRecord g = file.ReadGame(t, n);
      // For a game in team t's block, visitor + home - t is the opponent. For example, visitor 5
      // and home 12 in block 5 gives 12, and in block 12 gives 5.
      const int other = g.visitor + g.home - t;
      // A row needs the two-block treatment only when t plays in the game and the opponent is a
      // database team, which is the only case with a second copy.
      const bool twoBlocks = (g.visitor == t || g.home == t) && g.visitor != g.home && other >= 1 &&
                             other <= kDatabaseTeams;
      if (!twoBlocks) {
        rows.push_back({g, 0});
        continue;
      }
      const auto copy = copies.find(Key{other, g.week, g.visitor, g.home});
      // Equal copies are written once with an empty block, from the lower-numbered team's block,
      // so block 5 writes the game of 5 against 12 and block 12 skips it. A copy that differs, or
      // is missing, is written from each block with that block's number.
      if (copy != copies.end() && copy->second == g) {
        if (t < other) rows.push_back({g, 0});
      } else {
        rows.push_back({g, t});
      }
    }
  }
  // The rows are ordered by week, visitor, home and then block, so the two differing copies of a
  // game sit together. The sort is stable, so rows that tie on all four keep their read order.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return std::tuple(a.game.week, a.game.visitor, a.game.home, a.block) <
           std::tuple(b.game.week, b.game.visitor, b.game.home, b.block);
  });
  std::string out = Join(GameColumns());
  for (const Row& r : rows) out += GameRow(r.game, r.block);
  return out;
}

// The stored date is a YYMMDD number, with YY below 50 read as 20YY and the rest as 19YY; for
// example, YY 93 gives 1993 and YY 05 gives 2005. A value outside six digits, or with a month or
// day out of range, is written as the zero-padded six digits of its last six places.
std::string DateText(std::int32_t date) {
  const int yy = date / 10000, mm = date / 100 % 100, dd = date % 100;
  char text[16];
  if (date >= 0 && date <= 999999 && mm >= 1 && mm <= 12 && dd >= 1 && dd <= 31) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", yy < 50 ? 2000 + yy : 1900 + yy, mm, dd);
  } else {
    std::snprintf(text, sizeof text, "%06d", static_cast<int>(date % 1000000));
  }
  return text;
}

// Each index entry gives a topic number and a byte offset into the help text. The topic's lines
// run from that offset up to the first line that begins with '|', or to the end of the text.
std::string HelpText(const std::vector<HelpIndexEntry>& entries) {
  std::string out =
      "Help text of Gridwise. Each topic begins with a line \"#topic N\"; the lines after it,\n"
      "up to the next such line, are the topic. The viewer never shows a topic's first two\n"
      "lines and shows at most 59 characters of each of the others.\n\n";
  // When the text file cannot be opened, the size is 0 and every topic is written with its marker
  // line but no lines under it.
  auto file = RecordFile::Open(kHelpTextFile, FileAccess::kReadOnly);
  const std::int64_t size = file ? file->Size() : 0;
  std::vector<std::uint8_t> text(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
  if (file) file->ReadAt(0, text);
  for (const HelpIndexEntry& entry : entries) {
    out += std::string(kHelpMarker) + Num(entry.topic) + "\n";
    // A negative offset starts at the end of the text, so that topic comes out empty.
    std::size_t at = entry.offset >= 0 ? static_cast<std::size_t>(entry.offset) : text.size();
    while (at < text.size()) {
      std::size_t end = at;
      while (end < text.size() && text[end] != '\n') ++end;
      std::string line(text.begin() + static_cast<std::ptrdiff_t>(at),
                       text.begin() + static_cast<std::ptrdiff_t>(end));
      // A line ending in CR loses it, so the output has bare newlines whatever the file used.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line.front() == '|') break;
      out += Cp437ToUtf8Text(line) + "\n";
      // The next line starts one past the newline; at the last line without a newline, this passes
      // the end and stops the loop.
      at = end + 1;
    }
    out += "\n";
  }
  return out;
}

// The screen image is a header followed by two bytes per cell, the character and then its colour
// attribute, row by row. The design and colours are appended to the strings given, so the caller
// passes them empty. Returns false with one problem when the image is short or has more distinct
// attributes than there are keys.
bool OpeningTexts(std::string& design, std::string& colors, std::vector<std::string>& errors) {
  auto file = RecordFile::Open(kOpeningScreenFile, FileAccess::kReadOnly);
  std::vector<std::uint8_t> image(kScreenImageBytes);
  if (!file || !file->ReadAt(0, image)) {
    errors.push_back(std::string(kOpeningScreenFile) + ": cannot be read as a whole screen image");
    return false;
  }
  // Each attribute gets a key the first time it is seen, taken in order from kColorKeys, and a
  // legend line is added then. Every later cell with the same attribute reuses that key.
  std::map<std::uint8_t, char> keyOf;
  std::string legend, grid;
  for (int r = 0; r < kScreenRows; ++r) {
    std::string row;
    for (int c = 0; c < kScreenColumns; ++c) {
      const std::size_t at =
          kScreenImageHeaderBytes + 2 * static_cast<std::size_t>(r * kScreenColumns + c);
      row += static_cast<char>(image[at]);
      const std::uint8_t attribute = image[at + 1];
      auto found = keyOf.find(attribute);
      if (found == keyOf.end()) {
        if (keyOf.size() == kColorKeys.size()) {
          errors.push_back(std::string(kOpeningScreenFile) + ": more than " +
                           Num(static_cast<long>(kColorKeys.size())) +
                           " colours, more than the colour legend has keys for");
          return false;
        }
        found = keyOf.emplace(attribute, kColorKeys[keyOf.size()]).first;
        char line[32];
        std::snprintf(line, sizeof line, "%c = %02X\n", found->second, attribute);
        legend += line;
      }
      grid.push_back(found->second);
    }
    grid.push_back('\n');
    while (!row.empty() && row.back() == ' ') row.pop_back();
    design += Cp437ToUtf8Text(row) + "\n";
  }
  colors =
      "# Colours of the opening screen: a legend of keys (K = attribute in hex: background\n"
      "# colour in the high digit, foreground in the low one), then one key per cell.\n" +
      legend + "\n" + grid;
  return true;
}

// Writes one row per bet record, numbered from 1 in file order. A missing bet file gives the
// header row only.
std::string BetsCsv(const TeamNames& names) {
  std::string out =
      Join({"bet", "week", "type", "result", "team", "team_name", "team_points", "opponent",
            "opponent_name", "opponent_points", "side", "line", "amount", "vigorish"});
  auto file = RecordFile::Open(kBetFile, FileAccess::kReadOnly);
  const std::int64_t count = file ? file->RecordCount(kBetRecordBytes) : 0;
  for (std::int64_t n = 1; n <= count; ++n) {
    std::array<std::uint8_t, kBetRecordBytes> bytes{};
    file->ReadRecord(n, bytes);
    const BetRecord b = DecodeBet(bytes);
    // Maps an enum value to its name from the table. A value the table lacks is written as its
    // number, so an unexpected code still shows up in the output.
    const auto code = [](auto value,
                         std::initializer_list<std::pair<decltype(value), const char*>> table) {
      for (const auto& [v, text] : table) {
        if (v == value) return std::string(text);
      }
      return Num(static_cast<long>(value));
    };
    out += Join({Num(static_cast<long>(n)), Num(b.betWeek),
                 code(b.betType, {{BetType::kSide, "side"},
                                  {BetType::kUnder, "under"},
                                  {BetType::kOver, "over"},
                                  {BetType::kDeleted, "deleted"}}),
                 code(b.betResult, {{BetResult::kOpen, "open"},
                                    {BetResult::kWon, "won"},
                                    {BetResult::kLost, "lost"},
                                    {BetResult::kPush, "push"}}),
                 Num(b.betTeam), NameText(names, b.betTeam), Num(b.betTeamPoints),
                 Num(b.betOpponent), NameText(names, b.betOpponent), Num(b.betOpponentPoints),
                 code(b.betSide, {{BetSide::kHome, "home"},
                                  {BetSide::kVisitor, "visitor"},
                                  {BetSide::kTotal, "total"}}),
                 TenthsText(b.betLineTenths), Num(b.betAmount), TenthsText(b.betVigTenths)});
  }
  return out;
}

// Writes one row per pick record, numbered from 1. A missing pick file gives the header row only,
// and a side code other than the three known ones is written as its number.
std::string PicksCsv(const TeamNames& names) {
  std::string out =
      Join({"pick", "week", "side", "team", "team_name", "opponent", "opponent_name", "line",
            "last_year_stats", "games_used", "team_points", "opponent_points", "outcome"});
  auto file = RecordFile::Open(kPickFile, FileAccess::kReadOnly);
  const std::int64_t count = file ? file->RecordCount(kPickRecordBytes) : 0;
  for (std::int64_t n = 1; n <= count; ++n) {
    std::array<std::uint8_t, kPickRecordBytes> bytes{};
    file->ReadRecord(n, bytes);
    const PickRecord p = DecodePick(bytes);
    std::string side = Num(static_cast<long>(p.pickSide));
    if (p.pickSide == PickSide::kHome) side = "home";
    if (p.pickSide == PickSide::kVisitor) side = "visitor";
    if (p.pickSide == PickSide::kWithdrawn) side = "withdrawn";
    // A pick is settled once it has points; its margin against the line decides it.
    std::string outcome;
    // Withdrawn picks, and picks whose two point totals add up to zero, get an empty outcome.
    if (p.pickSide != PickSide::kWithdrawn && p.pickTeamPoints + p.pickOpponentPoints != 0) {
      // The line, in tenths, is added to the picked team's points before the opponent's are taken
      // away. For example, 24 points with a line of -35 tenths against 20 gives 0.5, which is a
      // "W".
      const float margin = static_cast<float>(p.pickTeamPoints) +
                           static_cast<float>(p.pickLineTenths) / 10.0f -
                           static_cast<float>(p.pickOpponentPoints);
      outcome = margin > 0 ? "W" : margin < 0 ? "L" : "T";
    }
    out += Join({Num(static_cast<long>(n)), Num(p.pickWeek), side, Num(p.pickTeam),
                 NameText(names, p.pickTeam), Num(p.pickOpponent), NameText(names, p.pickOpponent),
                 TenthsText(p.pickLineTenths), p.pickLastYearStats ? "yes" : "no",
                 Num(p.pickGamesUsed), Num(p.pickTeamPoints), Num(p.pickOpponentPoints), outcome});
  }
  return out;
}

}  // namespace

// Collects every read problem before returning, rather than stopping at the first, so one run
// reports them all.
bool ExportDataFiles(const fs::path& outDir, std::vector<std::string>& errors) {
  auto current = SeasonFile::Open(Season::kCurrent);
  auto prior = SeasonFile::Open(Season::kPrior);
  if (!current) errors.push_back(std::string(kCurrentSeasonFile) + ": cannot be read");
  if (!prior) errors.push_back(std::string(kPriorSeasonFile) + ": cannot be read");
  for (const char* name : {kTeamsFile, kBowlsFile, kHelpIndexFile, kHelpTextFile}) {
    const auto file = RecordFile::Open(name, FileAccess::kReadOnly);
    if (!file) {
      errors.push_back(std::string(name) + ": cannot be read");
    } else if (file->Size() > static_cast<std::int64_t>(kMaxInputFileBytes)) {
      // The help text is read whole, as every text the tool reads, within the limit.
      errors.push_back(TooLargeProblem(name, TextReadFailure::kTooLarge));
    }
  }
  for (const auto& [name, file] :
       {std::pair{kCurrentSeasonFile, &current}, std::pair{kPriorSeasonFile, &prior}}) {
    // The index is checked only for season files that opened; a file that failed to open has
    // already been reported.
    if (*file && !IndexSound(**file)) {
      errors.push_back(std::string(name) +
                       ": the team index is damaged ('gridwise-data check' tells more)");
    }
  }
  std::string design, colors;
  // Nothing below runs unless both season files opened and every check passed, so dereferencing
  // current and prior further on relies on this return.
  if (!errors.empty() || !OpeningTexts(design, colors, errors)) return false;

  const TeamNames names = ReadTeamNames();
  const auto conferences = ReadConferences();
  std::string teams = Join(kTeamColumns);
  for (int t = 1; t <= kAllTeams; ++t) {
    // Only database teams carry a conference; the rest get an empty conference field.
    const int conference = t <= kDatabaseTeams ? conferences[static_cast<std::size_t>(t)] : 0;
    // A team with neither a name nor a conference was not listed: left out, it builds back the
    // same, and a build takes no database team without a conference.
    if (TrimmedName(names.Name(t)).empty() && conference == 0) continue;
    teams += Join({Num(t), NameText(names, t), t <= kDatabaseTeams ? Num(conference) : ""});
  }

  // The season's year is that of its first dated week (the demo's 1994 when none is dated), so
  // that a season of another year comes back as the sources it was built from.
  int currentYear = kCurrentYear;
  // The first date within one to six digits decides the year, with YY below 50 read as 20YY,
  // matching DateText. Zero dates and out-of-range dates are skipped.
  for (const std::int32_t date : current->ReadWeekDates()) {
    if (date <= 0 || date > 999999) continue;
    currentYear = date / 10000 < 50 ? 2000 + date / 10000 : 1900 + date / 10000;
    break;
  }
  std::string weeks = Join(kWeekColumns);
  // The prior season is written as the year before the current one, and only weeks with a nonzero
  // date get a row.
  for (const auto& [year, file] :
       {std::pair{currentYear, &*current}, std::pair{currentYear - 1, &*prior}}) {
    const auto dates = file->ReadWeekDates();
    // Week dates are indexed from 1 through kWeeks.
    for (int w = 1; w <= kWeeks; ++w) {
      if (dates[static_cast<std::size_t>(w)] != 0) {
        weeks += Join({Num(year), Num(w), DateText(dates[static_cast<std::size_t>(w)])});
      }
    }
  }

  std::string homeField = Join(kHomeFieldColumns);
  // Home-field points come from the current season only.
  for (int t = 1; t <= kDatabaseTeams; ++t)
    homeField += Join({Num(t), Num(current->ReadHomeFieldAdvantage(t))});

  std::string bowls = Join(kBowlColumns);
  const auto bowlNames = BowlFile::ReadBowlNames();
  for (int b = 1; b <= kBowls; ++b) {
    const GameRecord g = BowlFile::ReadBowlGame(b);
    // A bowl with both teams 0 is one whose teams are not yet known, and its team fields are left
    // empty.
    const bool known = g.visitor != 0 || g.home != 0;
    bowls += Join(
        {Num(b), CsvField(Cp437ToUtf8Text(TrimmedName(bowlNames[static_cast<std::size_t>(b)]))),
         known ? Num(g.visitor) : "", known ? Num(g.home) : "", SpreadText(g.spreadTenths)});
  }

  // The games files are named after the detected year and the year before it, so a season of
  // another year exports under its own file names.
  const std::vector<std::pair<std::string, std::string>> files = {
      {kTeamsCsv, teams},
      {GamesCsvName(currentYear), GamesCsv(*current)},
      {GamesCsvName(currentYear - 1), GamesCsv(*prior)},
      {kWeeksCsv, weeks},
      {kHomeFieldCsv, homeField},
      {kBowlsCsv, bowls},
      {kHelpSource, HelpText(ReadHelpIndex())},
      {kOpeningSource, design},
      {kOpeningColorsSource, colors},
      {"bets.csv", BetsCsv(names)},
      {"picks.csv", PicksCsv(names)},
  };
  // Written beside the old sources and renamed over them, all or none: a disk that fills up
  // half-way leaves the old sources whole rather than a file cut off in the middle of a row.
  std::vector<FileToWrite> contents;
  // The helper texts were all built above, before this point, so a failure in writing cannot leave
  // some sources newer than others.
  for (const auto& [name, text] : files) contents.push_back({name, text});
  const ReplaceOutcome outcome = ReplaceFiles(outDir, contents);
  errors.insert(errors.end(), outcome.problems.begin(), outcome.problems.end());
  // Only the kAllOld state adds the line saying nothing was written. The problems from
  // ReplaceFiles are passed on in every case, and the return value follows outcome.Ok().
  if (outcome.state == ReplaceState::kAllOld) {
    errors.push_back("nothing written to " + EscapeControls(outDir.string()));
  }
  return outcome.Ok();
}

}  // namespace gw::data
