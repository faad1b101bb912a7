/*
 * Tests how ReadCommandLine sorts the arguments. The first option decides the action, an unknown
 * one giving kUnknownOption together with its text, while "--" ends the options and a single-dash
 * word other than -h is not one. Every argument except that "--" marker goes into the command
 * tail, each after a space, and ReadCommandSwitches then reads the DOS-style switches from that
 * tail.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/startup.h"

namespace gw::test {
namespace {

TEST(CommandLineTest, OptionsAreAnsweredAndEverythingElseGoesToTheCommandTail) {
  using A = CommandLineAction;
  struct Case {
    const char* name;
    std::vector<std::string_view> args;
    A action;
    const char* tail;
    const char* unknown;
  } cases[] = {
      {"nothing", {}, A::kRun, "", ""},
      {"DOS switches", {"/b", "/M"}, A::kRun, " /b /M", ""},
      {"help", {"--help"}, A::kHelp, " --help", ""},
      {"short help", {"-h"}, A::kHelp, " -h", ""},
      {"help after a switch", {"/B", "--help"}, A::kHelp, " /B --help", ""},
      {"version", {"--version"}, A::kVersion, " --version", ""},
      {"first option decides", {"--version", "--help"}, A::kVersion, " --version --help", ""},
      {"unknown option",
       {"/M", "--colour", "--help"},
       A::kUnknownOption,
       " /M --colour --help",
       "--colour"},
      {"unknown before help", {"--Help"}, A::kUnknownOption, " --Help", "--Help"},
      {"options end at --", {"--", "--help"}, A::kRun, " --help", ""},
      {"single dash is not an option", {"-b", "x"}, A::kRun, " -b x", ""},
  };
  for (const auto& c : cases) {
    const CommandLine line = ReadCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << c.name;
    EXPECT_EQ(line.commandTail, c.tail) << c.name;
    EXPECT_EQ(line.unknownOption, c.unknown) << c.name;
  }
  // The switches still come through the tail.
  const CommandSwitches s = ReadCommandSwitches(ReadCommandLine({"x", "/m"}).commandTail);
  EXPECT_FALSE(s.monochrome);
  EXPECT_TRUE(s.monochromeScheme);
}

}  // namespace
}  // namespace gw::test
