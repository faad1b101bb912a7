#include "storage/replace_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "storage/storage_faults.h"
#include "storage/text_io.h"

namespace gw {

namespace fs = std::filesystem;

namespace {

std::string Shown(const fs::path& path) {
  return EscapeControls(path.string());
}

std::string Why(int error) {
  return std::generic_category().message(error);
}

// Writes the whole file and pushes it to the disk; 0, or the error that stopped it.
int WriteAndSync(const fs::path& path, const std::string& name, std::string_view contents) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = 0;
  std::string_view rest = contents;
  if (storage_faults::Active()) [[unlikely]] {
    if (const auto kept = storage_faults::FailingWrite(name, contents.size())) {
      // The bytes a full disk still took reach the file; the write fails all the same.
      rest = contents.substr(0, *kept);
      error = ENOSPC;
    }
  }
  while (!rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (error == 0) error = n < 0 ? errno : EIO;
      break;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  if (error == 0 && storage_faults::Active() &&
      storage_faults::Fails(StorageOperation::kSync, name)) [[unlikely]] {
    error = EIO;
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

int Rename(const fs::path& from, const fs::path& to, const std::string& name) {
  if (storage_faults::Active() && storage_faults::Fails(StorageOperation::kRename, name))
      [[unlikely]] {
    return EPERM;
  }
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The renames reach the disk with their directory; a file system that cannot sync a directory
// (EINVAL) keeps them as it keeps everything else.
int SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

struct Target {
  std::string name;
  fs::path path, temp, backup;
  bool existed = false;   // an old file stood there
  bool backedUp = false;  // the old file is linked under `backup` too, so it can be put back
  bool replaced = false;  // the new file stands there now
};

}  // namespace

ReplaceOutcome ReplaceFiles(const fs::path& dir, const std::vector<FileToWrite>& files) {
  ReplaceOutcome out;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    out.problems.push_back(Shown(dir) + ": cannot be created (" + ec.message() + ")");
    return out;
  }

  // Every target first: a directory in a file's place cannot be renamed over.
  std::vector<Target> targets;
  for (const FileToWrite& file : files) {
    Target t{file.name, dir / file.name, dir / ("." + file.name + ".new"),
             dir / ("." + file.name + ".old")};
    const fs::file_status status = fs::symlink_status(t.path, ec);
    if (status.type() == fs::file_type::not_found) {
      t.existed = false;
    } else if (ec) {
      out.problems.push_back(Shown(t.path) + ": cannot be looked at (" + ec.message() + ")");
    } else if (fs::is_directory(status)) {
      out.problems.push_back(Shown(t.path) + ": is a directory, so no file can take its place");
    } else {
      t.existed = true;
    }
    targets.push_back(std::move(t));
  }
  if (!out.problems.empty()) return out;

  // Every new file whole on the disk beside its target before any target changes.
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const int error = WriteAndSync(targets[i].temp, targets[i].name, files[i].contents);
    if (error != 0) {
      out.problems.push_back(Shown(targets[i].temp) + ": cannot be written (" + Why(error) + ")");
      for (std::size_t k = 0; k <= i; ++k) ::unlink(targets[k].temp.c_str());
      return out;
    }
  }

  // A second name for each old file, under which it can be put back.
  for (Target& t : targets) {
    if (!t.existed) continue;
    ::unlink(t.backup.c_str());  // left by a run that was cut short
    t.backedUp = ::link(t.path.c_str(), t.backup.c_str()) == 0;
  }

  for (std::size_t i = 0; i < targets.size(); ++i) {
    const int error = Rename(targets[i].temp, targets[i].path, targets[i].name);
    if (error == 0) {
      targets[i].replaced = true;
      continue;
    }
    out.problems.push_back(Shown(targets[i].path) + ": cannot be replaced (" + Why(error) + ")");
    for (std::size_t k = i; k < targets.size(); ++k) ::unlink(targets[k].temp.c_str());
    bool anyNew = false;
    for (std::size_t j = 0; j < i; ++j) {
      Target& t = targets[j];
      int back = 0;
      if (t.backedUp) {
        back = Rename(t.backup, t.path, t.name);
      } else if (!t.existed) {
        back = ::unlink(t.path.c_str()) == 0 ? 0 : errno;
      } else {
        back = ENOENT;  // no second name for the old file could be made
      }
      if (back == 0) {
        t.replaced = false;
        continue;
      }
      anyNew = true;
      std::string line = Shown(t.path) + ": holds the new file; ";
      if (!t.existed) {
        line += "it could not be taken away again (" + Why(back) + ")";
      } else if (t.backedUp) {
        line += "the old one could not be put back (" + Why(back) + ") and is kept as " +
                Shown(t.backup);
      } else {
        line += "the old one could not be kept";
      }
      out.problems.push_back(line);
    }
    for (const Target& t : targets) {
      if (t.backedUp && !t.replaced) ::unlink(t.backup.c_str());
    }
    if (anyNew) {
      out.state = ReplaceState::kMixed;
      out.problems.push_back(Shown(dir) +
                             ": the files not named above are the old ones, as before");
    }
    return out;
  }

  out.state = ReplaceState::kAllNew;
  if (const int error = SyncDirectory(dir); error != 0) {
    out.problems.push_back(Shown(dir) + ": the new files could not be pushed to the disk (" +
                           Why(error) + ")");
  }
  for (const Target& t : targets) {
    if (t.backedUp) ::unlink(t.backup.c_str());
  }
  return out;
}

}  // namespace gw
