// Signals in the middle of the program's work, in a real terminal on the demo season. SIGTERM and
// SIGHUP end the program as F10, Y does, wherever it is: a bet half typed, a game's figures half
// typed, the import's question or its writing, a report on its way to a slow printer. Nothing is
// half written, the settings of the run are saved and the terminal is left as it was. Every other
// signal that ends the process gives the terminal back too.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "demo_session.h"
#include "domain/settings.h"
#include "test_support.h"
#include "wagers/wager_files.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

// The data files of a directory by name, the settings file left out.
using DataFiles = std::map<std::string, std::vector<std::uint8_t>>;

DataFiles ReadDataFiles(const fs::path& dir) {
  DataFiles files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".DAT" && name != "CONFIG.DAT") {
      files[name] = ReadBytesOf(entry.path());
    }
  }
  return files;
}

std::string TextOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first child process of a process, or -1.
int ChildOf(int pid) {
  std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                         "/children");
  int child = -1;
  return children >> child ? child : -1;
}

bool Shows(TmuxSession& t, const std::string& text) {
  return t.Screen().find(text) != std::string::npos;
}

// The week-11 results with open bets enough on every game that the import's writing takes a
// while: each bet is settled with a record written of its own.
constexpr int kBetsPerGame = 2000;

void WriteManyOpenBets(const fs::path& dir) {
  std::ifstream csv(DemoSources() / "week11-results.csv");
  std::vector<std::uint8_t> bytes;
  std::string line;
  while (std::getline(csv, line)) {
    if (line.empty() || line[0] < '0' || line[0] > '9') continue;
    BetRecord bet;
    std::istringstream fields(line);
    std::string week, visitor, home;
    std::getline(fields, week, ',');
    std::getline(fields, visitor, ',');
    std::getline(fields, home, ',');
    bet.betWeek = static_cast<std::int16_t>(std::stoi(week));
    bet.betType = BetType::kSide;
    bet.betTeam = static_cast<std::int16_t>(std::stoi(home));
    bet.betOpponent = static_cast<std::int16_t>(std::stoi(visitor));
    bet.betSide = BetSide::kHome;
    bet.betLineTenths = -30;
    bet.betAmount = 100;
    bet.betVigTenths = 100;
    const auto record = EncodeBet(bet);
    for (int i = 0; i < kBetsPerGame; ++i) bytes.insert(bytes.end(), record.begin(), record.end());
  }
  WriteBytes(dir / kBetFile, bytes);
}

// The data files the import leaves when it runs to its end from the files of `dir` now: the data
// tool imports the same file into a copy.
::testing::AssertionResult ImportedCopy(const fs::path& dir, const fs::path& copy,
                                        DataFiles& files) {
  fs::copy(dir, copy, fs::copy_options::recursive);
  fs::remove(copy / "CONFIG.DAT");
  const std::string import = GridwiseDataTool() + " import '" +
                             (copy / "week11-results.csv").string() + "' '" + copy.string() +
                             "' >/dev/null";
  if (std::system(import.c_str()) != 0) return ::testing::AssertionFailure() << import;
  files = ReadDataFiles(copy);
  return ::testing::AssertionSuccess();
}

// Where the program is when the signal comes, and what it must have left.
struct Scene {
  const char* name;
  // Files the scene needs before the program starts (the data directory given).
  std::function<void(const fs::path&)> prepare;
  DemoSession::Environment environment;
  // From the menu bar, with the week chosen, to where the signal is sent.
  std::function<::testing::AssertionResult(DemoSession&)> reach;
  // The signal comes in the middle of the import's writing, started once the files are read for
  // the comparison.
  bool writing = false;
  // A report handed to a printer command that waits until the test lets it go.
  bool printing = false;
};

::testing::AssertionResult ReachBetAmount(DemoSession& t) {
  if (auto r = OpenHawaiiGame(t); !r) return r;
  if (auto r = EnterHawaiiLines(t); !r) return r;
  if (auto r = ChooseBetOnHawaii(t); !r) return r;
  t.SendText("5");  // of $50
  if (!t.WaitForText("Enter Amount Bet On HAWAII + 21:  $    5")) return Failed(t, "no 5 typed");
  return ::testing::AssertionSuccess();
}

