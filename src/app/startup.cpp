#include "app/startup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/global_keys.h"
#include "domain/help_topics.h"
#include "season/screen_image.h"
#include "season/season_file.h"
#include "season/team_files.h"
#include "storage/data_files.h"
#include "tui/menu_bar.h"
#include "tui/screen.h"
#include "tui/windows.h"
#include "wagers/wager_files.h"

namespace gw {

namespace {

constexpr const char* kScratchFile = "LIKE-WOW.MAN";
// The season cannot be handicapped before this day (YYYYMMDD).
constexpr std::int32_t kEarliestToday = 19940615;

// The files start-up refuses to run without, in the order they are checked.
constexpr std::array<const char*, 6> kRequiredFiles = {kCurrentSeasonFile, kPriorSeasonFile,
                                                       kHelpIndexFile,     kOpeningScreenFile,
                                                       kBowlsFile,         kTeamsFile};

constexpr const char* kWriteProtected = "Disk Is Write Protected.  Please Correct ...";
constexpr const char* kWrongDate = "Please Correct DOS System Date & Restart GRD";
// Who else holds the data directory, when start-up finds it held.
constexpr const char* kAlreadyRunning = "Gridwise Is Already Running In This Directory";
constexpr const char* kImportRunning = "A Data Import Is Running In This Directory";
constexpr const char* kBuildRunning = "A Season Build Is Running In This Directory";
constexpr const char* kDirectoryInUse = "This Directory Is In Use By Another Program";
constexpr const char* kCannotLock = "This Directory Cannot Be Locked";
constexpr const char* kErrorPrefix = "ERROR:  ";
// The error box is black on light grey whatever the screen.
constexpr int kErrorFrameAttr = 0x70;

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::int32_t TodayAsYymmdd() {
  const CalendarDate today = BoundConsole().Today();
  return (today.year % 100) * 10000 + today.month * 100 + today.day;
}

// The disk write test and, on a writable disk only, the date check.
std::string DiskAndDateError(std::int32_t today) {
  if (!DiskWritable()) return kWriteProtected;
  if (FullDate(today) < kEarliestToday) return kWrongDate;
  return {};
}

std::optional<std::string> FirstMissingFile() {
  for (const char* name : kRequiredFiles) {
    if (!FileExists(name)) return std::string(name);
  }
  return std::nullopt;
}

// The start-up error for a data directory this run could not have to itself; empty once it has.
std::string DirectoryLockError(const DirectoryLockAnswer& answer) {
  if (answer.status == DirectoryLockStatus::kClaimed) return {};
  if (answer.status != DirectoryLockStatus::kHeld) return kCannotLock;
  if (!answer.holder) return kDirectoryInUse;
  switch (*answer.holder) {
    case DirectoryHolder::kProgram:
      return kAlreadyRunning;
    case DirectoryHolder::kImport:
      return kImportRunning;
    case DirectoryHolder::kBuild:
      return kBuildRunning;
  }
  return kDirectoryInUse;
}

[[noreturn]] void StopWithStartupError(Program& program, const std::string& error) {
  ScreenColors colors = program.colors;
  colors.frameAttr = kErrorFrameAttr;
  MessageBox box = OpenMessageBox(1, 52, colors);
  PutTextAt(kErrorPrefix + error, CursorRow(), CursorColumn(), colors.frameAttr);
  SetCursor(24, 1);
  program.startupError = error;
  BoundConsole().EndProgram(1);
  std::abort();  // EndProgram never comes back
}

}  // namespace

CommandSwitches ReadCommandSwitches(std::string_view commandTail) {
  std::string tail(commandTail);
  tail.erase(0, tail.find_first_not_of(' ') == std::string::npos ? tail.size()
                                                                 : tail.find_first_not_of(' '));
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  CommandSwitches switches;
  switches.monochrome = tail.find("/B") != std::string::npos;
  switches.monochromeScheme = tail.find("/M") != std::string::npos;
  return switches;
}

bool FileExists(std::string_view name) {
  return FindDataFile(name).has_value();
}

bool DiskWritable() {
  const int fd = ::open(kScratchFile, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(kScratchFile);
    return true;
  }
  // A file of the user's that happens to bear the scratch name is neither emptied nor deleted:
  // the test is made with a scratch file of a name nobody has.
  if (errno != EEXIST || !IsRegularFile(kScratchFile)) return false;
  char uniqueName[] = "LIKE-WOW.XXXXXX";
  const int unique = ::mkstemp(uniqueName);
  if (unique < 0) return false;
  ::close(unique);
  ::unlink(uniqueName);
  return true;
}

Welcome RunStartup(Program& program, std::string_view commandTail) {
  const CommandSwitches switches = ReadCommandSwitches(commandTail);
  ScreenColors& colors = program.colors;
  RunState& run = program.run;

  program.tables = SeasonTables{};
  program.settings = Settings{};
  run.helpTopic = kMainMenuTopic;
  program.startupError.clear();

  MouseReset();

  program.colorDisplay = ColorTerminal() && !switches.monochrome;
  SetStartupAttributes(colors, program.colorDisplay);

  auto& weekDates = program.tables.weekDates;
  weekDates[0] = TodayAsYymmdd();

  SetCursor(16, 15);  // where the error box opens

  std::string error = DiskAndDateError(weekDates[0]);
  // A missing file is named even when the disk or the date failed.
  if (const auto missing = FirstMissingFile()) {
    error = "File < " + *missing + " > Is Not Found On Disk!";
  }
  // Only one copy of the program, and no import or build of the data tool, may work on the data
  // of a directory at a time. The directory is claimed, and the settings file created on a first
  // run, only once everything else has passed.
  if (error.empty()) {
    error = DirectoryLockError(program.directoryLock.Claim(".", DirectoryHolder::kProgram));
  }
  if (!error.empty()) StopWithStartupError(program, error);
  program.settingsFile.Claim();

  program.tables.names = ReadTeamNames();

  if (const auto season = SeasonFile::Open(Season::kCurrent)) {
    const auto dates = season->ReadWeekDates();
    for (int w = 1; w <= kWeeks; ++w) {
      weekDates[static_cast<std::size_t>(w)] = dates[static_cast<std::size_t>(w)];
    }
    program.tables.teamIndex = season->ReadTeamIndex();
  }

  program.settingsFile.Load(program.settings);
  if (switches.monochromeScheme) program.settings.colorScheme = 1;
  ApplyColorScheme(colors, program.settings.colorScheme);
  // A terminal without colours tells the menu entries apart by these.
  BoundConsole().SetAttributeRoles(MenuAttributeRoles(colors));

  DrawOpeningScreen(colors);
  Welcome welcome = ShowTitleAndWelcome(colors);

  run.currentWeek = ComputeCurrentWeek(weekDates);
  run.lastYearStats = LastYearStatsAtStart(run.currentWeek);

  SetPointerStyle(-2, -2);
  MovePointer(1, 1);
  ShowPointer();

  program.tables.helpIndex = ReadHelpIndex();

  InstallGlobalKeys(program);
  return welcome;
}

}  // namespace gw
