// What several benchmarks share: the demo season built into a directory of their own, and a
// terminal console on a pseudo-terminal whose every byte is counted.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "../tests/support/pseudo_terminal.h"
#include "platform/terminal_console.h"
#include "tui/screen.h"

namespace gw {

// The demo season, built by the data tool, made the current directory.
class DemoSeasonDirectory {
 public:
  DemoSeasonDirectory() {
    char pattern[] = "/tmp/gridwise-bench-demo-XXXXXX";
    path_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
    const std::string build = std::string(GRIDWISE_BINARY_DIR) + "/gridwise-data build '" +
                              GRIDWISE_SOURCE_DIR + "/data/demo' '" + path_.string() +
                              "' > /dev/null";
    built_ = std::system(build.c_str()) == 0;
    std::filesystem::current_path(path_);
  }
  ~DemoSeasonDirectory() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  bool Built() const { return built_; }

 private:
  std::filesystem::path path_, previous_;
  bool built_ = false;
};

// A console on a pseudo-terminal, with a thread counting what reaches the terminal.
class MeasuredTerminal {
 public:
  MeasuredTerminal() : pty_(80, 25) {
    TerminalOptions o;
    o.inputFd = o.outputFd = pty_.TerminalFd();
    o.term = "xterm-256color";
    o.ownsProcess = false;
    reader_ = std::thread([this] { Read(); });
    console_ = std::make_unique<TerminalConsole>(o);
    BindConsole(*console_);
  }
  ~MeasuredTerminal() {
    console_.reset();
    stop_ = true;
    reader_.join();
  }

  TerminalConsole& Console() { return *console_; }
  bool Ready() const { return console_->Ready(); }

  // Bytes received so far, once the terminal has been quiet for a moment.
  std::uint64_t SettledBytes() {
    std::uint64_t last = bytes_.load();
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const std::uint64_t now = bytes_.load();
      if (now == last) return now;
      last = now;
    }
  }

 private:
  void Read() {
    char buf[16384];
    while (!stop_) {
      pollfd p{pty_.MasterFd(), POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      const ssize_t n = ::read(pty_.MasterFd(), buf, sizeof buf);
      if (n > 0) bytes_ += static_cast<std::uint64_t>(n);
    }
  }

  test::PseudoTerminal pty_;
  std::atomic<bool> stop_{false};
  std::atomic<std::uint64_t> bytes_{0};
  std::thread reader_;
  std::unique_ptr<TerminalConsole> console_;
};

}  // namespace gw