// Data, "Data Entry...", Alabama, week 11 (Arkansas): two figures keyed in, the third half typed.
::testing::AssertionResult ReachHalfTypedFigures(DemoSession& t) {
  t.SendKeys({"M-d", "Enter"});
  if (!t.WaitForText("Air Force")) return Failed(t, "no team list");
  t.SendKeys({"Down", "Enter"});
  if (!t.WaitForText("15  -")) return Failed(t, "no week list");
  t.SendKeys({"Enter"});
  if (!t.WaitForText("Week # 11  Data For:  Alabama         vs.  Arkansas")) {
    return Failed(t, "no data entry");
  }
  for (const char* value : {"180", "220"}) {
    t.SendText(value);
    t.SendKeys({"Enter"});
  }
  t.SendText("14");  // of 140
  if (!t.WaitUntil([&] { return Shows(t, "220") && Shows(t, " 14"); })) {
    return Failed(t, "no figures typed");
  }
  return ::testing::AssertionSuccess();
}

// Data, "Import Data...", week 11's results: the summary and its question.
::testing::AssertionResult ReachImportQuestion(DemoSession& t) {
  t.SendKeys({"M-d", "End", "Enter"});
  if (!t.WaitForText("week11-results.csv")) return Failed(t, "no file list");
  t.SendKeys({"Enter"});
  if (!t.WaitForText("Import? (Y/N)")) return Failed(t, "no import question");
  return ::testing::AssertionSuccess();
}

// Reports, "Print...", "YTD Bets".
::testing::AssertionResult PrintYearToDate(DemoSession& t) {
  if (auto r = t.OpenMenu("M-r", "Print..."); !r) return r;
  t.SendKeys({"Down", "Enter"});
  if (!t.WaitForText("YTD Bets")) return Failed(t, "no report list");
  t.SendKeys({"End", "Up", "Up", "Enter"});
  return ::testing::AssertionSuccess();
}

// The year-to-date report to a printer command that waits.
::testing::AssertionResult ReachPrinting(DemoSession& t) {
  if (auto r = PrintYearToDate(t); !r) return r;
  // The report is with the printer command, which waits.
  if (!t.WaitUntil([&] { return ChildOf(t.ProgramPid()) > 0; })) {
    return Failed(t, "no printer command");
  }
  return ::testing::AssertionSuccess();
}

// The same report to a printer file that is a pipe nobody reads: the program waits to open it.
::testing::AssertionResult ReachPrintingToAPipe(DemoSession& t) {
  if (auto r = PrintYearToDate(t); !r) return r;
  const std::string wchan = "/proc/" + std::to_string(t.ProgramPid()) + "/wchan";
  if (!t.WaitUntil([&] { return TextOf(wchan) == "wait_for_partner"; })) {
    return Failed(t, "not waiting for the pipe's reader: " + TextOf(wchan));
  }
  return ::testing::AssertionSuccess();
}

void CopyWeekElevenResults(const fs::path& dir) {
  fs::copy_file(DemoSources() / "week11-results.csv", dir / "week11-results.csv");
}

// The printer command: takes the report once the file "go" exists beside the data directory (or
// gives up after ten seconds, so that a failed test leaves nothing behind).
const char* const kSlowPrinter =
    "|i=0; while [ ! -e ../go ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done; "
    "cat > ../printed.txt";

