/*
 * Turns the public data exports of one season and the season before into the tool's source files.
 * Gather reads each season's games, team statistics and optional lines tables. PlanSeason combines
 * the two seasons with the user's conference and name choices. The CSV builders then render the
 * teams, the games of both seasons, the week dates and the bowls as text. MakeSeasonSources writes
 * nothing if any read or planning problem arose or if the output directory holds another year's
 * games; otherwise it hands every file to ReplaceFiles in one call, adding the starter files only
 * where none exist yet.
 */
#include "season.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>

#include "demo_texts.h"
#include "domain/public_data.h"
#include "domain/public_season.h"
#include "sources.h"
#include "storage/csv.h"
#include "storage/replace_files.h"
#include "storage/text_io.h"

namespace gw::data {

namespace fs = std::filesystem;

namespace {

std::string Num(long value) {
  return std::to_string(value);
}

std::string Join(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i == 0 ? "" : ",") + fields[i];
  return line + "\n";
}

// Both signs of kNoLine print as "NL", so a no-line marker never comes out as a number, whichever
// side it was stored for.
std::string SpreadText(int tenths) {
  return tenths == kNoLine || tenths == -kNoLine ? "NL" : TenthsText(tenths);
}

// The calendar date is printed zero-padded as four-digit year, two-digit month and two-digit day;
// the 16-byte buffer holds those ten characters and the terminator.
std::string DateText(std::chrono::sys_days day) {
  const std::chrono::year_month_day date{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::string Plural(long count, std::string_view one, std::string_view many) {
  return Num(count) + " " + std::string(count == 1 ? one : many);
}

// --- the sources' texts

// `text` as comment lines of at most 96 characters, broken between words.
std::string Comment(std::string_view text) {
  // Each output line starts as "#". The check `line.size() > 1` means a word is already on the
  // line, so a single word longer than the limit gets a line of its own rather than leaving an
  // empty "#" line behind. For example, with "# abc" (5 characters) and a 91-character word,
  // 5+1+91 = 97 > 96, so "# abc" is flushed first. An empty text gives just "#\n".
  std::string out, line = "#";
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    if (line.size() > 1 && line.size() + 1 + word.size() > 96) {
      out += line + "\n";
      line = "#";
    }
    line += " ";
    line += word;
    // Steps past the space that ended the word; on the last word, end equals text.size(), so `at`
    // passes the end and the loop stops.
    at = end + 1;
  }
  return out + line + "\n";
}

std::string TeamsCsv(const SeasonPlan& plan, const std::string& from) {
  std::string out = "# Written by gridwise-data season from " + from + ".\n";
  std::string conferences;
  for (std::size_t c = 0; c < plan.conferences.size(); ++c) {
    conferences += (c == 0 ? "" : ", ") + Num(static_cast<long>(c) + 1) + " " +
                   EscapeControls(plan.conferences[c]);
  }
  out += "# Conferences, as the data names them: " + conferences + ".\n";
  // Ends up as the number of the last team in plan.teams whose number is within kDatabaseTeams;
  // the header names teams 1 to that number as the database teams and any numbers above it up to
  // kDatabaseTeams as unused.
  int database = 0;
  std::string shared;
  for (const SeasonTeam& t : plan.teams) {
    if (t.number <= kDatabaseTeams) database = t.number;
    // A team with no data name stands for all games against opponents without a number of their
    // own; its meeting count is told in the header.
    if (t.dataName.empty()) {
      shared += (shared.empty() ? "" : "; ") + Num(t.number) + " (" + t.name + ") stands for " +
                Plural(t.meetings, "game", "games") + " against teams without a number";
    }
  }
  out += "# Teams 1-" + Num(database) + " are the database teams, by conference and by name" +
         (database < kDatabaseTeams
              ? "; " + Num(database + 1) + "-" + Num(kDatabaseTeams) + " are not used"
              : std::string()) +
         ".\n";
  // Reads the last team, so plan.teams must not be empty; the note on outside opponents appears
  // only when that last team is numbered past the database range.
  if (plan.teams.back().number > kDatabaseTeams) {
    out += Comment("Teams from 81 are the opponents outside that the database teams meet most" +
                   (shared.empty() ? std::string(".") : "; " + shared + "."));
  }
  std::string rule;
  for (const ShortWord& w : kShortWords) {
    rule += (rule.empty() ? "" : ", ") + std::string(w.word) + " becomes " + w.shortened;
  }
  out += Comment("A name of more than 14 characters is shortened: while it is too long, " + rule +
                 ", one after the other; then it is cut to 14 characters. A names file (--names) "
                 "of name,short lines gives names of your own.");
  std::string renamed;
  for (const SeasonTeam& t : plan.teams) {
    // Only teams whose name came from the data and was then changed are listed, with the data's
    // form escaped.
    if (!t.dataName.empty() && t.name != t.dataName) {
      renamed += "#   " + Num(t.number) + " " + t.name + ": " + EscapeControls(t.dataName) + "\n";
    }
  }
  if (!renamed.empty()) out += "# Names that differ from the data's:\n" + renamed;
  out += Join(kTeamColumns);
  for (const SeasonTeam& t : plan.teams) {
    // A conference of 0 means the team has none and leaves the field empty.
    out += Join({Num(t.number), CsvField(t.name), t.conference ? Num(t.conference) : ""});
  }
  return out;
}

std::string GamesCsv(const PlannedSeason& season, const std::string& file) {
  std::string out = "# The " + Num(season.year) + " season, written by gridwise-data season from " +
                    file + (season.firstWeek == 0 ? "; week 1 is the data's week 0" : "") + ".\n";
  out += Join(GameColumnsWithTotal());
  for (const SeasonGame& game : season.games) {
    const GameRecord& g = game.record;
    // A game without data keeps its week, teams and spread but gets empty statistic fields, so a
    // blank score never reads as 0.
    const bool played = DataPresent(g);
    std::vector<std::string> f = {Num(g.week), Num(g.visitor), Num(g.home)};
    for (int v : {g.visitorPoints, g.visitorRushYards, g.visitorPassYards, g.visitorGiveaways,
                  g.homePoints, g.homeRushYards, g.homePassYards, g.homeGiveaways}) {
      f.push_back(played ? Num(v) : "");
    }
    f.push_back(SpreadText(g.spreadTenths));
    f.push_back("");
    // The total goes in the last column only when the plan has one for the game.
    f.push_back(game.totalTenths ? TenthsText(*game.totalTenths) : "");
    out += Join(f);
  }
  return out;
}

std::string WeeksCsv(const SeasonPlan& plan) {
  std::string out = "# The Saturday of each week's games.\n" + Join(kWeekColumns);
  // The current season's weeks are written before the prior season's. weekDates is indexed by week
  // number from 1, so slot 0 is never read, and a week with no date gets no row.
  for (const PlannedSeason* season : {&plan.current, &plan.prior}) {
    for (int w = 1; w <= kWeeks; ++w) {
      if (const auto& day = season->weekDates[static_cast<std::size_t>(w)]) {
        out += Join({Num(season->year), Num(w), DateText(*day)});
      }
    }
  }
  return out;
}

std::string BowlsCsv(const SeasonPlan& plan) {
  std::string out =
      "# The postseason games of database teams, those between two of them first, "
      "then by date.\n" +
      Join(kBowlColumns);
  for (int b = 1; b <= kBowls; ++b) {
    const PlannedBowl& bowl = plan.bowls[static_cast<std::size_t>(b)];
    // A visitor of 0 marks a bowl whose teams are not known; its row still has the number, name
    // and spread, with both team fields empty.
    const bool known = bowl.visitor != 0;
    out += Join({Num(b), CsvField(bowl.name), known ? Num(bowl.visitor) : "",
                 known ? Num(bowl.home) : "", SpreadText(bowl.spreadTenths)});
  }
  return out;
}

// --- what was made

std::string SeasonSummary(const PlannedSeason& s, const std::string& file) {
  // first starts at kWeeks and last at 0, so the loop leaves the lowest and highest week among the
  // games. For example, games in weeks 1 and 14 give "weeks 1-14", and with firstWeek 0 this adds
  // "(the data's 0-13)". With no games both values go unused.
  int first = kWeeks, last = 0;
  for (const SeasonGame& g : s.games) {
    first = std::min<int>(first, g.record.week);
    last = std::max<int>(last, g.record.week);
  }
  std::string weeks =
      s.games.empty() ? std::string("no games") : "weeks " + Num(first) + "-" + Num(last);
  if (!s.games.empty() && s.firstWeek == 0) {
    weeks += " (the data's " + Num(first - 1) + "-" + Num(last - 1) + ")";
  }
  std::string text = file + ": " + Num(s.year) + ", " + weeks + ": " +
                     Plural(static_cast<long>(s.games.size()), "game", "games") + " (" +
                     Num(s.played) + " with a final score";
  if (s.withoutStatistics > 0)
    text += ", " + Num(s.withoutStatistics) + " of them without statistics";
  text += "; " + Num(s.lined) + " with a line)";
  if (s.betweenOutsideTeams > 0) {
    text += "; " + Plural(s.betweenOutsideTeams, "game", "games") +
            " between teams outside the database passed over";
  }
  return text;
}

void PrintSummary(const SeasonPlan& plan, const SeasonOptions& o,
                  const std::vector<std::string>& written, const std::vector<std::string>& kept) {
  const auto shown = [](const fs::path& p) { return EscapeControls(p.filename().string()); };
  std::printf("%s\n", EscapeControls(SeasonSummary(plan.current, shown(o.games))).c_str());
  std::printf("%s\n", EscapeControls(SeasonSummary(plan.prior, shown(o.priorGames))).c_str());
  int database = 0, outside = 0;
  std::string shared;
  // Database teams are counted. Numbered outside opponents are counted as outside. A team with no
  // data name is named instead, as the one standing for the rest.
  for (const SeasonTeam& t : plan.teams) {
    if (t.number <= kDatabaseTeams) {
      ++database;
    } else if (t.dataName.empty()) {
      shared += ", " + Num(t.number) + " " + t.name + " for the rest";
    } else {
      ++outside;
    }
  }
  std::string conferences;
  for (std::size_t c = 0; c < plan.conferences.size(); ++c) {
    int members = 0;
    // Conference numbers are 1-based positions in plan.conferences; each matching team adds 1
    // through the bool-to-int conversion.
    for (const SeasonTeam& t : plan.teams) members += t.conference == static_cast<int>(c) + 1;
    conferences += (c == 0 ? "" : ", ") + plan.conferences[c] + " " + Num(members);
  }
  std::printf("%s\n", EscapeControls("Database: " + Plural(database, "team", "teams") + " in " +
                                     Plural(static_cast<long>(plan.conferences.size()),
                                            "conference", "conferences") +
                                     " (" + conferences + "); " + Num(outside) +
                                     " opponents outside with a number" + shared)
                          .c_str());
  int bowls = 0;
  // As in BowlsCsv, a bowl counts as filled only when its visitor is not 0.
  for (int b = 1; b <= kBowls; ++b) bowls += plan.bowls[static_cast<std::size_t>(b)].visitor != 0;
  std::printf("Bowls: %d of the %d postseason games of database teams\n", bowls,
              plan.postseasonGames);
  std::string files;
  for (const std::string& name : written) files += (files.empty() ? "" : ", ") + name;
  std::string keptFiles;
  for (const std::string& name : kept) keptFiles += (keptFiles.empty() ? "" : ", ") + name;
  std::printf("%s\n",
              EscapeControls("Written to " + o.outDir.string() + ": " + files +
                             (kept.empty() ? "" : " (kept as they were: " + keptFiles + ")"))
                  .c_str());
}

std::optional<PublicTable> Read(const fs::path& file, PublicShape shape,
                                std::vector<std::string>& problems) {
  // An empty path means the table was not given: there is no table and no problem is recorded.
  if (file.empty()) return std::nullopt;
  return ReadPublicTable(file, shape, problems);
}

std::optional<PublicSeason> Gather(const fs::path& games, const fs::path& stats,
                                   const fs::path& lines, const LineChoice& choice,
                                   std::vector<std::string>& problems) {
  const auto gamesTable = Read(games, PublicShape::kGames, problems);
  const auto statsTable = Read(stats, PublicShape::kTeamStats, problems);
  const auto linesTable = Read(lines, PublicShape::kLines, problems);
  // All three tables are read before this check, so problems in each are collected together. A
  // missing lines table fails only when a lines path was given.
  if (!gamesTable || !statsTable || (!lines.empty() && !linesTable)) return std::nullopt;
  return GatherPublicSeason(*gamesTable, *statsTable, linesTable ? &*linesTable : nullptr, choice,
                            problems);
}

}  // namespace

int MakeSeasonSources(const SeasonOptions& o) {
  std::vector<std::string> problems;
  const LineChoice choice{o.provider};
  // Both seasons are gathered even when the first fails, so the problems of both are reported in
  // one run. PlanSeason runs only when both seasons are present and no problem has been recorded.
  const auto current = Gather(o.games, o.stats, o.lines, choice, problems);
  const auto prior = Gather(o.priorGames, o.priorStats, o.priorLines, choice, problems);
  SeasonChoices choices;
  choices.conferences = o.conferences;
  if (!o.names.empty()) {
    choices.namesFile = EscapeControls(o.names.filename().string());
    if (const auto names = ReadGivenNames(o.names, problems)) choices.names = *names;
  }
  std::optional<SeasonPlan> plan;
  if (current && prior && problems.empty()) plan = PlanSeason(*current, *prior, choices, problems);

  // The directory holds one season's sources: games of other years would leave a build unsure
  // which season to take.
  if (plan) {
    // Games files of the two planned years are overwritten; any other year's games file in outDir
    // is a problem that stops the write.
    for (int year : GamesFileYears(o.outDir)) {
      if (year == plan->current.year || year == plan->prior.year) continue;
      problems.push_back(EscapeControls((o.outDir / GamesCsvName(year)).string()) +
                         ": the games of another season; the sources of " +
                         Num(plan->current.year) +
                         " go into a directory of their own (or remove that file)");
    }
  }
  // Every problem is told before returning 1, and nothing has been written at this point.
  if (!plan || !problems.empty()) {
    for (const std::string& problem : problems) {
      std::fprintf(stderr, "%s\n", EscapeControls(problem).c_str());
    }
    std::fprintf(stderr, "gridwise-data: nothing written to %s\n",
                 EscapeControls(o.outDir.string()).c_str());
    return 1;
  }

  const std::string from = EscapeControls(o.games.filename().string()) + " and " +
                           EscapeControls(o.priorGames.filename().string());
  const std::string currentGames = GamesCsvName(plan->current.year);
  const std::string priorGames = GamesCsvName(plan->prior.year);
  // These five files are always written, replacing any that exist.
  const std::vector<std::pair<std::string, std::string>> made = {
      {kTeamsCsv, TeamsCsv(*plan, from)},
      {currentGames, GamesCsv(plan->current, EscapeControls(o.games.filename().string()))},
      {priorGames, GamesCsv(plan->prior, EscapeControls(o.priorGames.filename().string()))},
      {kWeeksCsv, WeeksCsv(*plan)},
      {kBowlsCsv, BowlsCsv(*plan)},
  };
  // Home-field advantages, the help text and the opening screen are the user's once there:
  // written only where the directory has none.
  const std::vector<std::pair<std::string, std::string_view>> starters = {
      {kHomeFieldCsv, "team,points\n"},
      {kHelpSource, DemoHelpText()},
      {kOpeningSource, DemoOpeningText()},
      {kOpeningColorsSource, DemoOpeningColors()},
  };
  std::vector<FileToWrite> files;
  std::vector<std::string> written, kept;
  for (const auto& [name, text] : made) {
    files.push_back({name, text});
    written.push_back(name);
  }
  for (const auto& [name, text] : starters) {
    std::error_code ec;
    // fs::exists with an error_code answers false when the check itself fails, so in that case the
    // starter is written.
    if (fs::exists(o.outDir / name, ec)) {
      kept.push_back(name);
      continue;
    }
    files.push_back({name, text});
    written.push_back(name);
  }
  // ReplaceFiles gets every file in one call. Only the kAllOld state announces that nothing was
  // written; other failures are left to the outcome's own problems.
  const ReplaceOutcome outcome = ReplaceFiles(o.outDir, files);
  for (const std::string& problem : outcome.problems) {
    std::fprintf(stderr, "gridwise-data: %s\n", problem.c_str());
  }
  if (!outcome.Ok()) {
    if (outcome.state == ReplaceState::kAllOld) {
      std::fprintf(stderr, "gridwise-data: nothing written to %s\n",
                   EscapeControls(o.outDir.string()).c_str());
    }
    return 1;
  }
  // Notes on what was approximated go to standard error only after a successful write; the summary
  // follows on standard output.
  for (const std::string& note : plan->notes) {
    std::fprintf(stderr, "%s\n", EscapeControls(note).c_str());
  }
  PrintSummary(*plan, o, written, kept);
  return 0;
}

}  // namespace gw::data
