#include "platform/terminal_shell.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "test_support.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

// The line "Name: HEX" of a copy of /proc/PID/status, as a number.
std::uint64_t StatusMask(const fs::path& file, const std::string& name) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(name + ":", 0) == 0)
      return std::stoull(line.substr(name.size() + 1), nullptr, 16);
  }
  ADD_FAILURE() << name << " not in " << file;
  return 0;
}

constexpr std::uint64_t Bit(int sig) {
  return std::uint64_t{1} << (sig - 1);
}

void (*Disposition(int sig))(int) {
  struct sigaction now {};
  ::sigaction(sig, nullptr, &now);
  return now.sa_handler;
}

// Standard input from /dev/null for the life of the object, so that a real shell run by a test
// finds nothing to read and ends at once.
class InputFromNull {
 public:
  InputFromNull() : saved_(::dup(0)) {
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    ::close(null);
  }
  ~InputFromNull() {
    ::dup2(saved_, 0);
    ::close(saved_);
  }
  InputFromNull(const InputFromNull&) = delete;
  InputFromNull& operator=(const InputFromNull&) = delete;

 private:
  int saved_;
};

// While the shell runs, Ctrl+C and Ctrl+\ are the shell's: the program ignores them, the shell
// has them as any new program does, with nothing blocked; afterwards the program has them back.
TEST(RunUserShellTest, TheShellOwnsCtrlCAndCtrlBackslashWhileItRuns) {
  TempDir dir;
  const fs::path shell = dir.Path() / "shell.sh";
  const fs::path seen = dir.Path() / "seen";
  // Each copy made by the shell itself: a command it started would see the shell's mask while it
  // forks.
  const auto copy = [](const std::string& pid, const fs::path& to) {
    return "while read -r line; do echo \"$line\"; done < /proc/" + pid + "/status > '" +
           to.string() + "'\n";
  };
  WriteString(shell, "#!/bin/sh\n" + copy("$PPID", seen.string() + ".program") +
                         copy("$$", seen.string() + ".shell"));
  fs::permissions(shell, fs::perms::owner_all);
  const ScopedEnv env("SHELL", shell.c_str());
  sigset_t blocked, previous;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR2);  // blocked in the program: not in the shell
  ::sigprocmask(SIG_BLOCK, &blocked, &previous);

  const auto intBefore = Disposition(SIGINT);
  const auto quitBefore = Disposition(SIGQUIT);

  const ShellRun run = RunUserShell();
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  EXPECT_TRUE(run.started);
  EXPECT_EQ(run.shell, shell.string());
  const std::uint64_t ctrlKeys = Bit(SIGINT) | Bit(SIGQUIT);
  EXPECT_EQ(StatusMask(seen.string() + ".program", "SigIgn") & ctrlKeys, ctrlKeys);
  EXPECT_EQ(StatusMask(seen.string() + ".shell", "SigIgn") & ctrlKeys, 0u);
  EXPECT_EQ(StatusMask(seen.string() + ".shell", "SigBlk"), 0u);
  EXPECT_EQ(Disposition(SIGINT), intBefore);
  EXPECT_EQ(Disposition(SIGQUIT), quitBefore);
}

// The shell is $SHELL, or /bin/sh without one; a shell that cannot be run at all is told apart
// from one that ran.
TEST(RunUserShellTest, WhichShellRuns) {
  struct Case {
    const char* what;
    const char* shellVariable;  // nullptr: unset
    const char* shell;
    bool started;
  } cases[] = {
      {"no SHELL", nullptr, "/bin/sh", true},
      {"an empty SHELL", "", "/bin/sh", true},
      {"a shell that fails", "/bin/false", "/bin/false", true},
      {"no such program", "/nonexistent/shell", "/nonexistent/shell", false},
      {"a directory", "/", "/", false},
  };
  const InputFromNull input;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScopedEnv env("SHELL", c.shellVariable);
    const ShellRun run = RunUserShell();
    EXPECT_EQ(run.shell, c.shell);
    EXPECT_EQ(run.started, c.started);
  }
}

}  // namespace
}  // namespace gw::test
