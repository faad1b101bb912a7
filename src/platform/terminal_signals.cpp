#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gw {

namespace {

// --- what the handlers share with the console. Only flags and plain bytes.
volatile sig_atomic_t g_endSignal = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_continued = 0;
int g_wakeWrite = -1;
int g_restoreFd = -1;
termios g_savedTermios{};
volatile sig_atomic_t g_haveTermios = 0;
char g_restoreBytes[512];
// Non-zero while the console holds the terminal (0 while the command shell runs).
volatile sig_atomic_t g_restoreLength = 0;

void Wake() {
  if (g_wakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_wakeWrite, &byte, 1);
  }
}

void OnEndSignal(int sig) {
  const int saved = errno;
  g_endSignal = sig;
  Wake();
  errno = saved;
}

void OnResizeSignal(int) {
  const int saved = errno;
  g_resized = 1;
  Wake();
  errno = saved;
}

// The terminal as it was before the program took it: one write and the saved modes.
void RestoreTerminalFromHandler() {
  if (g_restoreLength > 0 && g_restoreFd >= 0) {
    [[maybe_unused]] const ssize_t n =
        ::write(g_restoreFd, g_restoreBytes, static_cast<std::size_t>(g_restoreLength));
  }
  if (g_haveTermios && g_restoreFd >= 0) ::tcsetattr(g_restoreFd, TCSANOW, &g_savedTermios);
}

// A signal that ends the process: put the terminal back, then die as the signal would have made
// us die.
void OnFatalSignal(int sig) {
  RestoreTerminalFromHandler();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// Ctrl+Z or SIGTSTP: the terminal goes back to the shell before the process stops (the shell may
// print its prompt the moment it sees us stopped). The console takes the terminal again at its
// next look after SIGCONT.
void OnStopSignal(int sig) {
  const int saved = errno;
  if (g_restoreLength > 0) RestoreTerminalFromHandler();
  struct sigaction stop {};
  sigemptyset(&stop.sa_mask);
  stop.sa_handler = SIG_DFL;
  ::sigaction(sig, &stop, nullptr);
  sigset_t self;
  sigemptyset(&self);
  sigaddset(&self, sig);
  ::sigprocmask(SIG_UNBLOCK, &self, nullptr);
  ::raise(sig);  // stops here until SIGCONT
  stop.sa_handler = OnStopSignal;
  stop.sa_flags = SA_RESTART;
  ::sigaction(sig, &stop, nullptr);
  g_continued = 1;
  Wake();
  errno = saved;
}

// SIGCONT, also after a stop the program could not see (SIGSTOP): the screen is painted anew.
void OnContinueSignal(int) {
  const int saved = errno;
  g_continued = 1;
  Wake();
  errno = saved;
}

// Signals that end the process: the crashes are always caught; the others only when the program
// was not started with them ignored.
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::array<int, 14> kOtherFatalSignals = {
    SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF,
    SIGXCPU, SIGXFSZ, SIGSYS,  SIGTRAP, SIGIO,   SIGPWR,    SIGSTKFLT,
};

}  // namespace

int EndSignalReceived() {
  return g_endSignal;
}

bool TakeResizeSignal() {
  if (!g_resized) return false;
  g_resized = 0;
  return true;
}

bool TakeContinueSignal() {
  if (!g_continued) return false;
  g_continued = 0;
  return true;
}

void SaveTerminalModes(int fd) {
  if (::tcgetattr(fd, &g_savedTermios) == 0) g_haveTermios = 1;
}

void SetTerminalRestore(int fd, const std::string& bytes, bool armed) {
  g_restoreLength = 0;
  if (bytes.size() > sizeof g_restoreBytes) return;
  std::memcpy(g_restoreBytes, bytes.data(), bytes.size());
  g_restoreFd = fd;
  if (armed) g_restoreLength = static_cast<sig_atomic_t>(bytes.size());
}

void DisarmTerminalRestore() {
  g_restoreLength = 0;
}

StopSignalHold::StopSignalHold() {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::pthread_sigmask(SIG_BLOCK, &stop, &previous_);
}

StopSignalHold::~StopSignalHold() {
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void TerminalSignals::Install() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
    g_wakeWrite = wakeWrite_;
  }
  g_endSignal = 0;
  g_resized = 0;
  g_continued = 0;
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnEndSignal;
  for (std::size_t i = 0; i < kEndSignals.size(); ++i)
    ::sigaction(kEndSignals[i], &sa, &oldEnd_[i]);
  sa.sa_handler = OnResizeSignal;
  ::sigaction(SIGWINCH, &sa, &oldWinch_);
  // A stop and a continue may come at any moment: they must not break a write off.
  struct sigaction resumable = sa;
  resumable.sa_flags = SA_RESTART;
  resumable.sa_handler = OnContinueSignal;
  ::sigaction(SIGCONT, &resumable, &oldContinue_);

  // A program started with SIGTSTP ignored (no job control) cannot be stopped: the suspend
  // key stays a key.
  struct sigaction current {};
  ::sigaction(SIGTSTP, nullptr, &current);
  stopHandled_ = current.sa_handler == SIG_DFL;
  if (stopHandled_) {
    resumable.sa_handler = OnStopSignal;
    ::sigaction(SIGTSTP, &resumable, &oldStop_);
  }

  struct sigaction fatal {};
  sigemptyset(&fatal.sa_mask);
  fatal.sa_handler = OnFatalSignal;
  fatal.sa_flags = SA_RESETHAND | SA_NODEFER;
  oldFatal_.clear();
  const auto take = [&](int sig) {
    struct sigaction old {};
    if (::sigaction(sig, &fatal, &old) == 0) oldFatal_.emplace_back(sig, old);
  };
  for (int sig : kCrashSignals) take(sig);
  std::vector<int> others(kOtherFatalSignals.begin(), kOtherFatalSignals.end());
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) others.push_back(sig);
  for (int sig : others) {
    ::sigaction(sig, nullptr, &current);
    if (current.sa_handler == SIG_DFL) take(sig);
  }
  installed_ = true;
}

void TerminalSignals::Remove() {
  if (!installed_) return;
  for (std::size_t i = 0; i < kEndSignals.size(); ++i)
    ::sigaction(kEndSignals[i], &oldEnd_[i], nullptr);
  ::sigaction(SIGWINCH, &oldWinch_, nullptr);
  ::sigaction(SIGCONT, &oldContinue_, nullptr);
  if (stopHandled_) ::sigaction(SIGTSTP, &oldStop_, nullptr);
  for (const auto& [sig, old] : oldFatal_) ::sigaction(sig, &old, nullptr);
  oldFatal_.clear();
  installed_ = false;
  stopHandled_ = false;
  g_wakeWrite = -1;
  if (wakeRead_ >= 0) ::close(wakeRead_);
  if (wakeWrite_ >= 0) ::close(wakeWrite_);
  wakeRead_ = wakeWrite_ = -1;
}

void TerminalSignals::DrainWake() {
  if (wakeRead_ < 0) return;
  char buf[64];
  while (::read(wakeRead_, buf, sizeof buf) > 0) {
  }
}

}  // namespace gw
