/*
 * Prepares the shared ground for the fuzz targets and keeps each input's files out of the
 * directory the fuzzer was started in. Start binds a console that does nothing, makes the fuzzer's
 * artifact paths absolute, keeps a descriptor to the starting directory, clears scratch
 * directories of dead runs and makes a fresh one, removed at exit. InScratch enters that directory
 * for one input and returns through the saved descriptor, so Start must run before any InScratch.
 * WriteFile truncates and writes a file whose name is resolved from the current directory.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "tui/screen.h"

namespace gw::fuzz {

namespace {

// Polls return nothing, waits and tones return at once, the printer accepts every byte, and
// EndProgram exits the process with the given status.
class NullConsole : public Console {
 public:
  void Present() override {}
  bool ColorCapable() const override { return true; }
  std::string PollKey() override { return {}; }
  bool AltDown() override { return false; }
  std::uint32_t TickCount() override { return 0; }
  void WaitTicks(int) override {}
  TimeOfDay Now() override { return {}; }
  CalendarDate Today() override { return {}; }
  void Tone(int, int) override {}
  bool PrinterPutChar(std::uint8_t) override { return true; }
  gw::ShellRun RunShell() override { return {}; }
  [[noreturn]] void EndProgram(int status) override { std::exit(status); }
};

std::filesystem::path scratch;
// Stays -1 until Start opens it; each InScratch destructor returns here with fchdir.
int startDirectory = -1;

constexpr std::string_view kScratchPrefix = "gridwise-fuzz-";

void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
}

// A run that died on a crash could not remove its scratch directory (named after its process):
// the next run does.
void RemoveScratchOfDeadRuns(const std::filesystem::path& temp) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kScratchPrefix)) continue;
    const std::string rest = name.substr(kScratchPrefix.size());
    const std::size_t dash = rest.find('-');
    // Only names of prefix, digits, dash and more are taken: "gridwise-fuzz-1234-ab" gives dash 4
    // and first non-digit 4, so pid 1234; "gridwise-fuzz-12a-b" gives 2 against 3 and is skipped.
    if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789") != dash) {
      continue;
    }
    const pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
    // Signal 0 only probes; ESRCH means no such process, while EPERM, a live process of another
    // user, keeps its directory.
    if (::kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
  }
}

// libFuzzer writes its crash, timeout and leak files to the current directory, which is the
// scratch directory while an input runs: a relative (or missing) prefix is made absolute from
// the directory the run started in, so the files outlive the scratch directory.
void PinArtifacts(int* argc, char*** argv) {
  // Static because *argv points into these vectors after the call returns; every push into args is
  // done before any pointer is taken, so no pointer is left dangling by a reallocation.
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  const std::string here = std::filesystem::current_path().string() + "/";
  bool prefixGiven = false;
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    for (const std::string flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
      if (!arg.starts_with(flag)) continue;
      prefixGiven = prefixGiven || flag == "-artifact_prefix=";
      // "-artifact_prefix=out/" becomes "<start>/out/"; an absolute value or an empty one is left
      // as given.
      if (arg.size() > flag.size() && arg[flag.size()] != '/') arg.insert(flag.size(), here);
    }
    args.push_back(arg);
  }
  if (!prefixGiven) args.push_back("-artifact_prefix=" + here);
  for (auto& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
}

}  // namespace

void Start(int* argc, char*** argv) {
  static NullConsole console;
  BindConsole(console);
  PinArtifacts(argc, argv);
  startDirectory = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const auto temp = std::filesystem::temp_directory_path();
  RemoveScratchOfDeadRuns(temp);
  std::string pattern =
      (temp / (std::string(kScratchPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  // Aborts when the start directory cannot be opened or the scratch directory cannot be made.
  if (startDirectory < 0 || ::mkdtemp(pattern.data()) == nullptr) std::abort();
  scratch = pattern;
  // Registered only once scratch is set, so the removal also runs when NullConsole's EndProgram
  // calls std::exit.
  std::atexit(RemoveScratch);
}

const std::filesystem::path& ScratchDirectory() {
  return scratch;
}

InScratch::InScratch() {
  if (::chdir(scratch.c_str()) != 0) std::abort();
}

InScratch::~InScratch() {
  if (::fchdir(startDirectory) != 0) std::abort();
}

void WriteFile(const std::filesystem::path& name, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void WriteFile(const std::filesystem::path& name, std::string_view text) {
  WriteFile(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace gw::fuzz
