/*
 * Resolves a bare data-file name to an entry of the current directory, trying the exact spelling
 * first and then scanning the directory for a regular file whose name matches in any case.
 */
#include "storage/data_files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace gw {

namespace {

bool IsRegularFile(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsBareName(std::string_view name) {
  // Refusing "/" as well as "." and ".." keeps every name to an entry of the current directory.
  return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

std::optional<std::string> FindDataFile(std::string_view name) {
  if (!IsBareName(name)) return std::nullopt;
  std::string wanted(name);
  if (IsRegularFile(wanted)) return wanted;
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* entry = ::readdir(dir)) {
    // The first case-blind match in readdir order wins when several entries differ only in case.
    if (::strcasecmp(entry->d_name, wanted.c_str()) == 0 && IsRegularFile(entry->d_name)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

std::string DataFileNameForWriting(std::string_view name) {
  if (auto existing = FindDataFile(name)) return *existing;
  return std::string(name);
}

}  // namespace gw
