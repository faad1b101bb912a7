/*
 * Helpers shared by the console tests. They provide a temporary directory that is the current
 * directory while it lives, file read and write shortcuts, and a patterned screen fill whose rows
 * can be told apart. They also give text snapshots of console areas, an environment variable
 * override that is undone on destruction, and two ways to run work in another process. TempDir and
 * ScopedEnv both save the prior state before changing it and put it back when destroyed.
 * ConsoleTest binds its ScriptedConsole in its constructor and clears the global key handler and
 * end routine in its destructor, so one test's hooks do not reach the next.
 */
#include "test_support.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "domain/settings.h"
#include "platform/cp437.h"
#include "tui/screen.h"

namespace gw::test {

TempDir::TempDir() {
  // Saved first so the destructor can step back out of the directory before deleting it.
  previous_ = std::filesystem::current_path();
  std::random_device rd;
  // The process id plus a random number keeps parallel test processes, and successive fixtures in
  // one process, from sharing a directory.
  path_ = std::filesystem::temp_directory_path() /
          ("gridwise-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overloads keep the destructor from throwing; leaving the directory comes before
  // removing it.
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void WriteString(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<std::uint8_t> ReadBytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ScreenColors SchemeColors() {
  ScreenColors c;
  ApplyColorScheme(c, kDefaultColorScheme);
  return c;
}

char FillChar(int row) {
  // Cycles through the alphabet: row 1 is 'a', row 26 is 'z', and row 27 is 'a' again.
  return static_cast<char>('a' + (row - 1) % 26);
}

int FillAttr(int row) {
  // Row 7 gives 0x10 and row 8 gives 0x11, so neighbouring rows differ in attribute as well as
  // character.
  return 0x10 + row % 7;
}

void FillScreen() {
  for (int r = 1; r <= kScreenRows; ++r) {
    PutTextAt(std::string(kScreenCols, FillChar(r)), r, 1, FillAttr(r));
  }
}

std::string FilledRow(int row, int count) {
  return std::string(static_cast<std::size_t>(count), FillChar(row));
}

std::string AreaText(const ScriptedConsole& console, int top, int left, int bottom, int right) {
  std::string text;
  for (int r = top; r <= bottom; ++r) {
    if (r > top) text += '\n';
    for (int c = left; c <= right; ++c) {
      // Each cell's byte is read as CP437 and written as UTF-8, so box-drawing cells compare with
      // UTF-8 literals.
      text += Cp437ToUtf8(static_cast<std::uint8_t>(console.Char(r, c)));
    }
  }
  return text;
}

std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  bool first = true;
  for (std::string_view line : lines) {
    if (!first) text += '\n';
    text += line;
    first = false;
  }
  return text;
}

std::string Repeated(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

std::string InUnprivilegedChild(const std::function<std::string()>& body) {
  constexpr uid_t kNobody = 65534;
  // Opens the current directory to every user, since the child drops to the unprivileged user and
  // must still work in it.
  std::filesystem::permissions(std::filesystem::current_path(), std::filesystem::perms::all);
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "<no pipe>";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    // Groups are dropped and the group id is set before the user id, because after setuid the
    // process can no longer change them; exit code 2 marks a failed drop. Without root the body
    // runs unchanged.
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(2);
    }
    // _exit keeps the forked copy of the test process from running the parent's atexit handlers
    // and destructors.
    const std::string answer = body();
    std::size_t sent = 0;
    while (sent < answer.size()) {
      const ssize_t n = ::write(pipeFds[1], answer.data() + sent, answer.size() - sent);
      if (n <= 0) ::_exit(3);
      sent += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  // The parent closed its write end just above; otherwise read would never see end of file once
  // the child exits.
  std::string answer;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n > 0) {
      answer.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(pipeFds[0]);
  int status = 0;
  // A failed fork also ends here: the parent reads an immediate end of file and reports the
  // failure with status 0.
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return "<the unprivileged child failed: status " + std::to_string(status) + ">";
  }
  return answer;
}

ConsoleTest::ConsoleTest() {
  BindConsole(console);
}

ConsoleTest::~ConsoleTest() {
  SetGlobalKeyHandler(nullptr);
  SetEndRoutine(nullptr);
}

std::vector<std::string> CommandRun::Lines() const {
  std::vector<std::string> lines;
  std::istringstream in(output);
  // getline drops the newlines; a final line without one still counts, and a trailing newline adds
  // no empty line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  // The old value is copied before setenv, which may overwrite the storage that getenv pointed to.
  if (const char* old = std::getenv(name)) old_ = old;
  if (value != nullptr) {
    ::setenv(name, value, 1);
  } else {
    ::unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (old_) {
    ::setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  // A failed popen leaves status -1 and the output empty.
  if (pipe == nullptr) return run;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  // A command ended by a signal gives -1, so it cannot look like a normal exit code.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace gw::test
