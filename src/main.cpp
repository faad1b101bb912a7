// Gridwise: handicapping one college-football season in an 80 x 25 text screen.
#include <cstdio>
#include <string>

#include "app/main_menu.h"
#include "app/program.h"
#include "app/startup.h"
#include "platform/terminal_console.h"
#include "tui/screen.h"

int main(int argc, char** argv) {
  // The command tail as DOS gave it: the arguments after the program's name, each after a blank.
  std::string commandTail;
  for (int i = 1; i < argc; ++i) commandTail += std::string(" ") + argv[i];

  gw::Program program;
  int status = 0;
  {
    // A terminal the program cannot run on is refused before anything is written to it.
    gw::TerminalConsole console;
    if (!console.Ready()) {
      std::fprintf(stderr, "gridwise: %s\n", console.Error().c_str());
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