const Scene kScenes[] = {
    {"BetAmountHalfTyped", nullptr, {}, ReachBetAmount},
    {"DataEntryFiguresHalfTyped", nullptr, {}, ReachHalfTypedFigures},
    {"ImportQuestion", CopyWeekElevenResults, {}, ReachImportQuestion},
    {"ImportWriting",
     [](const fs::path& dir) {
       CopyWeekElevenResults(dir);
       WriteManyOpenBets(dir);
     },
     {},
     ReachImportQuestion,
     true},
    {"PrintingToASlowCommand",
     nullptr,
     {{"GRIDWISE_PRINTER", kSlowPrinter}},
     ReachPrinting,
     false,
     true},
    {"PrintingToAPipeNobodyReads",
     [](const fs::path& dir) { ::mkfifo((dir.parent_path() / "printer.fifo").c_str(), 0600); },
     {{"GRIDWISE_PRINTER", "../printer.fifo"}},
     ReachPrintingToAPipe},
};

const Scene& SceneNamed(const std::string& name) {
  for (const Scene& s : kScenes) {
    if (name == s.name) return s;
  }
  ADD_FAILURE() << "no scene " << name;
  return kScenes[0];
}

// A run of the program on a fresh demo season in `dir`/season, under a shell that keeps the
// terminal's modes from before and after the program.
class SignalRun {
 public:
  explicit SignalRun(const Scene& scene) : scene_(scene) {
    fs::create_directory(Season());
    built_ = BuildDemoSeason(Season());
    if (built_ && scene.prepare) scene.prepare(Season());
    DemoSession::Options o = DemoSession::MakeOptions(Season(), scene.environment, true);
    o.terminalModesBefore = dir_.Path() / "before.stty";
    o.terminalModesAfter = dir_.Path() / "after.stty";
    t_ = std::make_unique<DemoSession>(o);
  }

  fs::path Season() const { return dir_.Path() / "season"; }
  DemoSession& T() { return *t_; }

  // To the scene, with the week chosen and the "Delete Import File" check mark set on the way.
  ::testing::AssertionResult Reach() {
    if (!built_) return built_;
    if (auto r = t_->EndWelcome(); !r) return r;
    if (auto r = t_->ChooseWeek(11); !r) return r;
    t_->SendKeys({"M-s", "Home", "Down", "Down", "Down", "Down", "Down", "Enter"});
    if (!t_->WaitForText("Delete Import File  √")) return Failed(*t_, "no check mark");
    return scene_.reach(*t_);
  }

  // The import's writing, started and caught: the program stopped in the middle of it.
  ::testing::AssertionResult StartWritingAndStop() {
    t_->SendText("y");
    if (!t_->WaitForText("Importing game")) return Failed(*t_, "no import under way");
    const int program = t_->ProgramPid();
    ::kill(program, SIGSTOP);
    const std::string stat = "/proc/" + std::to_string(program) + "/stat";
    if (!t_->WaitUntil([&] { return TextOf(stat).find(") T ") != std::string::npos; })) {
      return Failed(*t_, "the program does not stop");
    }
    if (Shows(*t_, "Press Any Key To Continue")) {
      ::kill(t_->ProgramPid(), SIGCONT);
      return Failed(*t_, "the import ended before it could be stopped");
    }
    return ::testing::AssertionSuccess();
  }

  // Waits for the program's end; true when it ended with `status`.
  ::testing::AssertionResult Ended(int status) {
    if (!t_->WaitForText("[exited " + std::to_string(status) + "]")) {
      return Failed(*t_, "no exit with " + std::to_string(status));
    }
    return ::testing::AssertionSuccess();
  }

  // The terminal as the program found it: its modes by `stty -a`, and what tmux knows of the
  // alternate screen, the mouse modes, the keypad mode and the cursor.
  void ExpectTerminalRestored() {
    const std::string before = TextOf(dir_.Path() / "before.stty");
    EXPECT_NE(before.find("icanon"), std::string::npos) << before;
    EXPECT_EQ(TextOf(dir_.Path() / "after.stty"), before);
    EXPECT_EQ(t_->Format("#{alternate_on}#{keypad_cursor_flag}#{cursor_flag}"), "001");
    EXPECT_EQ(t_->Format("#{mouse_standard_flag}#{mouse_button_flag}#{mouse_any_flag}"
                         "#{mouse_sgr_flag}"),
              "0000");
  }

