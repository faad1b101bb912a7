/*
 * Drives a private tmux server for end-to-end tests. Every tmux call goes through RunProgram,
 * which forks and execs tmux without a shell, with a UTF-8 locale and only standard output
 * collected. The constructor starts the server, sets its options and opens one detached session in
 * a single tmux run. Input methods feed the pane through send-keys, and output methods take a
 * fresh capture on every call; Cells decodes the escape-coded capture with ParseColourCapture. The
 * wait methods poll those captures until a condition holds or time runs out, and the destructor
 * kills the server by its socket name.
 */
#include "tmux_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace gw::test {

namespace {

// Runs a program (searched on PATH) without a shell; answers its exit status and standard
// output. The tmux client must not think it runs inside another tmux, and must speak UTF-8.
int RunProgram(const std::vector<std::string>& argv, std::string& output) {
  // O_CLOEXEC keeps both pipe ends out of the exec'd program; dup2 onto descriptor 1 clears the
  // flag on the copy that is kept.
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::dup2(fds[1], 1);
    // Standard input and error go to /dev/null, so only standard output reaches the pipe.
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 2);
    }
    ::unsetenv("TMUX");
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    // execvp needs a null-terminated array of char pointers; a failed exec exits with 127.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    // EINTR retries; end of file or any other error ends the read.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    output.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  // Waits out interruptions; a program ended by a signal answers -1, as do pipe and fork failures
  // above.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ShellQuote(const std::string& word) {
  // Wraps the word in single quotes, turning each quote inside into '\'' (close, escaped quote,
  // reopen): it's becomes 'it'\''s'.
  std::string out = "'";
  for (char c : word) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string UniqueSocketName() {
  static std::atomic<int> counter{0};
  // The process id and a counter keep apart the sockets of parallel test processes and of several
  // sessions in one process.
  return "gw-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// The length of the UTF-8 character starting with this byte.
std::size_t Utf8Length(unsigned char b) {
  // Lead bytes 110xxxxx, 1110xxxx and 11110xxx start 2-, 3- and 4-byte characters; continuation or
  // invalid bytes count as one, so parsing always moves forward.
  if (b < 0x80) return 1;
  if ((b >> 5) == 6) return 2;
  if ((b >> 4) == 14) return 3;
  if ((b >> 3) == 30) return 4;
  return 1;
}

void ApplySgr(const std::string& params, TmuxSession::CellLook& look) {
  std::vector<int> p;
  std::string number;
  std::istringstream in(params);
  while (std::getline(in, number, ';')) p.push_back(number.empty() ? 0 : std::atoi(number.c_str()));
  if (p.empty()) p.push_back(0);
  for (std::size_t i = 0; i < p.size(); ++i) {
    const int v = p[i];
    // Numbers apply in order, so "0;1;34" resets, then sets bold, then sets foreground 4.
    if (v == 0) {
      look = TmuxSession::CellLook{};
    } else if (v == 1) {
      look.bold = true;
    } else if (v == 2) {
      look.dim = true;
    } else if (v == 4) {
      look.underline = true;
    } else if (v == 5) {
      look.blink = true;
    } else if (v == 7) {
      look.reverse = true;
    } else if (v == 22) {
      look.bold = false;
      look.dim = false;
    } else if (v == 24) {
      look.underline = false;
    } else if (v == 25) {
      look.blink = false;
    } else if (v == 27) {
      look.reverse = false;
    } else if (v >= 30 && v <= 37) {
      look.fg = v - 30;
    } else if (v == 39) {
      look.fg = -1;
    } else if (v >= 40 && v <= 47) {
      look.bg = v - 40;
    } else if (v == 49) {
      look.bg = -1;
    } else if (v >= 90 && v <= 97) {
      look.fg = v - 90 + 8;
    } else if (v >= 100 && v <= 107) {
      look.bg = v - 100 + 8;
    } else if ((v == 38 || v == 48) && i + 1 < p.size()) {
      int colour = -1;
      if (p[i + 1] == 5 && i + 2 < p.size()) {
        colour = p[i + 2];
        i += 2;
      } else if (p[i + 1] == 2 && i + 4 < p.size()) {
        i += 4;  // direct colour: not a palette number
      }
      (v == 38 ? look.fg : look.bg) = colour;
    }
  }
}

}  // namespace

