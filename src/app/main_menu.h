// The main menu loop: the menu tables built from the command table, the end of the welcome, and
// the loop around the menu bar that keeps the help topic in step with the highlight, serves F1
// and F10 and runs the chosen command.
#pragma once

#include <array>
#include <vector>

#include "app/commands.h"
#include "app/program.h"
#include "screens/opening_screen.h"
#include "tui/menu_bar.h"

namespace gw {

// The tables the bar shows and the loop's state, kept from one pass to the next.
struct MainMenu {
  MenuTexts menuText;              // [item][menu]
  MenuFlags menuDisabled;          // [item][menu]; true: unavailable
  std::vector<bool> menuKeyTitle;  // [menu]: a title that is a command of its own
  std::array<std::array<int, kMenus>, kMenuItems> menuHelpTopic{};
  std::array<std::array<const MenuCommand*, kMenus>, kMenuItems> command{};  // the row of each
  int menuIndex = 0;
  int menuItem = 1;
  MenuRequest barRequest = MenuRequest::kOpen;  // what the next pass asks of the bar
  MenuBar bar;
};

// The menu tables for this run (check marks and availability as the program's records stand),
// the loop at its start.
void BuildMainMenu(MainMenu& menu, const Program& program);

// Brings the check marks and the availability of the entries up to date with the program.
void RefreshMainMenu(MainMenu& menu, const Program& program);

// Ends the welcome, builds the menu and loops for ever; the program ends through ExitProgram.
[[noreturn]] void RunMainMenu(Program& program, Welcome& welcome);

// One pass of the loop: the menu bar's look, the help topic, the global keys and, when the user
// has chosen an entry, its command.
void MainMenuPass(MainMenu& menu, Program& program);

// Runs the command of the chosen entry (menuIndex, menuItem), when it is available.
void RunMenuCommand(MainMenu& menu, Program& program);

// Takes the bar off so that the next pass draws it afresh over what a command left.
void RemoveMenuBar(MainMenu& menu);

}  // namespace gw
