// The main menu loop: the menu tree, the end of the welcome, and the loop around the menu bar
// that keeps the help topic in step with the highlight, serves F1 and F10 and runs the chosen
// command. Also the small settings commands without a screen of their own, the way out to the
// command shell, and the team chooser the Data commands share.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shell/shared_state.h"
#include "tui/menu_bar.h"

namespace gw {

constexpr int kMenuItems = 9;  // item 0 is the title, 1-8 the entries
constexpr int kMenus = 7;      // 0 "F1=Help" ... 6 "F10=Quit"

// The tables and the loop's state, kept from one pass to the next.
struct MainMenu {
  MenuTexts menuText;      // [item][menu]
  MenuFlags menuDisabled;  // [item][menu]; -1 unavailable
  std::array<std::array<int, kMenus>, kMenuItems> menuHelpTopic{};
  int menuIndex = 0;
  int menuItem = 1;
  std::string menuKey;
  int menuMode = 1;
  int lastReport = 1;  // the report list starts on the report chosen last time
  int scheduleSeason = 0;    // the schedules' season list starts on the season chosen last
  int conferenceChoice = 1;  // the turnover table's list starts on the conference chosen last
};

// The menu tree for this run: the check marks from the settings, "Screen Colors..." unavailable
// on a monochrome screen, the loop at its start.
MainMenu BuildMainMenu(const SharedState& state);

// Waits for the key that ends the welcome, then takes the title and the welcome window away.
void EndWelcome(SharedState& state);

// Builds the menu, ends the welcome and loops for ever; the program ends through ExitProgram.
[[noreturn]] void RunMainMenu(SharedState& state);

// One pass of the loop: the menu bar's look, the help topic, the global keys and, when the user
// has chosen an entry, its command.
void MainMenuPass(MainMenu& menu, SharedState& state);

// Runs the command of the chosen entry (menuIndex, menuItem).
void RunMenuCommand(MainMenu& menu, SharedState& state);

// The team list with one name per entry 1.., for ChooseTeam.
std::vector<std::string> TeamNameList(const SharedState& state);

// Lets the user pick a team from the list opened at the cursor: selectedTeam is its position,
// and the list stays on the screen for the caller to remove (rows 3-22, columns 34-53, from the
// team-list save area). Esc removes the list and gives selectedTeam 0.
void ChooseTeam(std::vector<std::string>& list, SharedState& state);

// A window with the week's date, the week number, the vigorish and the previous games used.
void ShowCurrentSettings(SharedState& state);

// The user's command shell, with the whole screen put back afterwards.
void OpenDosShell();

}  // namespace gw
