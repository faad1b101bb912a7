// gridwise-data: builds the data files of a season from readable sources, checks a data
// directory, and exports one back to sources.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "sources.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "Usage: gridwise-data COMMAND ...\n"
    "\n"
    "Builds, checks and exports the data files Gridwise runs on.\n"
    "\n"
    "Commands:\n"
    "  build SOURCES DATADIR   build the data files from the readable sources\n"
    "  check DATADIR           check the data files of a directory\n"
    "  export DATADIR OUTDIR   write the season of a directory back out as sources\n"
    "\n"
    "'gridwise-data COMMAND --help' tells more about each command.\n";

constexpr const char* kBuildUsage =
    "Usage: gridwise-data build SOURCES DATADIR\n"
    "\n"
    "Writes SCHED94C.DAT, GRD1993.DAT, TEAMS.DAT, BOWLS94.DAT, GRD.TXT, GRD.IDX and\n"
    "GRD-OPN.DAT into DATADIR (created when missing) from these files of SOURCES:\n"
    "\n"
    "  teams.csv           team,name,conference\n"
    "                      teams 1-80 with a conference (1-10 or its name), 81-137\n"
    "                      without; names of at most 14 characters\n"
    "  games1994.csv       week,visitor,home,visitor_points,visitor_rush,visitor_pass,\n"
    "  games1993.csv       visitor_giveaways,home_points,home_rush,home_pass,\n"
    "                      home_giveaways,spread,block\n"
    "                      statistics left empty are 0; spread in points from the home\n"
    "                      team's side (-3.5: home favoured) or NL; block empty puts the\n"
    "                      game into both database teams' blocks, a team number into\n"
    "                      that team's block only (for copies that differ)\n"
    "  weeks.csv           season,week,date       (1994 or 1993, 1-15, 1994-09-03)\n"
    "  homefield.csv       team,points            (1-80, 0-9)\n"
    "  bowls.csv           bowl,name,visitor,home,spread   (18 bowls; teams empty\n"
    "                      while not known)\n"
    "  help.txt            a line '#topic N' before the lines of each help topic\n"
    "  opening.txt         the opening screen, 25 rows of 80 characters\n"
    "  opening-colors.txt  legend lines 'K = hh' and 25 rows of 80 colour keys\n"
    "\n"
    "Any problem is reported with its file, line and field, and then nothing is written.\n";

constexpr const char* kCheckUsage =
    "Usage: gridwise-data check DATADIR\n"
    "\n"
    "Checks the data files of DATADIR: file lengths, the team index of both season\n"
    "files, team numbers, weeks in order with at most one game a week for each team,\n"
    "the two copies of each game between database teams, the help index, whole\n"
    "bet and pick records, and the settings in CONFIG.DAT when there is one (a value\n"
    "outside its range is read as the setting's default). Prints one line per\n"
    "problem; the exit status is 1 when there is any, 0 when the directory is sound.\n";

constexpr const char* kExportUsage =
    "Usage: gridwise-data export DATADIR OUTDIR\n"
    "\n"
    "Writes the season of DATADIR into OUTDIR as the sources that 'build' reads (a\n"
    "build of them gives the same data files back), plus bets.csv and picks.csv with\n"
    "team names and readable codes for a spreadsheet.\n";

bool WantsHelp(const std::vector<std::string_view>& args) {
  for (auto a : args) {
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

int UsageError(const char* usage) {
  std::fputs(usage, stderr);
  return 2;
}

void PrintAll(std::FILE* to, const std::vector<std::string>& lines) {
  for (const auto& line : lines) std::fprintf(to, "%s\n", line.c_str());
}

// The data files are opened by bare name in the current directory, as the program does.
bool EnterDirectory(const fs::path& dir) {
  std::error_code ec;
  fs::current_path(dir, ec);
  if (ec)
    std::fprintf(stderr, "gridwise-data: %s: %s\n", dir.string().c_str(), ec.message().c_str());
  return !ec;
}

int Build(const fs::path& sources, const fs::path& dataDir) {
  std::vector<std::string> errors;
  const auto set = gw::data::ReadSources(sources, errors);
  if (!set) {
    PrintAll(stderr, errors);
    std::fprintf(stderr, "gridwise-data: nothing written to %s\n", dataDir.string().c_str());
    return 1;
  }
  std::string error;
  if (!gw::data::WriteDataFiles(dataDir, gw::data::BuildDataFiles(*set), error)) {
    std::fprintf(stderr, "gridwise-data: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

int Check(const fs::path& dataDir) {
  if (!fs::is_directory(dataDir)) {
    std::fprintf(stderr, "gridwise-data: %s is not a directory\n", dataDir.string().c_str());
    return 1;
  }
  if (!EnterDirectory(dataDir)) return 1;
  const auto problems = gw::data::CheckDataFiles();
  PrintAll(stdout, problems);
  if (problems.empty()) std::printf("%s: no problems found\n", dataDir.string().c_str());
  return problems.empty() ? 0 : 1;
}

int Export(const fs::path& dataDir, const fs::path& outDir) {
  if (!fs::is_directory(dataDir)) {
    std::fprintf(stderr, "gridwise-data: %s is not a directory\n", dataDir.string().c_str());
    return 1;
  }
  const fs::path out = fs::absolute(outDir);
  if (!EnterDirectory(dataDir)) return 1;
  std::vector<std::string> errors;
  if (!gw::data::ExportDataFiles(out, errors)) {
    PrintAll(stderr, errors);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return UsageError(kUsage);
  const std::string_view command = args.front();
  args.erase(args.begin());
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  struct Command {
    std::string_view name;
    const char* usage;
    std::size_t operands;
  };
  for (const Command& c : {Command{"build", kBuildUsage, 2}, Command{"check", kCheckUsage, 1},
                           Command{"export", kExportUsage, 2}}) {
    if (command != c.name) continue;
    if (WantsHelp(args)) {
      std::fputs(c.usage, stdout);
      return 0;
    }
    if (args.size() != c.operands) return UsageError(c.usage);
    const fs::path first(args[0]);
    if (c.name == "build") return Build(first, fs::path(args[1]));
    if (c.name == "check") return Check(first);
    return Export(first, fs::path(args[1]));
  }
  std::fprintf(stderr, "gridwise-data: unknown command '%.*s'\n\n",
               static_cast<int>(command.size()), command.data());
  return UsageError(kUsage);
}