std::vector<std::vector<TmuxSession::CellLook>> ParseColourCapture(const std::string& capture) {
  std::vector<std::vector<TmuxSession::CellLook>> rows;
  TmuxSession::CellLook look;  // the style carries over from line to line, as tmux writes it
  for (const std::string& line : SplitLines(capture)) {
    std::vector<TmuxSession::CellLook> cells;
    std::size_t i = 0;
    while (i < line.size()) {
      const auto b = static_cast<unsigned char>(line[i]);
      // An escape produces no cell. CSI runs to its final byte in 0x40-0x7E, and only SGR ('m')
      // changes the look. OSC is skipped whole, and any other escape drops two bytes.
      if (b == 0x1B) {
        if (i + 1 < line.size() && line[i + 1] == '[') {
          std::size_t j = i + 2;
          while (j < line.size() && !(line[j] >= 0x40 && line[j] <= 0x7E)) ++j;
          if (j < line.size() && line[j] == 'm') ApplySgr(line.substr(i + 2, j - i - 2), look);
          i = j + 1;
        } else if (i + 1 < line.size() && line[i + 1] == ']') {  // OSC, up to BEL or ST
          std::size_t j = i + 2;
          while (j < line.size() && line[j] != '\a' &&
                 !(line[j] == 0x1B && j + 1 < line.size() && line[j + 1] == '\\')) {
            ++j;
          }
          i = j < line.size() && line[j] == '\a' ? j + 1 : j + 2;
        } else {
          i += 2;
        }
        continue;
      }
      // Each character becomes one cell holding a copy of the current look; a character cut short
      // at the line end keeps the bytes that remain.
      const std::size_t n = std::min(Utf8Length(b), line.size() - i);
      TmuxSession::CellLook cell = look;
      cell.text = line.substr(i, n);
      cells.push_back(cell);
      i += n;
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

bool TmuxSession::Available() {
  std::string out;
  // tmux -V succeeds only when a tmux program is found on PATH.
  return RunProgram({"tmux", "-V"}, out) == 0;
}

TmuxSession::TmuxSession(const Options& options) : socket_(UniqueSocketName()) {
  // The whole program line becomes one shell command for tmux's default shell. exec and env then
  // replace that shell, so without the wrapper the pane's process is the program itself.
  std::string command = "exec env";
  const std::vector<std::pair<std::string, std::string>> locale = {{"LANG", "C.UTF-8"},
                                                                   {"LC_ALL", "C.UTF-8"}};
  for (const auto& [name, value] : locale) command += " " + ShellQuote(name + "=" + value);
  for (const auto& [name, value] : options.environment) {
    command += " " + ShellQuote(name + "=" + value);
  }
  // wrapped_ tells ProgramPid to look one process below the pane's.
  wrapped_ = options.stayAfterExit;
  if (wrapped_) {
    // A shell that outlives the program: it reports the status and keeps the pane.
    std::string script = "\"$@\"; s=$?; ";
    // Both mode snapshots are taken only when the before-file is named; the after-file is written
    // only in that case too.
    if (!options.terminalModesBefore.empty()) {
      script = "stty -a > " + ShellQuote(options.terminalModesBefore.string()) + "; " + script +
               "stty -a > " + ShellQuote(options.terminalModesAfter.string()) + "; ";
    }
    // exec sleep keeps the pane's process alive after printing the status, so the screen stays
    // readable.
    script += "echo \"[exited $s]\"; exec sleep 3600";
    // The extra "sh" after the script becomes $0, so the quoted command words that follow fill
    // "$@".
    command += " sh -c " + ShellQuote(script) + " sh";
  }
  for (const auto& word : options.command) command += " " + ShellQuote(word);

  // An empty working directory means the test's current directory.
  const std::string dir = options.workingDirectory.empty()
                              ? std::filesystem::current_path().string()
                              : options.workingDirectory.string();
  // One tmux run starts the server without a config file, sets the options and creates the
  // detached session, with ";" separating the commands. remain-on-exit keeps a finished pane
  // capturable, and a zero history limit keeps no scrollback.
  std::vector<std::string> args = {"tmux",
                                   "-L",
                                   socket_,
                                   "-f",
                                   "/dev/null",
                                   "start-server",
                                   ";",
                                   "set",
                                   "-g",
                                   "default-terminal",
                                   "tmux-256color",
                                   ";",
                                   "set",
                                   "-g",
                                   "default-shell",
                                   "/bin/sh",
                                   ";",
                                   "set",
                                   "-g",
                                   "status",
                                   "off",
                                   ";",
                                   "set",
                                   "-g",
                                   "remain-on-exit",
                                   "on",
                                   ";",
                                   "set",
                                   "-g",
                                   "history-limit",
                                   "0",
                                   ";",
                                   "new-session",
                                   "-d",
                                   "-s",
                                   target_,
                                   "-x",
                                   std::to_string(options.columns),
                                   "-y",
                                   std::to_string(options.rows),
                                   "-c",
                                   dir,
                                   command};
  std::string out;
  // On failure the session stays not started and Error explains why; the destructor still tries to
  // kill the server.
  if (RunProgram(args, out) != 0) {
    error_ = "tmux did not start the session";
    return;
  }
  started_ = true;
}

TmuxSession::~TmuxSession() {
  std::string out;
  // The result is ignored, since the server may never have started.
  RunProgram({"tmux", "-L", socket_, "kill-server"}, out);
}

std::string TmuxSession::Tmux(std::vector<std::string> args, int* status) {
  // Every command addresses this session's private socket.
  args.insert(args.begin(), {"tmux", "-L", socket_});
  std::string out;
  const int s = RunProgram(args, out);
  if (status != nullptr) *status = s;
  return out;
}

void TmuxSession::SendKeys(const std::vector<std::string>& keyNames) {
  std::vector<std::string> args = {"send-keys", "-t", target_};
  args.insert(args.end(), keyNames.begin(), keyNames.end());
  Tmux(args);
}

void TmuxSession::SendText(const std::string& text) {
  Tmux({"send-keys", "-t", target_, "-l", text});
}

void TmuxSession::SendBytes(std::string_view bytes) {
  // -H sends each byte from its two hex digits, so control and escape bytes pass untouched: ESC
  // goes as "1b". The buffer holds the two digits plus the terminating null.
  std::vector<std::string> args = {"send-keys", "-t", target_, "-H"};
  char hex[4];
  for (unsigned char c : bytes) {
    std::snprintf(hex, sizeof hex, "%02x", c);
    args.emplace_back(hex);
  }
  Tmux(args);
}

void TmuxSession::SendMouse(int row, int col, bool press, int xtermButton) {
  // SGR mouse reports put the column before the row: a left press at row 3, column 10 is ESC
  // [<0;10;3M, and its release ends in m.
  SendBytes("\x1b[<" + std::to_string(xtermButton) + ";" + std::to_string(col) + ";" +
            std::to_string(row) + (press ? "M" : "m"));
}

void TmuxSession::Click(int row, int col, int xtermButton) {
  SendMouse(row, col, true, xtermButton);
  SendMouse(row, col, false, xtermButton);
}

std::vector<std::string> TmuxSession::Lines() {
  // Each call takes a fresh capture of the pane.
  return SplitLines(Tmux({"capture-pane", "-p", "-t", target_}));
}

std::string TmuxSession::Screen() {
  std::string out;
  for (const auto& line : Lines()) out += line + "\n";
  return out;
}

std::string TmuxSession::Row(int row) {
  const auto lines = Lines();
  // Rows count from 1; outside the captured lines the answer is empty.
  if (row < 1 || row > static_cast<int>(lines.size())) return {};
  return lines[static_cast<std::size_t>(row - 1)];
}

std::vector<std::vector<TmuxSession::CellLook>> TmuxSession::Cells() {
  // -e keeps the colour escapes and -N keeps trailing spaces, so each row is as wide as the pane.
  return ParseColourCapture(Tmux({"capture-pane", "-p", "-e", "-N", "-t", target_}));
}

TmuxSession::CellLook TmuxSession::Cell(int row, int col) {
  // Captures the whole pane for one cell; a cell outside it answers a default CellLook, a space in
  // default colours.
  const auto rows = Cells();
  if (row < 1 || row > static_cast<int>(rows.size())) return {};
  const auto& cells = rows[static_cast<std::size_t>(row - 1)];
  if (col < 1 || col > static_cast<int>(cells.size())) return {};
  return cells[static_cast<std::size_t>(col - 1)];
}

bool TmuxSession::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The condition is checked before the deadline, so a zero timeout still tests once; otherwise
    // it polls every 25 ms.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
}

bool TmuxSession::WaitForText(const std::string& text, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return Screen().find(text) != std::string::npos; }, timeout);
}

