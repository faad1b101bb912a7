// gridwise-data: builds the data files of a season from readable sources, checks a data
// directory, exports one back to sources, and imports a week's results into one.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "domain/import.h"
#include "record.h"
#include "season.h"
#include "season/team_files.h"
#include "season_loss.h"
#include "storage/data_directory_lock.h"
#include "sources.h"
#include "storage/text_io.h"

namespace fs = std::filesystem;

namespace {

// The top-level help, printed to stdout on request and to stderr after a wrong command line.
constexpr const char* kUsage =
    "Usage: gridwise-data COMMAND ...\n"
    "\n"
    "Builds, checks and exports the data files Gridwise runs on, and makes the\n"
    "sources of a season from the public college-football data.\n"
    "\n"
    "Commands:\n"
    "  build [--force] SOURCES DATADIR\n"
    "                          build the data files from the readable sources\n"
    "  check DATADIR           check the data files of a directory\n"
    "  export DATADIR OUTDIR   write the season of a directory back out as sources\n"
    "  import [--dry-run] FILE DATADIR\n"
    "                          enter and settle a week's results from a CSV file\n"
    "  record DATADIR          the method's record over a season, and your own\n"
    "  season --games G --stats S ... OUTDIR\n"
    "                          the sources of a season from the public data exports\n"
    "\n"
    "'gridwise-data COMMAND --help' tells more about each command;\n"
    "'gridwise-data --version' prints the version.\n";

constexpr const char* kBuildUsage =
    "Usage: gridwise-data build [--force] SOURCES DATADIR\n"
    "\n"
    "Writes SCHED94C.DAT, GRD1993.DAT, TEAMS.DAT, BOWLS94.DAT, GRD.TXT, GRD.IDX and\n"
    "GRD-OPN.DAT into DATADIR (created when missing) from these files of SOURCES:\n"
    "\n"
    "  teams.csv           team,name,conference\n"
    "                      teams 1-80 with a conference (1-10 or its name), 81-137\n"
    "                      without; names of at most 14 characters\n"
    "  games1994.csv       week,visitor,home,visitor_points,visitor_rush,visitor_pass,\n"
    "  games1993.csv       visitor_giveaways,home_points,home_rush,home_pass,\n"
    "                      home_giveaways,spread,block[,total]\n"
    "                      statistics left empty are 0; spread in points from the home\n"
    "                      team's side (-3.5: home favoured), -99.5 to 99.5, or NL;\n"
    "                      block empty puts the game into both database teams'\n"
    "                      blocks, a team number into that team's block only (for\n"
    "                      copies that differ); total, the totals line, is kept in\n"
    "                      the sources only. Another season has games<year>.csv\n"
    "                      and games<year-1>.csv (the latest year is the season)\n"
    "  weeks.csv           season,week,date       (1994 or 1993, 1-15, 1994-09-03)\n"
    "  homefield.csv       team,points            (1-80, 0-9)\n"
    "  bowls.csv           bowl,name,visitor,home,spread   (18 bowls; teams empty\n"
    "                      while not known)\n"
    "  help.txt            a line '#topic N' before the lines of each help topic;\n"
    "                      every topic the program shows, in UTF-8 as all sources\n"
    "  opening.txt         the opening screen, 25 rows of 80 characters\n"
    "  opening-colors.txt  legend lines 'K = hh' and 25 rows of 80 colour keys\n"
    "\n"
    "Any problem is reported with its file, line and field, and then nothing is written.\n"
    "The seven files are replaced all together or not at all.\n"
    "\n"
    "Over a season in use, the build writes nothing when it would lose what was entered:\n"
    "results that the sources lack or change, and bets and picks on games that the\n"
    "sources drop or whose results they change (an export of the season, edited, loses\n"
    "nothing). It names what would be lost; --force builds over the season all the same.\n"
    "The build refuses while Gridwise, an import or another build works in DATADIR.\n";

constexpr const char* kCheckUsage =
    "Usage: gridwise-data check DATADIR\n"
    "\n"
    "Checks the data files of DATADIR: file lengths, the team index of both season\n"
    "files, team numbers, weeks in order with at most one game a week for each team,\n"
    "the two copies of each game between database teams (both entered, they must\n"
    "agree), the help index and text, every field of the bet and pick records, and\n"
    "the settings in CONFIG.DAT when there is one (a value outside its range is read\n"
    "as the setting's default). A bet still open or a pick without points on a game\n"
    "whose score is entered (an import cut short) is reported: import the week again.\n"
    "Prints one line per problem; the exit status is 1 when there is any, 0 when the\n"
    "directory is sound.\n";

constexpr const char* kExportUsage =
    "Usage: gridwise-data export DATADIR OUTDIR\n"
    "\n"
    "Writes the season of DATADIR into OUTDIR as the sources that 'build' reads (a\n"
    "build of them gives the same data files back; a season of another year, as its\n"
    "first dated week tells, as games<year>.csv), plus bets.csv and picks.csv with\n"
    "team names and readable codes for a spreadsheet.\n";

constexpr const char* kImportUsage =
    "Usage: gridwise-data import [--dry-run] FILE DATADIR\n"
    "\n"
    "Enters the results in FILE into the season of DATADIR and settles the bets and\n"
    "picks on them, as Gridwise's Import Data does. FILE is CSV with the columns\n"
    "\n"
    "  week,visitor,home,visitor_points,visitor_rush,visitor_pass,visitor_giveaways,\n"
    "  home_points,home_rush,home_pass,home_giveaways[,spread]\n"
    "\n"
    "one row per game of the schedule; teams by number or by name (any case); the\n"
    "home team may come first; figures are whole numbers from -99 to 999; a spread\n"
    "(from the home team's side, or NL) is used only for a game without a line yet.\n"
    "Every row is checked first: any problem is reported with its line and field,\n"
    "and then nothing is written. --dry-run prints what the import would do and\n"
    "writes nothing. The import refuses while Gridwise, another import or a build\n"
    "is working in DATADIR.\n";
constexpr const char* kRecordUsage =
    "Usage: gridwise-data record DATADIR [--season 1994|1993] [--games N]\n"
    "                            [--last-year-stats] [--sweep] [--csv] [--svg FILE]\n"
    "\n"
    "Replays the pick rule over a season of DATADIR, walk-forward: each game with a\n"
    "line and a final score entered alike in both teams' copies is judged only from\n"
    "the games before its week, as the Picks screen would have judged it, and its\n"
    "play graded against the spread. Prints the record week by week and for the\n"
    "season (won-lost-push, win rate with its 95% Wilson interval, units at the\n"
    "vigorish of CONFIG.DAT, home and visitor plays) and, for 1994, your own record\n"
    "from PICKS94C.DAT and BETS94C.DAT.\n"
    "\n"
    "  --season 1994|1993  the season to replay (default 1994)\n"
    "  --games N           previous games used, 4-11 (default: CONFIG.DAT's, or 11)\n"
    "  --last-year-stats   top up from last season after week 3 as well\n"
    "  --sweep             also the season's record for every setting from 4 to 11\n"
    "  --csv               the table (or with --sweep, the sweep) as CSV\n"
    "  --svg FILE          write a chart of the running units and of your bets\n";

constexpr const char* kSeasonUsage =
    "Usage: gridwise-data season --games G --stats S [--lines L]\n"
    "         --prior-games G0 --prior-stats S0 [--prior-lines L0]\n"
    "         [--conferences LIST] [--provider NAME] [--names FILE] OUTDIR\n"
    "\n"
    "Writes into OUTDIR (created when missing) the sources that 'build' reads, made\n"
    "from the public college-football data exports of a season and of the season\n"
    "before: the games, the team game statistics and (when given) the betting lines,\n"
    "each as CSV (snake_case or camelCase columns) or as the services' JSON. The\n"
    "season's year is read from the games.\n"
    "\n"
    "  --conferences LIST  the database teams' conferences as the data names them,\n"
    "                      separated by commas (\"SEC,Big Ten\"): at most 10, holding\n"
    "                      at most 80 teams; default: the largest of the season that\n"
    "                      fit\n"
    "  --provider NAME     whose lines to take; default: consensus, then the\n"
    "                      provider that lines the most games\n"
    "  --names FILE        CSV name,short: names of your own (at most 14 characters)\n"
    "                      for teams of the data\n"
    "\n"
    "Teams are numbered by conference, then by name; the 57 opponents the database\n"
    "teams meet most get numbers of their own, and the others share \"Other\" (or\n"
    "\"FCS Opponent\"). The weeks are the data's (moved up by one when they start at\n"
    "0), each dated on the Saturday of its games; the postseason games of database\n"
    "teams become the 18 bowls. homefield.csv, help.txt and the opening screen\n"
    "already in OUTDIR are kept; otherwise an empty homefield.csv and the demo's\n"
    "help text and opening screen are written.\n"
    "\n"
    "Any problem is reported with its file, line and column, and then nothing is\n"
    "written. What was approximated (games without statistics, bowls left out) is\n"
    "listed on the standard error.\n";

// Any argument in any position asks for help, so the help flag wins over every other argument.
bool WantsHelp(const std::vector<std::string_view>& args) {
  for (auto a : args) {
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

// Status 2 marks a wrong command line, apart from status 1 for a command that ran and failed.
int UsageError(const char* usage) {
  std::fputs(usage, stderr);
  return 2;
}

// Input echoed in a message (a path, a file's name, a field) is shown with its control
// characters escaped, so that it can neither retitle nor recolour the user's terminal. Escaping
// escaped text changes nothing, so every line printed goes through it.
std::string Shown(std::string_view text) {
  return gw::EscapeControls(text);
}

void PrintAll(std::FILE* to, const std::vector<std::string>& lines) {
  for (const auto& line : lines) std::fprintf(to, "%s\n", Shown(line).c_str());
}

// This overload, and the path one below, route every echoed text through EscapeControls, like the
// string_view overload above.
std::string Shown(const std::string& text) {
  return gw::EscapeControls(text);
}

// A path as the messages show it: control characters escaped.
std::string Shown(const fs::path& path) {
  return gw::EscapeControls(path.string());
}

// An empty argument names no file, directory or value: refused as a wrong command line, in one
// line.
int EmptyArgument(std::string_view command) {
  // The command name comes from the program's own table, so it is printed as it is, without
  // escaping.
  std::fprintf(stderr, "gridwise-data: %.*s: an empty argument names nothing\n",
               static_cast<int>(command.size()), command.data());
  return 2;
}

// Whether `dir` is a directory; one line saying why not otherwise. The questions put to the file
// system answer with an error code, never an exception, whatever the path: too long, a loop of
// links, in a directory that may not be searched.
bool IsDirectory(const fs::path& dir) {
  std::error_code ec;
  const fs::file_status status = fs::status(dir, ec);
  // A path that does not exist is reported as not a directory. Any other error code is reported
  // with its own message.
  if (status.type() == fs::file_type::not_found || (!ec && !fs::is_directory(status))) {
    std::fprintf(stderr, "gridwise-data: %s is not a directory\n", Shown(dir).c_str());
    return false;
  }
  if (ec) {
    std::fprintf(stderr, "gridwise-data: %s: %s\n", Shown(dir).c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

// Whether `file` may name a file: missing or one already; one line saying why not otherwise.
bool MayBeFile(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  // A path that exists as a directory is refused first. A path that does not exist passes, since
  // the file may still be created.
  if (fs::is_directory(status)) {
    std::fprintf(stderr, "gridwise-data: %s is a directory, not a file\n", Shown(file).c_str());
    return false;
  }
  if (ec && status.type() != fs::file_type::not_found) {
    std::fprintf(stderr, "gridwise-data: %s: %s\n", Shown(file).c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

// Whether a directory that is to be written may be: missing (it is created) or a directory.
bool MayBecomeDirectory(const fs::path& dir) {
  std::error_code ec;
  const fs::file_status status = fs::status(dir, ec);
  // A path that does not exist passes here without a message. Any other path must pass
  // IsDirectory, which prints the reason when it fails.
  return status.type() == fs::file_type::not_found || IsDirectory(dir);
}

// `path` made absolute, so that it still names the same file once the tool has entered a data
// directory; nullopt with one line when it cannot be.
std::optional<fs::path> Absolute(const fs::path& path) {
  std::error_code ec;
  // This must run before EnterDirectory; once the current directory changes, a relative path would
  // resolve inside the data directory.
  fs::path absolute = fs::absolute(path, ec);
  if (ec) {
    std::fprintf(stderr, "gridwise-data: %s: %s\n", Shown(path).c_str(), ec.message().c_str());
    return std::nullopt;
  }
  return absolute;
}

// The data files are opened by bare name in the current directory, as the program does.
bool EnterDirectory(const fs::path& dir) {
  std::error_code ec;
  fs::current_path(dir, ec);
  if (ec) std::fprintf(stderr, "gridwise-data: %s: %s\n", Shown(dir).c_str(), ec.message().c_str());
  return !ec;
}

// Why DATADIR may not be written now: who holds it, or why it cannot be locked.
std::string HeldMessage(const gw::DirectoryLockAnswer& answer, const fs::path& dataDir) {
  const std::string dir = gw::EscapeControls(dataDir.string());
  // kUnavailable carries an errno value, shown through the generic category's message.
  if (answer.status == gw::DirectoryLockStatus::kUnavailable) {
    return dir + " cannot be locked: " +
           std::error_code(answer.error, std::generic_category()).message() + " (nothing written)";
  }
  // Each known holder gets its own advice, and any other holder gets the general one.
  if (answer.holder == gw::DirectoryHolder::kProgram) {
    return "Gridwise is running in " + dir + "; leave it first (nothing written)";
  }
  if (answer.holder == gw::DirectoryHolder::kImport) {
    return "another gridwise-data import is running in " + dir +
           "; let it finish first (nothing written)";
  }
  if (answer.holder == gw::DirectoryHolder::kBuild) {
    return "another gridwise-data build is running in " + dir +
           "; let it finish first (nothing written)";
  }
  return dir + " is in use by another program; try again once it has ended (nothing written)";
}

// Takes the lock of `directory` for `holder`, the one the program holds while it runs, so that
// neither starts half-way through the other's work; a dry run (`lock` null) only asks whether
// someone holds it. False after saying who is in the way.
bool ClaimDataDirectory(gw::DataDirectoryLock* lock, const std::string& directory,
                        gw::DirectoryHolder holder, const fs::path& dataDir) {
  // A dry run passes a null lock and only asks, so it takes nothing. It goes ahead on kFree, while
  // a real claim goes ahead on kClaimed.
  const gw::DirectoryLockAnswer answer =
      lock ? lock->Claim(directory, holder) : gw::AskDirectoryLock(directory);
  if (answer.status == gw::DirectoryLockStatus::kClaimed ||
      answer.status == gw::DirectoryLockStatus::kFree) {
    return true;
  }
  std::fprintf(stderr, "gridwise-data: %s\n", HeldMessage(answer, dataDir).c_str());
  return false;
}

// What a write of files all or none came to: 0 when every file is new, 1 with its problems when
// not, and whether the directory kept its old files.
int ReportWrite(const gw::ReplaceOutcome& outcome, const fs::path& dir) {
  // Every problem is printed first, then the line saying nothing was written when all the old
  // files were kept. The exit status is 0 only when the outcome is Ok.
  for (const std::string& problem : outcome.problems)
    std::fprintf(stderr, "gridwise-data: %s\n", problem.c_str());
  if (outcome.state == gw::ReplaceState::kAllOld)
    std::fprintf(stderr, "gridwise-data: nothing written to %s\n", Shown(dir).c_str());
  return outcome.Ok() ? 0 : 1;
}

int Build(const fs::path& sources, const fs::path& dataDir, bool force) {
  // A missing DATADIR is allowed here, since it is created further down; SOURCES must already be a
  // directory.
  if (!IsDirectory(sources) || !MayBecomeDirectory(dataDir)) return 1;
  // X_OK on a directory asks whether it may be searched, which reading the source files inside it
  // needs.
  if (::access(sources.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "gridwise-data: %s: %s\n", Shown(sources).c_str(), std::strerror(errno));
    return 1;
  }
  std::vector<std::string> errors;
  // The sources are read and checked before DATADIR is created, so bad sources leave no new
  // directory behind.
  const auto set = gw::data::ReadSources(sources, errors);
  if (!set) {
    PrintAll(stderr, errors);
    std::fprintf(stderr, "gridwise-data: nothing written to %s\n", Shown(dataDir).c_str());
    return 1;
  }
  // The directory is held from before anything is written into it to the end; one that does not
  // exist yet is made first, as the data files would have it made.
  std::error_code ec;
  // The directory has to exist before it can be locked, so it is created first.
  fs::create_directories(dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "gridwise-data: %s: cannot be created (%s)\n", Shown(dataDir).c_str(),
                 ec.message().c_str());
    return 1;
  }
  gw::DataDirectoryLock lock;
  // The lock object lives until Build returns, so it covers the loss check and the write below.
  if (!ClaimDataDirectory(&lock, dataDir.string(), gw::DirectoryHolder::kBuild, dataDir)) {
    return 1;
  }
  // A season in use is replaced only when nothing entered into it would be lost, or when told to.
  if (!force) {
    std::string error;
    const auto loss = gw::data::WhatABuildWouldLose(dataDir, *set, error);
    // Without --force, both a failed loss check and a nonempty loss stop the build. A null result
    // prints its error, and a nonempty one lists what would be lost.
    if (!loss || loss->Any()) {
      if (!loss) {
        std::fprintf(stderr, "gridwise-data: %s\n", error.c_str());
      } else {
        std::fprintf(stderr, "gridwise-data: building over the season in %s would lose:\n",
                     Shown(dataDir).c_str());
        PrintAll(stderr, gw::data::SeasonLossLines(*loss));
      }
      std::fprintf(stderr,
                   "gridwise-data: nothing written to %s (--force builds over it all the same)\n",
                   Shown(dataDir).c_str());
      return 1;
    }
  }
  // The data files are built in memory from the checked sources, then written all together or not
  // at all.
  return ReportWrite(gw::data::WriteDataFiles(dataDir, gw::data::BuildDataFiles(*set)), dataDir);
}

int Check(const fs::path& dataDir) {
  // The data files are opened by bare name, so the check runs inside DATADIR. Each problem is
  // printed to stdout, as the command's output.
  if (!IsDirectory(dataDir) || !EnterDirectory(dataDir)) return 1;
  const auto problems = gw::data::CheckDataFiles();
  PrintAll(stdout, problems);
  if (problems.empty()) std::printf("%s: no problems found\n", Shown(dataDir).c_str());
  return problems.empty() ? 0 : 1;
}

int Export(const fs::path& dataDir, const fs::path& outDir) {
  if (!IsDirectory(dataDir) || !MayBecomeDirectory(outDir)) return 1;
  // OUTDIR is made absolute before entering DATADIR, so a relative OUTDIR still names a path from
  // where the tool was started.
  const auto out = Absolute(outDir);
  if (!out || !EnterDirectory(dataDir)) return 1;
  std::vector<std::string> errors;
  if (!gw::data::ExportDataFiles(*out, errors)) {
    PrintAll(stderr, errors);
    return 1;
  }
  return 0;
}

int Import(const fs::path& file, const fs::path& dataDir, bool dryRun) {
  // FILE is made absolute before the current directory changes, for the same reason as OUTDIR in
  // Export.
  if (!IsDirectory(dataDir) || !MayBeFile(file)) return 1;
  const auto absolute = Absolute(file);
  if (!absolute || !EnterDirectory(dataDir)) return 1;
  const fs::path& source = *absolute;
  gw::DataDirectoryLock lock;
  // Once inside DATADIR, "." names it for the lock.
  if (!ClaimDataDirectory(dryRun ? nullptr : &lock, ".", gw::DirectoryHolder::kImport, dataDir)) {
    return 1;
  }
  // The season file is opened for writing only when the import will write.
  auto season = gw::SeasonFile::Open(gw::Season::kCurrent, !dryRun);
  if (!season) {
    std::fprintf(stderr, "gridwise-data: %s: %s cannot be opened%s\n", Shown(dataDir).c_str(),
                 gw::kCurrentSeasonFile, dryRun ? "" : " for writing");
    return 1;
  }
  // Every row is checked into a plan first; a plan with any problem stops here, before anything is
  // written.
  const gw::ImportPlan plan = gw::PlanImport(source, gw::ReadTeamNames(), *season);
  if (!plan.Ok()) {
    PrintAll(stderr, plan.problems);
    std::fprintf(stderr, "gridwise-data: nothing written to %s\n", Shown(dataDir).c_str());
    return 1;
  }
  std::printf("%s:\n", Shown(plan.fileName).c_str());
  PrintAll(stdout, gw::ImportSummaryLines(plan));
  if (dryRun) {
    std::printf("Dry run: nothing written.\n");
    return 0;
  }
  const gw::ImportOutcome outcome = gw::ApplyImport(plan, *season);
  // An import that did not complete prints its lines to stderr and exits 1, which check reports as
  // bets and picks left open.
  PrintAll(outcome.Complete() ? stdout : stderr, gw::ImportOutcomeLines(plan, outcome));
  return outcome.Complete() ? 0 : 1;
}

// Options of `record` after its DATADIR; false with a message on anything not understood.
bool ParseRecordOptions(const std::vector<std::string_view>& args, gw::data::RecordOptions& o) {
  // The loop starts at 1 because args[0] is DATADIR. When an option is given twice, the last one
  // wins.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--csv") {
      o.csv = true;
    } else if (a == "--sweep") {
      o.sweep = true;
    } else if (a == "--last-year-stats") {
      o.lastYearStats = true;
    } else if (a == "--season" && hasValue && (args[i + 1] == "1994" || args[i + 1] == "1993")) {
      o.seasonYear = args[++i] == "1993" ? 1993 : 1994;
    } else if (a == "--games" && hasValue) {
      const std::string value(args[++i]);
      // Values longer than two characters become 0 and are refused. The round trip through
      // to_string refuses "07", "+5" or " 5", which atoi would accept; for example, "07" gives 7,
      // whose text "7" does not match.
      const int games = value.size() <= 2 ? std::atoi(value.c_str()) : 0;
      if (games < 4 || games > 11 || std::to_string(games) != value) {
        std::fprintf(stderr, "gridwise-data: --games takes a number from 4 to 11\n");
        return false;
      }
      o.gamesUsed = games;
    } else if (a == "--svg" && hasValue) {
      o.svgFile = fs::path(args[++i]);
    } else {
      std::fprintf(stderr, "gridwise-data: record: '%s' is not understood\n\n", Shown(a).c_str());
      return false;
    }
  }
  return true;
}

int Record(const std::vector<std::string_view>& args) {
  gw::data::RecordOptions options;
  // Empty arguments are refused before parsing, so no option or DATADIR can be empty further on.
  if (std::ranges::any_of(args, [](std::string_view a) { return a.empty(); }))
    return EmptyArgument("record");
  // A first argument starting with "--" means DATADIR was left out and an option came first.
  if (args.empty() || args[0].starts_with("--") || !ParseRecordOptions(args, options)) {
    return UsageError(kRecordUsage);
  }
  const fs::path dataDir(args[0]);
  if (!IsDirectory(dataDir)) return 1;
  // The SVG path is checked and made absolute before entering DATADIR, so a relative path keeps
  // pointing where the user meant it to.
  if (!options.svgFile.empty()) {
    if (!MayBeFile(options.svgFile)) return 1;
    const auto svg = Absolute(options.svgFile);
    if (!svg) return 1;
    options.svgFile = *svg;
  }
  if (!EnterDirectory(dataDir)) return 1;
  return gw::data::RunRecord(options);
}

// The options and OUTDIR of `season`; false with a message on anything not understood.
bool ParseSeasonOptions(const std::vector<std::string_view>& args, gw::data::SeasonOptions& o) {
  struct Option {
    std::string_view name;
    std::string value;
  };
  // Each recognised option with an empty value, which stays empty until given; repeating an option
  // replaces its value.
  std::vector<Option> options = {
      {"--games", {}},       {"--stats", {}},       {"--lines", {}},
      {"--prior-games", {}}, {"--prior-stats", {}}, {"--prior-lines", {}},
      {"--conferences", {}}, {"--provider", {}},    {"--names", {}}};
  std::vector<std::string_view> operands;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // Any argument not starting with "--" is an operand, wherever it stands, and only one is
    // allowed.
    if (!a.starts_with("--")) {
      operands.push_back(a);
      continue;
    }
    const auto equals = a.find('=');
    const std::string_view name = a.substr(0, equals);
    const auto option = std::ranges::find(options, name, &Option::name);
    // An option takes its value either after '=' or from the next argument. The next argument is
    // taken whatever it is, so "--games --stats" gives --games the value "--stats".
    const bool hasValue = equals != std::string_view::npos || i + 1 < args.size();
    if (option == options.end() || !hasValue) {
      std::fprintf(stderr, "gridwise-data: season: '%s' is not understood\n\n", Shown(a).c_str());
      return false;
    }
    option->value =
        std::string(equals != std::string_view::npos ? a.substr(equals + 1) : args[++i]);
  }
  for (std::string_view needed : {"--games", "--stats", "--prior-games", "--prior-stats"}) {
    // A value of "--games=" with nothing after the '=' is still empty and counts as missing.
    if (std::ranges::find(options, needed, &Option::name)->value.empty()) {
      std::fprintf(stderr, "gridwise-data: season: %.*s is needed\n\n",
                   static_cast<int>(needed.size()), needed.data());
      return false;
    }
  }
  if (operands.size() != 1) {
    std::fprintf(stderr, "gridwise-data: season: one OUTDIR is needed\n\n");
    return false;
  }
  auto value = [&](std::string_view name) {
    return std::ranges::find(options, name, &Option::name)->value;
  };
  o.games = value("--games");
  o.stats = value("--stats");
  o.lines = value("--lines");
  o.priorGames = value("--prior-games");
  o.priorStats = value("--prior-stats");
  o.priorLines = value("--prior-lines");
  o.provider = value("--provider");
  o.names = value("--names");
  const std::string conferences = value("--conferences");
  // The list is split at each comma, so "SEC,Big Ten" gives two names and a trailing comma gives
  // an empty last name. An empty --conferences gives no names at all.
  for (std::size_t at = 0; !conferences.empty() && at <= conferences.size();) {
    std::size_t comma = conferences.find(',', at);
    if (comma == std::string::npos) comma = conferences.size();
    o.conferences.push_back(conferences.substr(at, comma - at));
    at = comma + 1;
  }
  o.outDir = fs::path(operands[0]);
  return true;
}

int Season(const std::vector<std::string_view>& args) {
  if (std::ranges::any_of(args, [](std::string_view a) { return a.empty(); }))
    return EmptyArgument("season");
  gw::data::SeasonOptions options;
  if (!ParseSeasonOptions(args, options)) return UsageError(kSeasonUsage);
  // Only the options that were given are checked; every one must name a file or nothing yet.
  for (const fs::path* file : {&options.games, &options.stats, &options.lines, &options.priorGames,
                               &options.priorStats, &options.priorLines, &options.names}) {
    if (!file->empty() && !MayBeFile(*file)) return 1;
  }
  if (!MayBecomeDirectory(options.outDir)) return 1;
  return gw::data::MakeSeasonSources(options);
}

int RunCommandLine(int argc, char** argv) {
  // The program name is dropped, and then the command word is taken off the front.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return UsageError(kUsage);
  const std::string_view command = args.front();
  args.erase(args.begin());
  bool dryRun = false;
  if (command == "import") {
    // --dry-run and --force are removed from anywhere among the arguments, and only for the
    // command that takes them, before the operands are counted.
    dryRun = std::erase(args, std::string_view("--dry-run")) > 0;
  }
  bool force = false;
  if (command == "build") force = std::erase(args, std::string_view("--force")) > 0;
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // record and season take a varying number of arguments, so they are handled before the
  // fixed-operand table.
  if (command == "record") {
    if (WantsHelp(args)) {
      std::fputs(kRecordUsage, stdout);
      return 0;
    }
    return Record(args);
  }
  if (command == "season") {
    if (WantsHelp(args)) {
      std::fputs(kSeasonUsage, stdout);
      return 0;
    }
    return Season(args);
  }
  if (command == "--version") {
    std::printf("gridwise-data %s\n", GRIDWISE_VERSION);
    return 0;
  }
  struct Command {
    std::string_view name;
    const char* usage;
    std::size_t operands;
  };
  // Each command takes a fixed number of operands. Help is answered before the count is checked,
  // so "check --help" works without DATADIR.
  for (const Command& c :
       {Command{"build", kBuildUsage, 2}, Command{"check", kCheckUsage, 1},
        Command{"export", kExportUsage, 2}, Command{"import", kImportUsage, 2}}) {
    if (command != c.name) continue;
    if (WantsHelp(args)) {
      std::fputs(c.usage, stdout);
      return 0;
    }
    if (args.size() != c.operands) return UsageError(c.usage);
    // Empty operands are refused only once the count is right, so a wrong count gets the usage
    // text instead.
    if (std::ranges::any_of(args, [](std::string_view a) { return a.empty(); }))
      return EmptyArgument(c.name);
    const fs::path first(args[0]);
    if (c.name == "build") return Build(first, fs::path(args[1]), force);
    if (c.name == "check") return Check(first);
    if (c.name == "import") return Import(first, fs::path(args[1]), dryRun);
    // export is the only entry left in the table.
    return Export(first, fs::path(args[1]));
  }
  // An unknown command is reported on one line, then followed by the general usage text, and exits
  // with status 2.
  std::fprintf(stderr, "gridwise-data: unknown command '%s'\n\n", Shown(command).c_str());
  return UsageError(kUsage);
}

}  // namespace

int main(int argc, char** argv) {
  // Failures come back as results; whatever a library still throws ends the tool with one line
  // and status 1 rather than an abort.
  try {
    return RunCommandLine(argc, argv);
  } catch (const std::exception& e) {
    // The exception text is escaped like any other echoed input before it is printed.
    std::fprintf(stderr, "gridwise-data: %s\n", gw::EscapeControls(e.what()).c_str());
  } catch (...) {
    std::fprintf(stderr, "gridwise-data: an unexpected failure\n");
  }
  return 1;
}
