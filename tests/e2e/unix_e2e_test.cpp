// The programs as other Unix programs meet them: --help and --version from a script, with no
// terminal and no data, and the Debian package with what it installs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "test_support.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

const fs::path kBinaryDir = GRIDWISE_BINARY_DIR;

struct Outcome {
  int status = -1;
  std::string out, err;
  std::string FirstLine() const { return out.substr(0, out.find('\n')); }
};

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a shell command in `dir` with no terminal: standard input from /dev/null, the outputs
// into files beside the directory.
Outcome RunIn(const fs::path& dir, const std::string& command) {
  const fs::path out = dir.parent_path() / (dir.filename().string() + ".out");
  const fs::path err = dir.parent_path() / (dir.filename().string() + ".err");
  const std::string line = "cd '" + dir.string() + "' && ( " + command + " ) </dev/null >'" +
                           out.string() + "' 2>'" + err.string() + "'";
  Outcome run;
  const int status = std::system(line.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadText(out);
  run.err = ReadText(err);
  fs::remove(out);
  fs::remove(err);
  return run;
}

bool Empty(const fs::path& dir) {
  return fs::is_empty(dir);
}

class UnixCitizenTest : public ::testing::Test {
 protected:
  TempDir dir;  // empty: no season here
};

TEST_F(UnixCitizenTest, HelpAndVersionNeedNoTerminalAndNoData) {
  const std::string gridwise = (kBinaryDir / "gridwise").string();
  const std::string data = (kBinaryDir / "gridwise-data").string();
  struct Case {
    const char* name;
    std::string command;
    std::string firstLine;
  } cases[] = {
      {"help", gridwise + " --help", "Usage: gridwise [/B] [/M]"},
      {"help after a DOS switch", gridwise + " /B --help", "Usage: gridwise [/B] [/M]"},
      {"version", gridwise + " --version", std::string("gridwise ") + GRIDWISE_VERSION},
      {"data tool version", data + " --version", std::string("gridwise-data ") + GRIDWISE_VERSION},
  };
  for (const auto& c : cases) {
    // A terminal type curses cannot draw on: the program would refuse it, were it touched.
    const Outcome run = RunIn(dir.Path(), "TERM=dumb " + c.command);
    EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
    EXPECT_EQ(run.FirstLine(), c.firstLine) << c.name;
    EXPECT_EQ(run.err, "") << c.name;
    EXPECT_TRUE(Empty(dir.Path())) << c.name << ": wrote into the directory";
  }
}

TEST_F(UnixCitizenTest, UnknownOptionIsOneLineAndStatusTwo) {
  const Outcome run = RunIn(dir.Path(), (kBinaryDir / "gridwise").string() + " /M --colour");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "gridwise: unknown option '--colour' (see 'gridwise --help')\n");
  EXPECT_TRUE(Empty(dir.Path()));
}

TEST_F(UnixCitizenTest, AnUnknownOptionIsEchoedWithItsControlCharactersEscaped) {
  const Outcome run =
      RunIn(dir.Path(), (kBinaryDir / "gridwise").string() + " '--\x1b]0;owned\x07'");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "gridwise: unknown option '--\\x1b]0;owned\\x07' (see 'gridwise --help')\n");
}

