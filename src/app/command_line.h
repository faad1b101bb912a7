// The command line before anything else: --help and --version are answered at once, without
// the terminal or the data files, and an option the program does not know is refused; every
// other argument goes into the command tail, where the switches "/B" and "/M" are read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gw {

enum class CommandLineAction { kRun, kHelp, kVersion, kUnknownOption };

struct CommandLine {
  CommandLineAction action = CommandLineAction::kRun;
  std::string commandTail;    // the arguments as DOS gave them: each after a blank
  std::string unknownOption;  // for kUnknownOption: the option as given
};

// The arguments after the program's name. The first "--" option decides: "--help" (or "-h"),
// "--version", or any other, which is unknown. A bare "--" ends the options.
CommandLine ReadCommandLine(const std::vector<std::string_view>& args);

// What --help prints.
extern const char* const kProgramHelp;

}  // namespace gw