  fs::path Dir() const { return dir_.Path(); }

 private:
  const Scene& scene_;
  TempDir dir_;
  ::testing::AssertionResult built_ = ::testing::AssertionSuccess();
  std::unique_ptr<DemoSession> t_;
};

// Every data file is whole records of its kind.
void ExpectWholeRecords(const DataFiles& files) {
  const std::map<std::string, std::size_t> recordBytes = {{kBetFile, kBetRecordBytes},
                                                          {kPickFile, kPickRecordBytes}};
  for (const auto& [name, bytes] : recordBytes) {
    const auto file = files.find(name);
    if (file != files.end()) {
      EXPECT_EQ(file->second.size() % bytes, 0u) << name;
    }
  }
}

struct EndCase {
  const char* scene;
  int signal;
  const char* signalName;
};

void PrintTo(const EndCase& c, std::ostream* out) {
  *out << c.scene << " " << c.signalName;
}

class EndSignalTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndSignalTest, EndsAsF10YDoesWithNothingHalfWritten) {
  GW_SKIP_WITHOUT_TMUX();
  const EndCase& c = GetParam();
  const Scene& scene = SceneNamed(c.scene);
  SignalRun run(scene);
  DemoSession& t = run.T();
  ASSERT_TRUE(run.Reach());

  const DataFiles before = ReadDataFiles(run.Season());
  DataFiles after = before;
  if (scene.writing) {
    ASSERT_TRUE(ImportedCopy(run.Season(), run.Dir() / "imported", after));
    ASSERT_NE(after, before);
    ASSERT_TRUE(run.StartWritingAndStop());
  }
  const int program = t.ProgramPid();
  ASSERT_EQ(::kill(program, c.signal), 0);
  if (scene.writing) ::kill(program, SIGCONT);
  ASSERT_TRUE(run.Ended(128 + c.signal));

  const DataFiles now = ReadDataFiles(run.Season());
  ExpectWholeRecords(now);
  if (scene.writing) {
    EXPECT_TRUE(now == after) << "the import did not write all it had begun";
    // To its end: the check mark set, the results file is gone.
    EXPECT_FALSE(fs::exists(run.Season() / "week11-results.csv"));
  } else {
    EXPECT_TRUE(now == before) << "a data file changed";
  }

  // The check mark of the run is saved.
  const auto config = ReadBytesOf(run.Season() / "CONFIG.DAT");
  ASSERT_EQ(config.size(), static_cast<std::size_t>(kSettingsRecords * kSettingsRecordBytes));
  Settings saved;
  DecodeSettingsRecord(saved, 5, static_cast<std::int16_t>(config[8] | config[9] << 8));
  EXPECT_TRUE(saved.deleteImportFile);
  run.ExpectTerminalRestored();

  if (scene.printing) {
    // The program did not wait for the printer command, which still has the whole report.
    EXPECT_FALSE(fs::exists(run.Dir() / "printed.txt"));
    WriteString(run.Dir() / "go", "");
    EXPECT_TRUE(t.WaitUntil([&] {
      const std::string report = TextOf(run.Dir() / "printed.txt");
      return !report.empty() && report.back() == '\f';
    })) << TextOf(run.Dir() / "printed.txt");
    EXPECT_NE(TextOf(run.Dir() / "printed.txt").find("Year To Date Betting Results"),
              std::string::npos);
  }
}

