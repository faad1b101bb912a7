// One lock on a data directory for whoever changes its season: the program for as long as it
// runs, and the data tool's import and build. It is taken on the directory itself, not on a file
// in it, so deleting or replacing a file cannot lose it, and taking it creates nothing there.
// Each holder also marks which kind it is, so that one turned away can say who is in the way.
#pragma once

#include <optional>
#include <string>

namespace gw {

enum class DirectoryHolder {
  kProgram = 1,
  kImport = 2,
  kBuild = 3,
};

enum class DirectoryLockStatus {
  kClaimed,      // this holder has the directory now
  kFree,         // nobody holds it (the answer of a look that takes nothing)
  kHeld,         // another holder has it
  kUnavailable,  // the directory could not be opened or locked
};

struct DirectoryLockAnswer {
  DirectoryLockStatus status = DirectoryLockStatus::kUnavailable;
  // Who holds the directory when it is held and that can be told.
  std::optional<DirectoryHolder> holder;
  int error = 0;  // errno when unavailable
};

class DataDirectoryLock {
 public:
  DataDirectoryLock() = default;
  DataDirectoryLock(DataDirectoryLock&& other) noexcept;
  DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
  ~DataDirectoryLock();

  // Takes the lock of `directory` for `holder` without waiting; a lock this object already held
  // is given up first. Answers kClaimed, kHeld (with the holder when it can be told) or
  // kUnavailable.
  DirectoryLockAnswer Claim(const std::string& directory, DirectoryHolder holder);
  bool Claimed() const { return fd_ >= 0; }
  // Gives the directory up.
  void Release();

 private:
  int fd_ = -1;
};

// Whether anyone holds the lock of `directory`, and who, for a command that only reads: kFree,
// kHeld or kUnavailable. Keeps nothing and creates nothing.
DirectoryLockAnswer AskDirectoryLock(const std::string& directory);

}  // namespace gw
