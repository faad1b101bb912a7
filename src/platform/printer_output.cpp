#include "platform/printer_output.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace gw {

namespace {

constexpr const char* kDefaultPrinterFile = "PRINTER.TXT";

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool RunCommandWithInput(const std::string& command, const std::string& input) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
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
  ::close(fds[0]);

  // A command that stops reading must fail the write, not end the program: hold SIGPIPE back
  // while writing and take away the one the failed write raised.
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  const bool written = WriteAll(fds[1], input.data(), input.size());
  const bool broken = !written && errno == EPIPE;
  ::close(fds[1]);
  if (broken) {
    const timespec zero{0, 0};
    while (::sigtimedwait(&pipeSignal, nullptr, &zero) < 0 && errno == EINTR) {
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

PrinterOutput::PrinterOutput(std::string target) {
  if (!target.empty() && target.front() == '|') {
    toCommand_ = true;
    command_ = target.substr(1);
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
    if (!report_.empty() && !lastSendFailed_) RunCommandWithInput(command_, report_);
    report_.clear();
    lastSendFailed_ = false;
  }
  CloseFile();
}

bool PrinterOutput::PutCharToFile(std::uint8_t ch) {
  if (fd_ < 0) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
  }
  const char c = static_cast<char>(ch);
  ssize_t n;
  do {
    n = ::write(fd_, &c, 1);
  } while (n < 0 && errno == EINTR);
  if (n != 1) {
    CloseFile();  // the next try opens it again
    return false;
  }
  if (ch == kFormFeed) CloseFile();  // the report is complete
  return true;
}

bool PrinterOutput::PutCharToCommand(std::uint8_t ch) {
  if (ch != kFormFeed) {
    // After a report the command refused, anything but its form feed again starts a new one:
    // the user abandoned the old report.
    if (lastSendFailed_) report_.clear();
    lastSendFailed_ = false;
    report_.push_back(static_cast<char>(ch));
    return true;
  }
  if (!RunCommandWithInput(command_, report_ + static_cast<char>(kFormFeed))) {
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
