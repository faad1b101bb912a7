#include "storage/data_directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

namespace gw {

namespace {

constexpr std::array<DirectoryHolder, 3> kHolders = {
    DirectoryHolder::kProgram, DirectoryHolder::kImport, DirectoryHolder::kBuild};

// The directory itself is locked: a descriptor that only reads it, closed on exec so that a
// shell or a printer command started from the program does not keep the lock.
int OpenDirectory(const std::string& directory) {
  int fd;
  do {
    fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A holder's mark is a shared lock on the byte of its kind, taken on the descriptor that holds
// the directory, so it lives and ends with the lock itself. These locks belong to the open
// descriptor, not the process, so another descriptor in the same process sees them too.
struct flock MarkOf(DirectoryHolder holder, short type) {
  struct flock mark {};
  mark.l_type = type;
  mark.l_whence = SEEK_SET;
  mark.l_start = static_cast<off_t>(holder);
  mark.l_len = 1;
  return mark;
}

std::optional<DirectoryHolder> MarkedHolder(int fd) {
  for (DirectoryHolder holder : kHolders) {
    struct flock probe = MarkOf(holder, F_WRLCK);
    if (::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) return holder;
  }
  return std::nullopt;
}

DirectoryLockAnswer Held(int fd) {
  return {DirectoryLockStatus::kHeld, MarkedHolder(fd), 0};
}

DirectoryLockAnswer Unavailable(int error) {
  return {DirectoryLockStatus::kUnavailable, std::nullopt, error};
}

}  // namespace

DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataDirectoryLock::~DataDirectoryLock() {
  Release();
}

DirectoryLockAnswer DataDirectoryLock::Claim(const std::string& directory, DirectoryHolder holder) {
  Release();
  const int fd = OpenDirectory(directory);
  if (fd < 0) return Unavailable(errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    const DirectoryLockAnswer answer = error == EWOULDBLOCK ? Held(fd) : Unavailable(error);
    ::close(fd);
    return answer;
  }
  // Without its mark the lock still keeps everyone else out; they just cannot say who holds it.
  struct flock mark = MarkOf(holder, F_RDLCK);
  ::fcntl(fd, F_OFD_SETLK, &mark);
  fd_ = fd;
  return {DirectoryLockStatus::kClaimed, std::nullopt, 0};
}

void DataDirectoryLock::Release() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

DirectoryLockAnswer AskDirectoryLock(const std::string& directory) {
  const int fd = OpenDirectory(directory);
  if (fd < 0) return Unavailable(errno);
  DirectoryLockAnswer answer;
  if (MarkedHolder(fd)) {
    answer = Held(fd);
  } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    answer = {DirectoryLockStatus::kFree, std::nullopt, 0};  // closing gives it back at once
  } else {
    answer = errno == EWOULDBLOCK ? Held(fd) : Unavailable(errno);
  }
  ::close(fd);
  return answer;
}

}  // namespace gw
