// A set of files replaced together, as the data tool writes a season's data files or its
// sources: each new file is written beside its target under a temporary name and pushed to the
// disk, every target is checked, and only then are they renamed over the old ones. A rename that
// fails puts back the files already replaced, so the directory holds all the new files or all the
// old ones; when even that fails, the problems say file by file what the directory holds.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

struct FileToWrite {
  std::string name;           // a bare name inside the directory
  std::string_view contents;  // the whole file
};

enum class ReplaceState {
  kAllNew,  // every file is the new one
  kAllOld,  // nothing changed: every target is as it was
  kMixed,   // some targets are new, some old; the problems say which
};

struct ReplaceOutcome {
  ReplaceState state = ReplaceState::kAllOld;
  // One line per problem, paths shown with their control characters escaped. With kAllNew, a
  // problem means the disk did not confirm the new files.
  std::vector<std::string> problems;
  bool Ok() const { return state == ReplaceState::kAllNew && problems.empty(); }
};

// Writes `files` into `dir` (created when missing), all or none.
ReplaceOutcome ReplaceFiles(const std::filesystem::path& dir,
                            const std::vector<FileToWrite>& files);

}  // namespace gw
