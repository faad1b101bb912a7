// A pseudo-terminal for running the terminal console inside a test or benchmark process: the
// console opens the terminal side, the test reads every byte it writes (and counts them) and
// types input into it. Header-only, so the benchmarks can use it too.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace gw::test {

class PseudoTerminal {
 public:
  PseudoTerminal(int columns = 80, int rows = 25) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    const char* name = ::ptsname(master_);
    if (name == nullptr) return;
    terminal_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal_ < 0) return;
    Resize(columns, rows);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~PseudoTerminal() {
    if (terminal_ >= 0) ::close(terminal_);
    if (master_ >= 0) ::close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool Open() const { return terminal_ >= 0; }
  // The terminal side, for the console's input and output.
  int TerminalFd() const { return terminal_; }
  // The other side, where what the console writes arrives (non-blocking).
  int MasterFd() const { return master_; }

  void Resize(int columns, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(columns);
    ws.ws_row = static_cast<unsigned short>(rows);
    ::ioctl(terminal_, TIOCSWINSZ, &ws);
  }

  // Everything written to the terminal so far: reads until nothing more arrives for `quietMs`.
  std::string Drain(int quietMs = 15) {
    std::string out;
    char buf[8192];
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, quietMs) <= 0) break;
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }

  // The terminal's window closed: the terminal side hangs up.
  void Hangup() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

  // Input, as if typed at the terminal.
  void Type(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(master_, bytes.data(), bytes.size());
      if (n <= 0) return;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

 private:
  int master_ = -1;
  int terminal_ = -1;
};

}  // namespace gw::test
