#include "platform/terminal_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

namespace gw {
namespace {

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1;
}

void (*Disposition(int sig))(int) {
  struct sigaction now {};
  ::sigaction(sig, nullptr, &now);
  return now.sa_handler;
}

// The handlers only note what came and wake the console's idle wait; the console takes each note
// once, and a new installation starts with none.
TEST(TerminalSignalsTest, HandlersNoteTheSignalAndWakeTheConsole) {
  TerminalSignals signals;
  signals.Install();
  ASSERT_GE(signals.WakeFd(), 0);
  EXPECT_FALSE(Readable(signals.WakeFd()));
  EXPECT_EQ(EndSignalReceived(), 0);

  ::raise(SIGWINCH);
  EXPECT_TRUE(Readable(signals.WakeFd()));
  signals.DrainWake();
  EXPECT_FALSE(Readable(signals.WakeFd()));
  EXPECT_TRUE(TakeResizeSignal());
  EXPECT_FALSE(TakeResizeSignal());

  ::raise(SIGCONT);
  EXPECT_TRUE(TakeContinueSignal());
  EXPECT_FALSE(TakeContinueSignal());

  ::raise(SIGHUP);  // the process goes on: the console ends the program at its next look
  EXPECT_EQ(EndSignalReceived(), SIGHUP);
  EXPECT_TRUE(Readable(signals.WakeFd()));

  signals.Remove();
  EXPECT_EQ(signals.WakeFd(), -1);
  signals.Install();
  EXPECT_EQ(EndSignalReceived(), 0);
}

// What the process was started with decides: an ignored SIGTSTP leaves the suspend key a key, an
// ignored SIGUSR1 stays ignored rather than ending the program; a crash is always caught. Remove
// gives every signal back what it had.
TEST(TerminalSignalsTest, SignalsStartedIgnoredStayIgnoredAndAreGivenBack) {
  struct Case {
    const char* what;
    int sig;
    bool ignoredAtStart;
    bool taken;
  } cases[] = {
      {"the suspend key, job control on", SIGTSTP, false, true},
      {"the suspend key, no job control", SIGTSTP, true, false},
      {"SIGUSR1 ending the process", SIGUSR1, false, true},
      {"SIGUSR1 ignored", SIGUSR1, true, false},
      {"a crash", SIGSEGV, false, true},
      {"the end of the program", SIGTERM, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::signal(c.sig, c.ignoredAtStart ? SIG_IGN : SIG_DFL);
    const auto before = Disposition(c.sig);
    {
      TerminalSignals signals;
      signals.Install();
      const auto during = Disposition(c.sig);
      EXPECT_EQ(during != before, c.taken);
      if (c.sig == SIGTSTP) {
        EXPECT_EQ(signals.StopHandled(), c.taken);
      }
    }  // removed as it goes
    EXPECT_EQ(Disposition(c.sig), before);
    ::signal(c.sig, SIG_DFL);
  }
}

}  // namespace
}  // namespace gw
