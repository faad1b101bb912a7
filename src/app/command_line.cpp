/*
 * Reads the arguments in one pass. The first argument that begins with "--", or is "-h", settles
 * the action. Every argument, options included, is appended to the command tail after a blank.
 */
#include "app/command_line.h"

namespace gw {

const char* const kProgramHelp =
    "Usage: gridwise [/B] [/M]\n"
    "       gridwise --help | --version\n"
    "\n"
    "Handicaps one college-football season and keeps track of the wagers placed on\n"
    "it, full screen in a terminal of at least 80 x 25. Run it in the directory that\n"
    "holds the season's data files; gridwise-data builds them from readable sources.\n"
    "\n"
    "  /B          handle the screen as monochrome\n"
    "  /M          colour scheme 1 (kept as the saved scheme at exit)\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "F1 is help and F10 quits, everywhere (Alt+1 and Alt+0 where the terminal keeps\n"
    "the function keys). Environment: GRIDWISE_PRINTER (where printed reports go),\n"
    "ESCDELAY (milliseconds before Esc counts), NO_COLOR (monochrome). See gridwise(1).\n";

CommandLine ReadCommandLine(const std::vector<std::string_view>& args) {
  CommandLine line;
  bool options = true;
  for (const std::string_view arg : args) {
    // The bare "--" is left out of the tail, and every argument after it goes into the tail
    // without being examined.
    if (options && arg == "--") {
      options = false;
      continue;
    }
    // Once the action is no longer kRun, later options are not looked at, so "--version --help"
    // prints the version.
    if (options && line.action == CommandLineAction::kRun) {
      if (arg == "--help" || arg == "-h") {
        line.action = CommandLineAction::kHelp;
      } else if (arg == "--version") {
        line.action = CommandLineAction::kVersion;
      } else if (arg.starts_with("--")) {
        line.action = CommandLineAction::kUnknownOption;
        line.unknownOption = arg;
      }
    }
    // For example, {"/B", "--x"} gives the tail " /B --x", the action kUnknownOption and the
    // unknown option "--x".
    line.commandTail += ' ';
    line.commandTail += arg;
  }
  return line;
}

}  // namespace gw
