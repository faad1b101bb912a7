/*
 * Tests DataDirectoryLock and AskDirectoryLock, which let one holder at a time have a data
 * directory. A claim answers kClaimed; kHeld, with the holder's kind when it can be told; or
 * kUnavailable with an errno. Release frees the directory for the next claim. The tests run with
 * the TempDir as the current directory, so claims on "." and questions about dir.Path() concern
 * the same directory. The cases show that the lock belongs to the directory itself, not to any
 * file in it or to its name.
 */
#include "storage/data_directory_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "test_support.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

// Collects the names in a directory, so a test can see that claiming or asking left no file
// behind.
std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

class DataDirectoryLockTest : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(DataDirectoryLockTest, OneHolderAtATimeAndTheOthersAreToldWhichKindItIs) {
  struct Case {
    const char* what;
    DirectoryHolder first, second;
  } cases[] = {
      {"the program, then an import", DirectoryHolder::kProgram, DirectoryHolder::kImport},
      {"the program, then a second program", DirectoryHolder::kProgram, DirectoryHolder::kProgram},
      {"an import, then the program", DirectoryHolder::kImport, DirectoryHolder::kProgram},
      {"an import, then a build", DirectoryHolder::kImport, DirectoryHolder::kBuild},
      {"a build, then an import", DirectoryHolder::kBuild, DirectoryHolder::kImport},
      {"a build, then the program", DirectoryHolder::kBuild, DirectoryHolder::kProgram},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataDirectoryLock first;
    // Each case starts with fresh lock objects, so a claim from the case before would show here as
    // kHeld; the locks of the previous case must have let go when they went out of scope.
    ASSERT_EQ(first.Claim(".", c.first).status, DirectoryLockStatus::kClaimed);
    EXPECT_TRUE(first.Claimed());

    DataDirectoryLock second;
    // A second lock object in the same process is refused just as another program would be.
    const DirectoryLockAnswer refused = second.Claim(".", c.second);
    EXPECT_EQ(refused.status, DirectoryLockStatus::kHeld);
    EXPECT_EQ(refused.holder, c.first);
    EXPECT_FALSE(second.Claimed());
    const DirectoryLockAnswer asked = AskDirectoryLock(dir.Path().string());
    EXPECT_EQ(asked.status, DirectoryLockStatus::kHeld);
    EXPECT_EQ(asked.holder, c.first);

    first.Release();
    // After Release the directory reads as kFree, and the lock object that was refused can now
    // claim it with the same kind.
    EXPECT_EQ(AskDirectoryLock(".").status, DirectoryLockStatus::kFree);
    EXPECT_EQ(second.Claim(".", c.second).status, DirectoryLockStatus::kClaimed);
  }
}

// The lock is on the directory: nothing a user or another program does to the files in it frees
// the directory while its holder works, and taking or asking for it leaves no file behind.
TEST_F(DataDirectoryLockTest, NeitherADeletedNorAReplacedSettingsFileFreesTheDirectory) {
  // The settings file is there before the claim, so that deleting it and then renaming another
  // file over it can be checked against the held directory.
  WriteBytes("CONFIG.DAT", {3, 0, 100, 0, 0, 0, 11, 0, 0, 0});
  const auto before = Entries(".");
  DataDirectoryLock program;
  ASSERT_EQ(program.Claim(".", DirectoryHolder::kProgram).status, DirectoryLockStatus::kClaimed);
  EXPECT_EQ(AskDirectoryLock(".").status, DirectoryLockStatus::kHeld);
  EXPECT_EQ(Entries("."), before);

  fs::remove("CONFIG.DAT");
  DataDirectoryLock import;
  // Refused both after the delete and after the rename, naming the program as holder, because the
  // lock is held on the directory and not on the settings file.
  EXPECT_EQ(import.Claim(".", DirectoryHolder::kImport).holder, DirectoryHolder::kProgram);
  WriteBytes("CONFIG.NEW", {});
  fs::rename("CONFIG.NEW", "CONFIG.DAT");
  EXPECT_EQ(import.Claim(".", DirectoryHolder::kImport).holder, DirectoryHolder::kProgram);
  EXPECT_FALSE(import.Claimed());

  // A directory moved away keeps its holder too: the lock goes with the directory, not its name.
  fs::create_directory("season");
  DataDirectoryLock build;
  ASSERT_EQ(build.Claim("season", DirectoryHolder::kBuild).status, DirectoryLockStatus::kClaimed);
  // After the rename, asking by the new name still finds the build as holder, and the moved
  // directory is empty: the claim created no file in it.
  fs::rename("season", "moved");
  EXPECT_EQ(AskDirectoryLock("moved").holder, DirectoryHolder::kBuild);
  EXPECT_EQ(Entries("moved"), std::set<std::string>{});
}

TEST_F(DataDirectoryLockTest, AHolderThatCannotBeToldAndADirectoryThatCannotBeLocked) {
  // Some other program holding the directory without saying what it is.
  const int other = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  DataDirectoryLock lock;
  const DirectoryLockAnswer refused = lock.Claim(".", DirectoryHolder::kImport);
  EXPECT_EQ(refused.status, DirectoryLockStatus::kHeld);
  EXPECT_EQ(refused.holder, std::nullopt);
  EXPECT_EQ(AskDirectoryLock(".").status, DirectoryLockStatus::kHeld);
  ::close(other);
  EXPECT_EQ(lock.Claim(".", DirectoryHolder::kImport).status, DirectoryLockStatus::kClaimed);

  WriteBytes("SCHED94C.DAT", {});
  struct Case {
    const char* what;
    std::string path;
    int error;
  } cases[] = {
      {"no such directory", "missing", ENOENT},
      {"a file", "SCHED94C.DAT", ENOTDIR},
  };
  // A missing path gives ENOENT and a plain file gives ENOTDIR, both as kUnavailable; neither the
  // claim nor the question creates the missing directory.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataDirectoryLock none;
    const DirectoryLockAnswer claimed = none.Claim(c.path, DirectoryHolder::kBuild);
    EXPECT_EQ(claimed.status, DirectoryLockStatus::kUnavailable);
    EXPECT_EQ(claimed.error, c.error);
    EXPECT_FALSE(none.Claimed());
    EXPECT_EQ(AskDirectoryLock(c.path).status, DirectoryLockStatus::kUnavailable);
  }
  EXPECT_FALSE(fs::exists("missing"));
}

}  // namespace
}  // namespace gw::test
