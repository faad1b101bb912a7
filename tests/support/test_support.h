// Common fixtures: a scripted console bound as the program's machine, and a fresh temporary
// directory made the current directory for the test (data files are looked up there).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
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

// The colours of the default scheme ("Navy / Azure").
ScreenColors SchemeColors();

// The screen every test draws over: row r holds 80 times FillChar(r) in FillAttr(r), so that
// what a screen covers and puts back shows row by row.
char FillChar(int row);
int FillAttr(int row);
void FillScreen();
// A row of that screen as a text snapshot shows it.
std::string FilledRow(int row, int count = 80);

// A screen area as text: its rows as a terminal shows them (UTF-8), one line each, joined with
// newlines. Tables of expected areas read as the screen does.
std::string AreaText(const ScriptedConsole& console, int top, int left, int bottom, int right);
// Lines joined with newlines, for writing expected areas.
std::string Lines(std::initializer_list<std::string_view> lines);
// A text (such as a box-drawing character in UTF-8) `count` times.
std::string Repeated(std::string_view text, int count);

// Runs `body` in a child process as a user without privileges (root gives its up there, so that
// a file without write permission cannot be written), in the current directory, which is opened
// to that user. Answers the text the body returned, or a text saying the child failed.
std::string InUnprivilegedChild(const std::function<std::string()>& body);

// Sets an environment variable (or, given nullptr, unsets it) for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// A shell command's exit status (-1 when it did not exit) and its standard output; a command
// that ends in " 2>&1" gives its errors there too.
struct CommandRun {
  int status = -1;
  std::string output;
  std::vector<std::string> Lines() const;
};
CommandRun RunCommand(const std::string& command);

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
