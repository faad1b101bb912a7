// Gridwise: handicapping one college-football season in an 80 x 25 text screen.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/main_menu.h"
#include "app/program.h"
#include "app/startup.h"
#include "platform/terminal_console.h"
#include "storage/text_io.h"
#include "tui/screen.h"

namespace {

// 0 once everything printed has reached standard output (a full disk or a closed pipe says 1).
int FlushedStatus() {
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Help, the version and a mistyped option are answered before the terminal or a data file is
  // touched, so they work from scripts and pipes and in any directory.
  const gw::CommandLine line =
      gw::ReadCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  switch (line.action) {
    case gw::CommandLineAction::kHelp:
      std::fputs(gw::kProgramHelp, stdout);
      return FlushedStatus();
    case gw::CommandLineAction::kVersion:
      std::printf("gridwise %s\n", GRIDWISE_VERSION);
      return FlushedStatus();
    case gw::CommandLineAction::kUnknownOption:
      std::fprintf(stderr, "gridwise: unknown option '%s' (see 'gridwise --help')\n",
                   gw::EscapeControls(line.unknownOption).c_str());
      return 2;
    case gw::CommandLineAction::kRun:
      break;
  }
  const std::string& commandTail = line.commandTail;

  gw::Program program;
  int status = 0;
  {
    // A terminal the program cannot run on is refused before anything is written to it.
    gw::TerminalConsole console;
    if (!console.Ready()) {
      std::fprintf(stderr, "gridwise: %s\n", gw::EscapeControls(console.Error()).c_str());
      return 1;
    }
    gw::BindConsole(console);
    try {
      gw::Welcome welcome = gw::RunStartup(program, commandTail);
      gw::RunMainMenu(program, welcome);
    } catch (const gw::ProgramEnd& end) {
      status = end.status;
    }
  }
  // The terminal is given back by now, and with it the screen that showed the error box.
  if (!program.startupError.empty()) {
    std::fprintf(stderr, "ERROR:  %s\n", program.startupError.c_str());
  }
  return status;
}
