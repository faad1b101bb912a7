#include "platform/printer_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <utility>

namespace gw {

namespace {

constexpr const char* kDefaultPrinterFile = "PRINTER.TXT";
constexpr const char* kBlanks = " \t\n\r\v\f";

// Writes all of `data` to the command's pipe (set not to block), waiting while the command is
// behind in reading; false when the pipe broke, or when the program is to end before the command
// took it all.
bool WriteToCommand(int fd, const std::string& data, const std::function<bool()>& ending) {
  const char* at = data.data();
  std::size_t size = data.size();
  while (size > 0) {
    const ssize_t n = ::write(fd, at, size);
    if (n > 0) {
      at += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      if (ending()) return false;
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, -1);  // a signal breaks the wait off, and the loop looks again
    } else if (!(n < 0 && errno == EINTR)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool RunCommandWithInput(const std::string& command, const std::string& input,
                         const std::function<bool()>& endRequested) {
  const auto ending = [&] { return endRequested && endRequested(); };
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    // Its own process group: the terminal's hang-up and suspend key are the program's, and a
    // report handed over is printed even when the terminal goes.
    ::setpgid(0, 0);
    // The command must not write over the screen: its output is thrown away.
    ::dup2(fds[0], 0);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::setpgid(pid, 0);  // as the child does, whichever comes first
  ::close(fds[0]);

  // A command that stops reading must fail the write, not end the program: hold SIGPIPE back
  // while writing and take away the one the failed write raised.
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
  const bool written = WriteToCommand(fds[1], input, ending);
  const bool broken = !written && errno == EPIPE;
  ::close(fds[1]);
  if (broken) {
    const timespec zero{0, 0};
    while (::sigtimedwait(&pipeSignal, nullptr, &zero) < 0 && errno == EINTR) {
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  // A report cut short because the program is to end is not printed at all: its command stops.
  if (!written && !broken && ending()) ::kill(-pid, SIGTERM);

  int status = 0;
  for (;;) {
    if (ending()) {
      // Not waited for: a command given the whole report goes on with it alone.
      if (::waitpid(pid, &status, WNOHANG) != pid) return written;
      break;
    }
    if (::waitpid(pid, &status, 0) == pid) break;
    if (errno != EINTR) return false;
  }
  return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

PrinterOutput::PrinterOutput(std::string target, std::function<bool()> endRequested)
    : endRequested_(std::move(endRequested)) {
  if (!target.empty() && target.front() == '|') {
    toCommand_ = true;
    if (target.find_first_not_of(kBlanks, 1) != std::string::npos) command_ = target.substr(1);
  } else {
    path_ = target.empty() ? kDefaultPrinterFile : target;
  }
}

PrinterOutput::~PrinterOutput() {
  Flush();
}

bool PrinterOutput::PutChar(std::uint8_t ch) {
  return toCommand_ ? PutCharToCommand(ch) : PutCharToFile(ch);
}

void PrinterOutput::Flush() {
  if (toCommand_) {
    // A report whose command failed was given up by the user; it is not sent again.
    if (!report_.empty() && !lastSendFailed_) {
      RunCommandWithInput(command_, report_, endRequested_);
    }
    report_.clear();
    lastSendFailed_ = false;
  }
  CloseFile();
}

bool PrinterOutput::PutCharToFile(std::uint8_t ch) {
  if (fd_ < 0) {
    // A device or a pipe may hold the opening up: not begun once the program is to end.
    if (EndRequested()) return false;
    do {
      fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    } while (fd_ < 0 && errno == EINTR && !EndRequested());
    if (fd_ < 0) return false;
  }
  const char c = static_cast<char>(ch);
  ssize_t n;
  do {
    n = ::write(fd_, &c, 1);
  } while (n < 0 && errno == EINTR && !EndRequested());
  if (n != 1) {
    CloseFile();  // the next try opens it again
    return false;
  }
  if (ch == kFormFeed) CloseFile();  // the report is complete
  return true;
}

bool PrinterOutput::PutCharToCommand(std::uint8_t ch) {
  // The shell would run an empty command and call it a success: the report would pass for
  // printed. Without a command nothing is accepted.
  if (command_.empty()) return false;
  if (ch != kFormFeed) {
    // After a report the command refused, anything but its form feed again starts a new one:
    // the user abandoned the old report.
    if (lastSendFailed_) report_.clear();
    lastSendFailed_ = false;
    report_.push_back(static_cast<char>(ch));
    return true;
  }
  // Once the program is to end, a report refused is not tried again.
  if (lastSendFailed_ && EndRequested()) return false;
  if (!RunCommandWithInput(command_, report_ + static_cast<char>(kFormFeed), endRequested_)) {
    lastSendFailed_ = true;
    return false;
  }
  report_.clear();
  lastSendFailed_ = false;
  return true;
}

void PrinterOutput::CloseFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace gw
