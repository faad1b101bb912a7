// Gridwise beside `dialog --menu`, measured in one run on pseudo-terminals of 80 x 25
// (TERM=xterm-256color): the real program on a fresh copy of the demo season, and dialog with a
// menu of the same entries as Gridwise's Data menu. For each program, over several runs:
//   - the first frame: the time from the start until the output goes quiet, and its bytes;
//   - the bytes of one menu step: Down in the open Data pull-down, Down in dialog's menu;
//   - the wake-ups over an idle spell after that (voluntary and involuntary context switches);
//   - the resident memory at the end (VmRSS), its peak (VmHWM) and the part of it that is the
//     program's own rather than pages of its code and libraries (RssAnon).
// It prints the medians side by side and their ratio. Without dialog it says so and prints
// Gridwise's figures alone.
//
//   beside_dialog [--runs N] [--idle-seconds S]
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../tests/support/pseudo_terminal.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kColumns = 80, kRows = 25;
constexpr const char* kTerm = "xterm-256color";
constexpr const char* kLocale = "C.UTF-8";
// Output that pauses this long has finished its frame.
constexpr auto kFrameQuiet = std::chrono::milliseconds(200);
constexpr auto kStepQuiet = std::chrono::milliseconds(150);

// The entries of Gridwise's Data menu, which dialog shows too.
const std::vector<std::string> kMenuEntries = {"Data Entry...",     "Missing Data...",
                                               "Team Schedules...", "Turnovers...",
                                               "View Database...",  "Import Data..."};
// One step for each entry below the first: neither program wraps around on the way.
const int kSteps = static_cast<int>(kMenuEntries.size()) - 1;

struct Run {
  double firstFrameMs = 0;
  double firstFrameBytes = 0;
  std::vector<double> stepBytes;
  double wakeups = 0;
  double rssKb = 0;
  double hwmKb = 0;
  double anonKb = 0;
};

// What arrived from the program until it was quiet.
struct Burst {
  std::string bytes;
  Clock::time_point last;
};

Burst ReadUntilQuiet(int fd, Clock::duration quiet, Clock::time_point since) {
  Burst b{{}, since};
  char buf[65536];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int waitMs =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(quiet).count());
    if (::poll(&p, 1, waitMs) <= 0) return b;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return b;  // the program has gone (EIO)
    b.bytes.append(buf, static_cast<std::size_t>(n));
    b.last = Clock::now();
  }
}

void Type(int fd, const std::string& keys) {
  if (::write(fd, keys.data(), keys.size()) < 0) std::perror("write to the terminal");
}

// A field of /proc/PID/status (or of a task's status) in its unit, -1 when absent.
long StatusField(const fs::path& status, const std::string& name) {
  std::ifstream in(status);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  }
  return -1;
}

// Context switches of every thread of the process: each one a wake-up.
long ContextSwitches(pid_t pid) {
  long sum = 0;
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    sum += std::max(0L, StatusField(task.path() / "status", "voluntary_ctxt_switches"));
    sum += std::max(0L, StatusField(task.path() / "status", "nonvoluntary_ctxt_switches"));
  }
  return sum;
}

// The program on the terminal side of `pty`, as its controlling terminal, in `dir`, with a
// small environment of its own.
pid_t Start(const gw::test::PseudoTerminal& pty, const std::vector<std::string>& argv,
            const fs::path& dir) {
  std::vector<std::string> env = {std::string("TERM=") + kTerm, std::string("LANG=") + kLocale,
                                  "HOME=" + dir.string()};
  if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  const std::string where = dir.string();

  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    ::ioctl(pty.TerminalFd(), TIOCSCTTY, 0);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(pty.TerminalFd(), fd);
    if (::chdir(where.c_str()) != 0) ::_exit(126);
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

// Asks the program to end (SIGTERM: Gridwise ends as F10, Y does), reading what it writes
// meanwhile; SIGKILL when it does not.
void Stop(pid_t pid, int masterFd) {
  ::kill(pid, SIGTERM);
  const auto deadline = Clock::now() + std::chrono::seconds(3);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return;
    }
    ReadUntilQuiet(masterFd, std::chrono::milliseconds(20), Clock::now());
  }
}

