/*
 * Turns the program's screen into plain text for the terminal's own screen, and runs the user's
 * shell in a forked child. While the child runs, the program ignores Ctrl+C and Ctrl+\, and a pipe
 * tells a shell that could not run apart from one that ran.
 */
#include "platform/terminal_shell.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/terminal_colors.h"

namespace gw {

std::string PlainScreenText(const std::array<Cell, kScreenCells>& cells, bool utf8, bool color) {
  std::string out;
  for (int row = 0; row < kScreenRows; ++row) {
    const Cell* line = &cells[static_cast<std::size_t>(row * kScreenCols)];
    int end = kScreenCols;
    while (end > 0 && (CellChar(line[end - 1]) == ' ' || CellChar(line[end - 1]) == 0)) --end;
    if (end == 0) continue;
    if (color) {
      // Only the low three bits of the first cell's attribute choose the colour: for example,
      // attribute 0x1F passes 7 to BiosToAnsiColor.
      out += "\033[" + std::to_string(30 + BiosToAnsiColor(CellAttr(line[0]) & 0x07)) + "m";
    }
    for (int c = 0; c < end; ++c) {
      const std::uint8_t ch = CellChar(line[c]);
      if (utf8) {
        out += Cp437ToUtf8(ch);
      } else {
        out += Cp437ToAscii(ch);
      }
    }
    if (color) out += "\033[0m";
    out += "\r\n";
  }
  return out;
}

ShellRun RunUserShell() {
  const char* shellEnv = std::getenv("SHELL");
  const std::string shell = shellEnv != nullptr && shellEnv[0] != '\0' ? shellEnv : "/bin/sh";
  // Like system(): the shell owns Ctrl+C and Ctrl+\ while it runs.
  struct sigaction ignore {
  }, oldInt{}, oldQuit{};
  sigemptyset(&ignore.sa_mask);
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);
  // The child reports a failed exec through this pipe, which a successful one closes: a shell
  // that cannot run is told apart from one that ran and failed.
  int execFailed[2] = {-1, -1};
  // Without the pipe, a failed exec still exits 127 but is reported as started.
  const bool havePipe = ::pipe2(execFailed, O_CLOEXEC) == 0;
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGWINCH, SIGPIPE, SIGSEGV, SIGABRT, SIGBUS,
                    SIGFPE, SIGILL}) {
      ::signal(sig, SIG_DFL);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execl(shell.c_str(), shell.c_str(), static_cast<char*>(nullptr));
    const int error = errno;
    if (havePipe) {
      [[maybe_unused]] const ssize_t n = ::write(execFailed[1], &error, sizeof error);
    }
    ::_exit(127);
  }
  bool started = pid > 0;
  if (havePipe) {
    ::close(execFailed[1]);
    if (pid > 0) {
      int error = 0;
      ssize_t n = 0;
      // A successful exec closes the write end through O_CLOEXEC, so read returns 0, while bytes
      // mean exec failed; EINTR retries.
      while ((n = ::read(execFailed[0], &error, sizeof error)) < 0 && errno == EINTR) {
      }
      if (n > 0) started = false;
    }
    ::close(execFailed[0]);
  }
  if (pid > 0) {
    int status = 0;
    // The shell's exit status is discarded; only whether it started is returned.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  return {started, shell};
}

}  // namespace gw