bool Have(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// The package as `make package` builds it, into `work`/packages; empty when none was made (the
// failure is recorded).
fs::path BuildPackage(const fs::path& work) {
  fs::create_directories(work / "packages");
  const Outcome built =
      RunIn(work / "packages",
            "cpack --config '" + (kBinaryDir / "CPackConfig.cmake").string() + "' -B .");
  EXPECT_EQ(built.status, 0) << built.out << built.err;
  for (const auto& entry : fs::directory_iterator(work / "packages")) {
    if (entry.path().extension() == ".deb") return entry.path();
  }
  ADD_FAILURE() << "no package made:\n" << built.out;
  return {};
}

// The package as `make package` builds it, into a directory of the test's own; its contents
// unpacked, and the unpacked data tool building the unpacked demo season from elsewhere.
TEST_F(UnixCitizenTest, PackageInstallsBothProgramsThePagesAndTheDemoSources) {
  if (!Have("cpack") || !Have("dpkg-deb")) GTEST_SKIP() << "cpack or dpkg-deb is not installed";
  const fs::path work = dir.Path();
  const fs::path deb = BuildPackage(work);
  ASSERT_FALSE(deb.empty());

  const Outcome listed =
      RunIn(work, "dpkg-deb --contents '" + deb.string() + "' | awk '{print $6}'");
  ASSERT_EQ(listed.status, 0) << listed.err;
  std::set<std::string> paths;
  std::istringstream lines(listed.out);
  for (std::string line; std::getline(lines, line);) paths.insert(line);
  for (const char* expected :
       {"./usr/bin/gridwise", "./usr/bin/gridwise-data", "./usr/share/man/man1/gridwise.1.gz",
        "./usr/share/man/man1/gridwise-data.1.gz", "./usr/share/gridwise/demo/teams.csv",
        "./usr/share/gridwise/demo/games1994.csv", "./usr/share/gridwise/demo/help.txt",
        "./usr/share/gridwise/demo/opening-colors.txt",
        "./usr/share/gridwise/demo/week11-results.csv"}) {
    EXPECT_TRUE(paths.contains(expected)) << expected << " not in\n" << listed.out;
  }
  const Outcome depends = RunIn(work, "dpkg-deb --field '" + deb.string() + "' Depends");
  EXPECT_NE(depends.out.find("libncurses"), std::string::npos) << depends.out;

  fs::create_directories(work / "root");
  fs::create_directories(work / "elsewhere");
  ASSERT_EQ(RunIn(work, "dpkg-deb --extract '" + deb.string() + "' root").status, 0);
  const Outcome season = RunIn(work / "elsewhere",
                               (work / "root/usr/bin/gridwise-data").string() + " build " +
                                   (work / "root/usr/share/gridwise/demo").string() + " my-season");
  EXPECT_EQ(season.status, 0) << season.out << season.err;
  EXPECT_TRUE(fs::exists(work / "elsewhere/my-season/SCHED94C.DAT"));
  const Outcome checked = RunIn(
      work / "elsewhere", (work / "root/usr/bin/gridwise-data").string() + " check my-season");
  EXPECT_EQ(checked.status, 0) << checked.out;
  const Outcome version = RunIn(work, (work / "root/usr/bin/gridwise").string() + " --version");
  EXPECT_EQ(version.FirstLine(), std::string("gridwise ") + GRIDWISE_VERSION);
}

// What the text of LICENSE grants, from its permission notice on.
std::string PermissionNotice(const std::string& license) {
  const std::size_t start = license.find("Permission is hereby granted");
  return start == std::string::npos ? std::string() : license.substr(start);
}

// The papers Debian's policy asks of every package: the copyright in the machine-readable form,
// granting what LICENSE grants, and the changelog compressed with gzip -9n, its newest entry
// naming the package's version.
TEST_F(UnixCitizenTest, PackageCarriesItsCopyrightAndChangelog) {
  if (!Have("cpack") || !Have("dpkg-deb") || !Have("gzip")) {
    GTEST_SKIP() << "cpack, dpkg-deb or gzip is not installed";
  }
  const std::string license = ReadText(fs::path(GRIDWISE_SOURCE_DIR) / "LICENSE");
  EXPECT_EQ(license.substr(0, license.find('\n')), "MIT License");
  ASSERT_FALSE(PermissionNotice(license).empty());

  const fs::path work = dir.Path();
  const fs::path deb = BuildPackage(work);
  ASSERT_FALSE(deb.empty());
  fs::create_directories(work / "root");
  ASSERT_EQ(RunIn(work, "dpkg-deb --extract '" + deb.string() + "' root").status, 0);
  const fs::path docs = work / "root/usr/share/doc/gridwise";

  // The copyright: the format's header, who holds it, and the licence's text as a paragraph
  // whose lines are indented by one space and whose empty lines are a lone ".".
  const std::string copyright = ReadText(docs / "copyright");
  EXPECT_EQ(copyright.substr(0, copyright.find('\n')),
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
  EXPECT_NE(copyright.find("\nFiles: *\nCopyright: 2026 The Gridwise developers\n"
                           "License: Expat\n"),
            std::string::npos)
      << copyright;
  const std::string paragraph = "\nLicense: Expat\n";
  const std::size_t text = copyright.rfind(paragraph);
  ASSERT_NE(text, std::string::npos) << copyright;
  std::string granted;
  std::istringstream lines(copyright.substr(text + paragraph.size()));
  for (std::string line; std::getline(lines, line);) {
    ASSERT_EQ(line.substr(0, 1), " ") << line;
    granted += (line == " ." ? "" : line.substr(1)) + "\n";
  }
  EXPECT_EQ(granted, PermissionNotice(license));

  // The changelog: gzip's header carries no file name and no time (-n) and says the slowest,
  // best compression (-9); the newest entry is this very version.
  const std::string packed = ReadText(docs / "changelog.Debian.gz");
  ASSERT_GE(packed.size(), 10u);
  EXPECT_EQ(packed.substr(0, 3), std::string("\x1f\x8b\x08"));
  EXPECT_EQ(packed[3] & 0x08, 0) << "a file name is stored";
  EXPECT_EQ(packed.substr(4, 4), std::string(4, '\0')) << "a time is stored";
  EXPECT_EQ(packed[8], 2) << "not compressed with -9";
  const Outcome changelog = RunIn(work, "gzip -dc '" + (docs / "changelog.Debian.gz").string() + "'");
  ASSERT_EQ(changelog.status, 0) << changelog.err;
  const Outcome version = RunIn(work, "dpkg-deb --field '" + deb.string() + "' Version");
  std::string packageVersion = version.out.substr(0, version.out.find('\n'));
  EXPECT_EQ(packageVersion.substr(0, packageVersion.find('-')), GRIDWISE_VERSION);
  EXPECT_EQ(changelog.FirstLine(), "gridwise (" + packageVersion + ") unstable; urgency=medium");

  // Debian's own checker, where it is installed, finds nothing it calls an error.
  if (Have("lintian")) {
    const Outcome checked = RunIn(work, "lintian --fail-on error '" + deb.string() + "' 2>&1");
    EXPECT_EQ(checked.status, 0) << checked.out;
  }
}

}  // namespace
}  // namespace gw::test