// The cursor keys as the terminal sends them: in its application mode once the program has
// switched the keypad to it (smkx), as curses programs do.
std::string CursorKey(const std::string& output, char key) {
  const bool application = output.find("\x1b[?1h") != std::string::npos;
  return std::string(application ? "\x1bO" : "\x1b[") + key;
}

// One run of a program: the first frame, the keys of `before` typed to reach an open menu (each
// answered by its own output; "Right" is the cursor key), the menu steps, each of which must move
// the highlight, the idle spell and the memory.
std::optional<Run> MeasureOnce(const std::vector<std::string>& argv, const fs::path& dir,
                               const std::vector<std::string>& before, int idleSeconds) {
  gw::test::PseudoTerminal pty(kColumns, kRows);
  if (!pty.Open()) {
    std::fprintf(stderr, "beside_dialog: no pseudo-terminal\n");
    return std::nullopt;
  }
  const auto start = Clock::now();
  const pid_t pid = Start(pty, argv, dir);
  if (pid < 0) return std::nullopt;
  const int fd = pty.MasterFd();

  Run run;
  const Burst first = ReadUntilQuiet(fd, kFrameQuiet, start);
  run.firstFrameBytes = static_cast<double>(first.bytes.size());
  run.firstFrameMs = std::chrono::duration<double, std::milli>(first.last - start).count();
  std::string seen = first.bytes;
  bool ok = !first.bytes.empty();
  for (const std::string& key : before) {
    Type(fd, key == "Right" ? CursorKey(seen, 'C') : key);
    seen += ReadUntilQuiet(fd, kStepQuiet, Clock::now()).bytes;
  }
  for (int i = 0; ok && i < kSteps; ++i) {
    Type(fd, CursorKey(seen, 'B'));
    const Burst step = ReadUntilQuiet(fd, kStepQuiet, Clock::now());
    run.stepBytes.push_back(static_cast<double>(step.bytes.size()));
    ok = !step.bytes.empty();
  }
  if (ok) {
    const long switches = ContextSwitches(pid);
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    run.wakeups = static_cast<double>(ContextSwitches(pid) - switches);
    const fs::path status = "/proc/" + std::to_string(pid) + "/status";
    run.rssKb = static_cast<double>(StatusField(status, "VmRSS"));
    run.hwmKb = static_cast<double>(StatusField(status, "VmHWM"));
    run.anonKb = static_cast<double>(StatusField(status, "RssAnon"));
    ok = run.rssKb > 0;
  }
  Stop(pid, fd);
  if (!ok) {
    std::fprintf(stderr, "beside_dialog: %s showed no menu\n", argv[0].c_str());
    return std::nullopt;
  }
  return run;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Medians {
  double firstFrameMs, firstFrameBytes, stepBytes, wakeups, rssKb, hwmKb, anonKb;
};

Medians MediansOf(const std::vector<Run>& runs) {
  std::vector<double> ms, bytes, steps, wakeups, rss, hwm, anon;
  for (const Run& r : runs) {
    ms.push_back(r.firstFrameMs);
    bytes.push_back(r.firstFrameBytes);
    steps.insert(steps.end(), r.stepBytes.begin(), r.stepBytes.end());
    wakeups.push_back(r.wakeups);
    rss.push_back(r.rssKb);
    hwm.push_back(r.hwmKb);
    anon.push_back(r.anonKb);
  }
  return {Median(ms),  Median(bytes), Median(steps), Median(wakeups),
          Median(rss), Median(hwm),   Median(anon)};
}

// A program measured: how it is started and brought to its menu, and its runs so far.
struct Subject {
  std::vector<std::string> argv;
  std::vector<std::string> before;  // the keys to the open menu
  fs::path data;                    // copied afresh for each run; empty: an empty directory
  std::vector<Run> runs;
  bool failed = false;
};

// One run of the subject in a directory of its own, as a new user would start it.
void MeasureInto(Subject& subject, int idleSeconds, const fs::path& scratch) {
  if (subject.failed) return;
  const fs::path dir = scratch / "run";
  fs::remove_all(dir);
  if (!subject.data.empty()) {
    fs::copy(subject.data, dir, fs::copy_options::recursive);
  } else {
    fs::create_directories(dir);
  }
  const auto run = MeasureOnce(subject.argv, dir, subject.before, idleSeconds);
  fs::remove_all(dir);
  if (run) {
    subject.runs.push_back(*run);
  } else {
    subject.failed = true;
  }
}

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t from = 0;
  while (from <= dirs.size()) {
    const std::size_t to = std::min(dirs.find(':', from), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(from, to - from)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    from = to + 1;
  }
  return {};
}

void PrintRow(const char* what, double g, const std::optional<Medians>& d, double Medians::*field,
              int decimals) {
  std::printf("%-34s %10.*f", what, decimals, g);
  if (d) {
    const double dv = (*d).*field;
    std::printf(" %10.*f", decimals, dv);
    if (dv != 0) {
      std::printf(" %10.2f", g / dv);
    } else {
      std::printf(" %10s", g == 0 ? "both 0" : "-");
    }
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7, idleSeconds = 2;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    if (option == "--idle-seconds") idleSeconds = std::max(1, std::atoi(argv[i + 1]));
  }
  ::signal(SIGPIPE, SIG_IGN);

  char pattern[] = "/tmp/gridwise-beside-dialog-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    std::perror("beside_dialog: mkdtemp");
    return 1;
  }
  const fs::path scratch = pattern;
  const fs::path demo = scratch / "demo";
  const std::string build = std::string(GRIDWISE_BINARY_DIR) + "/gridwise-data build '" +
                            GRIDWISE_SOURCE_DIR + "/data/demo' '" + demo.string() + "' > /dev/null";
  if (std::system(build.c_str()) != 0) {
    std::fprintf(stderr, "beside_dialog: the demo season could not be built\n");
    fs::remove_all(scratch);
    return 1;
  }

  // Gridwise: the key that ends the welcome, Right to pull down the Data menu, then Down.
  Subject gridwise;
  gridwise.argv = {std::string(GRIDWISE_BINARY_DIR) + "/gridwise"};
  gridwise.before = {" ", "Right"};
  gridwise.data = demo;
  const std::string dialogPath = FindOnPath("dialog");
  Subject dialog;
  dialog.argv = {
      dialogPath, "--no-tags", "--menu", "Data", "13", "30", std::to_string(kMenuEntries.size())};
  for (std::size_t i = 0; i < kMenuEntries.size(); ++i) {
    dialog.argv.push_back(std::to_string(i + 1));
    dialog.argv.push_back(kMenuEntries[i]);
  }
  // The two take turns, so that the machine's load falls on both alike.
  for (int i = 0; i < runs; ++i) {
    MeasureInto(gridwise, idleSeconds, scratch);
    if (!dialogPath.empty()) MeasureInto(dialog, idleSeconds, scratch);
  }
  fs::remove_all(scratch);
  if (gridwise.failed) return 1;
  const Medians g = MediansOf(gridwise.runs);
  std::optional<Medians> d;
  if (!dialogPath.empty() && !dialog.failed) d = MediansOf(dialog.runs);

  std::printf("\nGridwise beside dialog --menu: %d x %d pseudo-terminal, TERM=%s, LANG=%s,\n",
              kColumns, kRows, kTerm, kLocale);
  std::printf("medians of %d runs (menu steps: %d a run; idle spell: %d s)\n", runs, kSteps,
              idleSeconds);
  if (dialogPath.empty()) {
    std::printf("dialog is not installed (Debian package dialog): Gridwise's figures alone\n");
  } else if (!d) {
    std::printf("dialog could not be measured: Gridwise's figures alone\n");
  }
  std::printf("\n%-34s %10s", "", "gridwise");
  if (d) std::printf(" %10s %10s", "dialog", "ratio");
  std::printf("\n");
  PrintRow("first frame: time to quiet (ms)", g.firstFrameMs, d, &Medians::firstFrameMs, 1);
  PrintRow("first frame: bytes", g.firstFrameBytes, d, &Medians::firstFrameBytes, 0);
  PrintRow("one menu step (Down): bytes", g.stepBytes, d, &Medians::stepBytes, 0);
  PrintRow("idle wake-ups", g.wakeups, d, &Medians::wakeups, 0);
  PrintRow("resident memory VmRSS (kB)", g.rssKb, d, &Medians::rssKb, 0);
  PrintRow("peak resident VmHWM (kB)", g.hwmKb, d, &Medians::hwmKb, 0);
  PrintRow("  of it its own, RssAnon (kB)", g.anonKb, d, &Medians::anonKb, 0);
  if (d) std::printf("(ratio: gridwise / dialog)\n");
  return 0;
}