bool TmuxSession::WaitForRowPrefix(int row, const std::string& prefix,
                                   std::chrono::milliseconds timeout) {
  // rfind at position 0 is a starts-with test.
  return WaitUntil([&] { return Row(row).rfind(prefix, 0) == 0; }, timeout);
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", target_, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxSession::Format(const std::string& format) {
  std::string out = Tmux({"display-message", "-p", "-t", target_, format});
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

int TmuxSession::PanePid() {
  const std::string pid = Format("#{pane_pid}");
  // Empty output, as when the server is gone, answers -1.
  return pid.empty() ? -1 : std::atoi(pid.c_str());
}

int TmuxSession::ProgramPid() {
  const int pane = PanePid();
  // Without the wrapper the pane's process is the program, since exec and env replaced the shell.
  if (!wrapped_ || pane <= 0) return pane;
  // Linux lists a task's child process ids in this file; the first one is taken.
  std::ifstream children("/proc/" + std::to_string(pane) + "/task/" + std::to_string(pane) +
                         "/children");
  int child = -1;
  if (!(children >> child)) return -1;
  // The wrapper's child is the program until it ends; then the wrapper execs sleep itself.
  return child;
}

bool TmuxSession::PaneDead() {
  // Answers true once the pane's process has exited; remain-on-exit keeps the pane so this can be
  // read.
  return Format("#{pane_dead}") == "1";
}

}  // namespace gw::test