std::string EndCaseName(const ::testing::TestParamInfo<EndCase>& info) {
  return std::string(info.param.scene) + "_" + info.param.signalName;
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalTest,
                         ::testing::Values(EndCase{"BetAmountHalfTyped", SIGTERM, "SIGTERM"},
                                           EndCase{"BetAmountHalfTyped", SIGHUP, "SIGHUP"},
                                           EndCase{"DataEntryFiguresHalfTyped", SIGTERM, "SIGTERM"},
                                           EndCase{"DataEntryFiguresHalfTyped", SIGHUP, "SIGHUP"},
                                           EndCase{"ImportQuestion", SIGTERM, "SIGTERM"},
                                           EndCase{"ImportQuestion", SIGHUP, "SIGHUP"},
                                           EndCase{"ImportWriting", SIGTERM, "SIGTERM"},
                                           EndCase{"ImportWriting", SIGHUP, "SIGHUP"},
                                           EndCase{"PrintingToASlowCommand", SIGTERM, "SIGTERM"},
                                           EndCase{"PrintingToASlowCommand", SIGHUP, "SIGHUP"},
                                           EndCase{"PrintingToAPipeNobodyReads", SIGTERM,
                                                   "SIGTERM"},
                                           EndCase{"PrintingToAPipeNobodyReads", SIGHUP, "SIGHUP"}),
                         EndCaseName);

// The terminal itself goes while a report is with a slow printer command: the program ends the
// orderly way and the command, out of reach of the hang-up, still prints the whole report.
TEST(HangUpE2eTest, TheReportWithThePrinterCommandIsPrintedWhenTheTerminalGoes) {
  GW_SKIP_WITHOUT_TMUX();
  const Scene& scene = SceneNamed("PrintingToASlowCommand");
  TempDir dir;
  const fs::path season = dir.Path() / "season";
  fs::create_directory(season);
  ASSERT_TRUE(BuildDemoSeason(season));
  DemoSession t(season, scene.environment);
  ASSERT_TRUE(t.EndWelcome());
  ASSERT_TRUE(scene.reach(t));
  const int program = t.ProgramPid();
  const int command = ChildOf(program);
  t.Tmux({"kill-server"});
  ASSERT_TRUE(t.WaitUntil([&] { return ::kill(program, 0) != 0; })) << "the program stays";
  EXPECT_EQ(::kill(command, 0), 0) << "the printer command was ended with the terminal";
  EXPECT_EQ(ReadBytesOf(season / "CONFIG.DAT").size(),
            static_cast<std::size_t>(kSettingsRecords * kSettingsRecordBytes));
  WriteString(dir.Path() / "go", "");
  EXPECT_TRUE(t.WaitUntil([&] {
    const std::string report = TextOf(dir.Path() / "printed.txt");
    return !report.empty() && report.back() == '\f';
  })) << TextOf(dir.Path() / "printed.txt");
}

// Any other signal that ends the process, in the middle of a screen: the terminal is given back
// before the process dies.
class FatalSignalTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(FatalSignalTest, GivesTheTerminalBack) {
  GW_SKIP_WITHOUT_TMUX();
  const EndCase& c = GetParam();
  SignalRun run(SceneNamed(c.scene));
  ASSERT_TRUE(run.Reach());
  ASSERT_EQ(::kill(run.T().ProgramPid(), c.signal), 0);
  ASSERT_TRUE(run.Ended(128 + c.signal));
  run.ExpectTerminalRestored();
  if (SceneNamed(c.scene).printing) {
    // The printer command outlives the program and prints the report it was given.
    WriteString(run.Dir() / "go", "");
    EXPECT_TRUE(run.T().WaitUntil([&] {
      const std::string report = TextOf(run.Dir() / "printed.txt");
      return !report.empty() && report.back() == '\f';
    }));
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, FatalSignalTest,
                         ::testing::Values(EndCase{"BetAmountHalfTyped", SIGQUIT, "SIGQUIT"},
                                           EndCase{"DataEntryFiguresHalfTyped", SIGUSR1, "SIGUSR1"},
                                           EndCase{"ImportQuestion", SIGUSR2, "SIGUSR2"},
                                           EndCase{"PrintingToASlowCommand", SIGPIPE, "SIGPIPE"},
                                           EndCase{"BetAmountHalfTyped", SIGALRM, "SIGALRM"},
                                           EndCase{"DataEntryFiguresHalfTyped", SIGSEGV, "SIGSEGV"},
                                           EndCase{"PrintingToASlowCommand", SIGABRT, "SIGABRT"}),
                         EndCaseName);

}  // namespace
}  // namespace gw::test
