// Files replaced together: whatever fails on the way, the directory ends with all the new files
// or all the old ones, and when not even that can be had, the problems say which file is which.
#include "storage/replace_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "storage/storage_faults.h"
#include "test_support.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

using Listing = std::map<std::string, std::string>;  // name: contents, or "<directory>"

// Maps each entry directly inside dir to its contents and marks subdirectories "<directory>"
// without reading into them. A std::map compares equal whatever order the directory yields its
// entries in. Because every entry is listed, a leftover temporary or backup file makes the listing
// differ from the expected one.
Listing ListOf(const fs::path& dir) {
  Listing listing;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory()) {
      listing[name] = "<directory>";
    } else {
      const auto bytes = ReadBytesOf(entry.path());
      listing[name] = std::string(bytes.begin(), bytes.end());
    }
  }
  return listing;
}

// Three old files, and a fourth name that is new to the directory.
const Listing kOld = {{"ONE.DAT", "old one"}, {"TWO.DAT", "old two"}, {"FOUR.DAT", "old four"}};
// The order matters to the cases below: THREE.DAT is the third file written, and FOUR.DAT is the
// last one put in place.
const std::vector<FileToWrite> kNew = {{"ONE.DAT", "new one"},
                                       {"TWO.DAT", "new two"},
                                       {"THREE.DAT", "new three"},
                                       {"FOUR.DAT", "new four"}};
// This is the exact listing after success, so no hidden ".new" or ".old" file may remain beside
// the four.
const Listing kAllNew = {{"ONE.DAT", "new one"},
                         {"TWO.DAT", "new two"},
                         {"THREE.DAT", "new three"},
                         {"FOUR.DAT", "new four"}};

// A plan of std::nullopt runs ReplaceFiles with no fault. The field after is compared with the
// whole directory listing, and problems with the outcome's messages in order.
struct Case {
  const char* name;
  std::optional<StorageFaultPlan> plan;
  ReplaceState state;
  Listing after;
  std::vector<std::string> problems;
};

// Builds a fault for one kind of storage operation on the named file, starting at its
// firstFailure-th matching call. failures goes into the plan as given, and bytesKept is always 3.
StorageFaultPlan Plan(StorageOperation operation, const char* file, int firstFailure = 1,
                      int failures = -1) {
  StorageFaultPlan plan;
  plan.operation = operation;
  plan.file = file;
  plan.firstFailure = firstFailure;
  plan.failures = failures;
  plan.bytesKept = 3;
  return plan;
}

TEST(ReplaceFilesTest, TheDirectoryEndsAllNewOrAllOldOrSaysWhichFileIsWhich) {
  // This is what the refused putting back leaves: ONE.DAT and TWO.DAT hold new contents, with
  // their old ones under hidden ".old" names, FOUR.DAT is still old, and THREE.DAT is absent.
  Listing mixed = {{"ONE.DAT", "new one"},
                   {"TWO.DAT", "new two"},
                   {"FOUR.DAT", "old four"},
                   {".ONE.DAT.old", "old one"},
                   {".TWO.DAT.old", "old two"}};
  // Problems are matched as whole strings, the system error text included, so any change in
  // wording or order fails a case.
  const Case cases[] = {
      {"nothing fails", std::nullopt, ReplaceState::kAllNew, kAllNew, {}},
      {"the disk fills up on the third file",
       Plan(StorageOperation::kWrite, "THREE.DAT"),
       ReplaceState::kAllOld,
       kOld,
       {"season/.THREE.DAT.new: cannot be written (No space left on device)"}},
      {"the disk refuses to sync the second file",
       Plan(StorageOperation::kSync, "TWO.DAT"),
       ReplaceState::kAllOld,
       kOld,
       {"season/.TWO.DAT.new: cannot be written (Input/output error)"}},
      {"the last rename is refused: the first three are put back",
       Plan(StorageOperation::kRename, "FOUR.DAT"),
       ReplaceState::kAllOld,
       kOld,
       {"season/FOUR.DAT: cannot be replaced (Operation not permitted)"}},
      {"putting back is refused too",
       Plan(StorageOperation::kRename, "", 4),
       ReplaceState::kMixed,
       mixed,
       {"season/FOUR.DAT: cannot be replaced (Operation not permitted)",
        "season/ONE.DAT: holds the new file; the old one could not be put back (Operation not "
        "permitted) and is kept as season/.ONE.DAT.old",
        "season/TWO.DAT: holds the new file; the old one could not be put back (Operation not "
        "permitted) and is kept as season/.TWO.DAT.old",
        "season: the files not named above are the old ones, as before"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own TempDir and writes the three old files afresh under the relative path
    // season, so one case's leftovers never reach the next.
    TempDir dir;
    fs::create_directory("season");
    for (const auto& [name, contents] : kOld) WriteString(fs::path("season") / name, contents);
    std::optional<StorageFaultPlan> plan = c.plan;
    // The fault is held in an optional, so it is installed only for cases with a plan and can be
    // ended at a chosen point.
    std::optional<ScopedStorageFault> fault;
    if (plan) fault.emplace(*plan);
    const ReplaceOutcome outcome = ReplaceFiles("season", kNew);
    // Ending the fault here keeps the checks below out of its reach, so only ReplaceFiles runs
    // under it.
    fault.reset();
    EXPECT_EQ(outcome.state, c.state);
    EXPECT_EQ(outcome.problems, c.problems);
    // Ok() must be true exactly when the state is kAllNew and no problem was reported.
    EXPECT_EQ(outcome.Ok(), c.state == ReplaceState::kAllNew && c.problems.empty());
    EXPECT_EQ(ListOf("season"), c.after);
  }
}

TEST(ReplaceFilesTest, ADirectoryInAFilesPlaceStopsEverythingBeforeAnyWrite) {
  TempDir dir;
  fs::create_directory("season");
  for (const auto& [name, contents] : kOld) WriteString(fs::path("season") / name, contents);
  // A directory already named THREE.DAT is met before any file is written, so the outcome stays
  // kAllOld with a single problem.
  fs::create_directory("season/THREE.DAT");
  const ReplaceOutcome outcome = ReplaceFiles("season", kNew);
  EXPECT_EQ(outcome.state, ReplaceState::kAllOld);
  EXPECT_EQ(outcome.problems, std::vector<std::string>{"season/THREE.DAT: is a directory, so no "
                                                       "file can take its place"});
  // The expected listing is the old files plus the untouched directory, so no temporary file may
  // be left behind.
  Listing after = kOld;
  after["THREE.DAT"] = "<directory>";
  EXPECT_EQ(ListOf("season"), after);
}

}  // namespace
}  // namespace gw::test
