/*
 * Builds the main menu's tables from the command table and runs the loop around the menu bar.
 * BuildMainMenu puts each command row into the next free item of its menu. RefreshMainMenu
 * rewrites the check-mark texts and the disabled flags from the program's current state.
 * MainMenuPass calls the bar, sets the help topic from the highlight, passes the key to the global
 * handler, and runs a chosen command through RunMenuCommand. barRequest carries state from one
 * pass to the next: kLook while the user is still choosing, kRedraw after a choice, and kOpen
 * after RemoveMenuBar has closed the bar.
 */
#include "app/main_menu.h"

#include <algorithm>

#include "platform/cp437.h"
#include "screens/settings_not_saved.h"
#include "tui/keyboard.h"

namespace gw {

namespace {

constexpr std::size_t kCheckMarkColumn = 20;

// A check-mark entry: its first 20 characters and the mark.
std::string CheckMarkText(const char* text, bool on) {
  std::string marked = text;
  // resize cuts a longer text and pads a shorter one with spaces, so the mark always sits at index
  // 20: "Sound" becomes five letters, fifteen spaces, then the mark.
  marked.resize(kCheckMarkColumn, ' ');
  marked.push_back(on ? kCheckMark : kNoCheckMark);
  return marked;
}

MenuResult CallMenuBar(MainMenu& menu, const Program& program) {
  const MenuResult result =
      menu.bar.Run(menu.barRequest, {menu.menuText, menu.menuDisabled, menu.menuKeyTitle},
                   {menu.menuIndex, menu.menuItem}, program.colors);
  // The bar's final highlight is kept, so the next pass reopens on it and RunMenuCommand reads the
  // chosen entry from it.
  menu.menuIndex = result.selection.menu;
  menu.menuItem = result.selection.item;
  return result;
}

const MenuCommand* CommandAt(const MainMenu& menu, int item, int index) {
  // A position outside the tables gives null, and so does an empty slot, so an out-of-range
  // selection runs nothing.
  if (item < 0 || item >= kMenuItems || index < 0 || index >= kMenus) return nullptr;
  return menu.command[static_cast<std::size_t>(item)][static_cast<std::size_t>(index)];
}

}  // namespace

void BuildMainMenu(MainMenu& menu, const Program& program) {
  menu.menuText.assign(kMenuItems, std::vector<std::string>(kMenus));
  menu.menuDisabled.assign(kMenuItems, std::vector<bool>(kMenus, false));
  menu.menuKeyTitle.assign(kMenus, false);
  menu.menuHelpTopic = {};
  menu.command = {};
  std::array<int, kMenus> nextItem{};
  for (const MenuCommand& row : MenuCommands()) {
    const auto m = static_cast<std::size_t>(row.menu);
    // Items are numbered per menu in the order rows appear in MenuCommands(); the counter still
    // advances for rows that are skipped.
    const auto item = static_cast<std::size_t>(nextItem[m]++);
    if (item >= kMenuItems) continue;  // the bar holds a title and eight entries a menu
    menu.menuText[item][m] = row.text;
    if (row.keyTitle) menu.menuKeyTitle[m] = true;
    menu.menuHelpTopic[item][m] = row.helpTopic;
    menu.command[item][m] = &row;
  }
  // Needed here because the texts set above carry no check marks and every entry still counts as
  // available.
  RefreshMainMenu(menu, program);
  menu.barRequest = MenuRequest::kOpen;
  menu.menuIndex = 0;
  menu.menuItem = 1;
}

void RefreshMainMenu(MainMenu& menu, const Program& program) {
  for (std::size_t item = 0; item < kMenuItems; ++item) {
    for (std::size_t m = 0; m < kMenus; ++m) {
      const MenuCommand* row = menu.command[item][m];
      if (row == nullptr) continue;
      if (row->checked != nullptr) {
        menu.menuText[item][m] = CheckMarkText(row->text, row->checked(program));
      }
      if (row->available != nullptr) menu.menuDisabled[item][m] = !row->available(program);
    }
  }
}

void RunMainMenu(Program& program, Welcome& welcome) {
  MainMenu menu;
  BuildMainMenu(menu, program);
  EndWelcome(welcome);
  // Once a run, before any setting can be changed in vain.
  if (!program.settingsFile.Writable()) SaySettingsCannotBeSaved(program.colors);
  for (;;) MainMenuPass(menu, program);
}

void MainMenuPass(MainMenu& menu, Program& program) {
  MenuResult result = CallMenuBar(menu, program);
  // Clamped only for the help lookup, so a selection outside the table cannot index past it;
  // RunMenuCommand goes through CommandAt with the unclamped values instead.
  const int item = std::clamp(menu.menuItem, 0, kMenuItems - 1);
  const int index = std::clamp(menu.menuIndex, 0, kMenus - 1);
  program.run.helpTopic =
      menu.menuHelpTopic[static_cast<std::size_t>(item)][static_cast<std::size_t>(index)];
  // Global keys are served before the outcome is checked, so F1 and F10 work on every pass,
  // including one where the user is still moving through the menu.
  HandleGlobalKeys(result.key);
  if (!result.Finished()) {
    menu.barRequest = MenuRequest::kLook;
    return;
  }
  // Any finished choice, cancelled or not, has the bar redrawn on the next pass.
  menu.barRequest = MenuRequest::kRedraw;
  if (result.outcome == MenuOutcome::kCancelled) return;
  RunMenuCommand(menu, program);
}

void RunMenuCommand(MainMenu& menu, Program& program) {
  const MenuCommand* row = CommandAt(menu, menu.menuItem, menu.menuIndex);
  if (row == nullptr || row->run == nullptr) return;
  // Availability is checked again here, so an entry the program does not allow runs nothing even
  // if the bar let it be chosen.
  if (row->available != nullptr && !row->available(program)) return;
  CommandContext context{program, menu};
  row->run(context);
  // The command may have changed what the check marks and availability read, so the tables are
  // brought up to date before the next pass.
  RefreshMainMenu(menu, program);
  if (row->after == AfterCommand::kRedrawBar) RemoveMenuBar(menu);
}

void RemoveMenuBar(MainMenu& menu) {
  menu.bar.Close();
  menu.barRequest = MenuRequest::kOpen;
}

}  // namespace gw
