// Common fixtures: a scripted console bound as the program's machine, and a fresh temporary
// directory made the current directory for the test (data files are looked up there).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "scripted_console.h"
#include "tui/colors.h"

namespace gw::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
void WriteString(const std::filesystem::path& file, const std::string& text);
std::vector<std::uint8_t> ReadBytesOf(const std::filesystem::path& file);

// The colours of the default scheme ("Navy / Azure") with a mouse present.
ScreenColors SchemeColors();

// A test with a scripted console bound and a temporary current directory.
class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest();
  ~ConsoleTest() override;

  // Runs the program code until it ends, runs dry, or returns; answers true when it ended
  // through ProgramEnd.
  template <typename F>
  bool Run(F&& body) {
    try {
      body();
    } catch (const ScriptExhausted&) {
      return false;
    } catch (const ProgramEnd&) {
      return true;
    }
    return false;
  }

  TempDir dir;
  ScriptedConsole console;
};

}  // namespace gw::test
