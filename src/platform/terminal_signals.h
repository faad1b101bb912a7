// The process's signals while the terminal console holds the terminal. The handlers are
// async-signal-safe: SIGTERM, SIGHUP, SIGINT, SIGWINCH and SIGCONT only note what came and wake
// the console's idle wait; a signal that ends the process puts the terminal back with one write
// and the saved modes, then lets the signal end it; the suspend key (SIGTSTP) gives the terminal
// back before the process stops.
#pragma once

#include <signal.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace gw {

// --- what the handlers noted. Each is read by the console at its next look.
// The signal that asked the program to end (SIGTERM, SIGHUP, SIGINT); 0 while none has.
int EndSignalReceived();
// True once after the terminal was resized, and once after the process was continued.
bool TakeResizeSignal();
bool TakeContinueSignal();

// --- what the handlers put back. `fd` is the terminal: its modes as they are now are saved for
// a handler to restore.
void SaveTerminalModes(int fd);
// The one write that gives the terminal back from a handler (mouse off, the alternate screen
// left...), to `fd`. Armed: written when the process dies or stops; unarmed while the console
// does not hold the terminal (the command shell runs) or does not own the process.
void SetTerminalRestore(int fd, const std::string& bytes, bool armed);
void DisarmTerminalRestore();

// Holds back the stop signal while curses writes, so the terminal is never given back in the
// middle of an escape sequence.
class StopSignalHold {
 public:
  StopSignalHold();
  ~StopSignalHold();
  StopSignalHold(const StopSignalHold&) = delete;
  StopSignalHold& operator=(const StopSignalHold&) = delete;

 private:
  sigset_t previous_{};
};

// The handlers, installed for the real program (a console inside a test or benchmark leaves the
// process's signals alone), and the pipe through which they wake the console's idle wait.
class TerminalSignals {
 public:
  TerminalSignals() = default;
  ~TerminalSignals() { Remove(); }
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Takes the signals, forgetting any noted before. A signal the process was started with
  // ignored (other than the crashes) stays ignored; so does SIGTSTP, whose suspend key then stays
  // a key.
  void Install();
  // Gives every signal back its earlier disposition and closes the pipe.
  void Remove();
  // SIGTSTP is handled here (it was not ignored when the program started).
  bool StopHandled() const { return stopHandled_; }
  // Readable once a handler has run; -1 when not installed.
  int WakeFd() const { return wakeRead_; }
  // Empties the pipe after a wake.
  void DrainWake();

 private:
  // The signals that ask the program to end.
  static constexpr std::array<int, 3> kEndSignals = {SIGTERM, SIGHUP, SIGINT};

  bool installed_ = false;
  bool stopHandled_ = false;
  int wakeRead_ = -1, wakeWrite_ = -1;
  std::array<struct sigaction, kEndSignals.size()> oldEnd_{};
  std::vector<std::pair<int, struct sigaction>> oldFatal_;
  struct sigaction oldWinch_ {};
  struct sigaction oldStop_ {};
  struct sigaction oldContinue_ {};
};

}  // namespace gw
