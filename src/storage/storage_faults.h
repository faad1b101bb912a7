// Failures on demand for the data files, so that the tests can show what the user sees when a
// disk fills up, a file may not be written or a device gives up: while a plan is in force, every
// open for writing, write and sync of a RecordFile, and every write, sync and rename of the files
// ReplaceFiles puts down, asks it whether to fail. With no plan in force
// (the program) the question is one test of a null pointer beside the system call.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gw {

enum class StorageOperation {
  kOpenForWriting,  // the file then opens only for reading, as one without write permission
  kWrite,
  kSync,
  kRename,  // a file renamed over its target, or put back
};

struct StorageFaultPlan {
  StorageOperation operation = StorageOperation::kWrite;
  std::string file;           // the data file's bare name, any case; empty: every file
  int firstFailure = 1;       // the matching operation (from 1) that fails first
  int failures = -1;          // how many fail from there on; -1: every later one too
  std::size_t bytesKept = 0;  // a failing write still puts this many of its first bytes down

  // What the plan has done so far.
  int matched = 0;  // operations that matched the file and kind
  int failed = 0;   // of those, the ones made to fail
};

// Puts `plan` in force for the life of the object (one plan at a time); the plan is updated as it
// runs, so the test can see it was reached.
class ScopedStorageFault {
 public:
  explicit ScopedStorageFault(StorageFaultPlan& plan);
  ~ScopedStorageFault();
  ScopedStorageFault(const ScopedStorageFault&) = delete;
  ScopedStorageFault& operator=(const ScopedStorageFault&) = delete;
};

namespace storage_faults {

// True when a plan is in force; everything below is asked only then.
bool Active();
// Whether this open for writing, or sync, of `file` fails.
bool Fails(StorageOperation operation, std::string_view file);
// For a write of `size` bytes to `file`: nullopt when it goes through, else the number of bytes
// that still reach the file before the write fails.
std::optional<std::size_t> FailingWrite(std::string_view file, std::size_t size);

}  // namespace storage_faults

}  // namespace gw
