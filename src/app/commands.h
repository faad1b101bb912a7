// The command table of the main menu: one row per title and entry of the menu bar, with its
// text, help topic, what it runs, whether the bar is drawn afresh after it, when it is
// available and, for the check-mark entries, when the mark shows. A new screen is a file in
// screens/ and one row here.
#pragma once

#include <span>

#include "app/program.h"

namespace gw {

struct MainMenu;

// What a command is handed: the program's records and the menu it was chosen from.
struct CommandContext {
  Program& program;
  MainMenu& menu;
};

enum class AfterCommand {
  kKeepBar,    // the bar stays as it is
  kRedrawBar,  // the bar is taken off and drawn afresh over the screen the command left
};

// The menus of the bar, in their order.
enum class Menu { kHelp, kData, kPrediction, kReports, kSettings, kMisc, kQuit };
constexpr int kMenus = 7;
constexpr int kMenuItems = 9;  // item 0 is the title, 1-8 the entries

struct MenuCommand {
  Menu menu;
  // The title (the first row of each menu) or the entry. A check-mark entry's text is its first
  // 20 characters; "-" is a separator.
  const char* text;
  int helpTopic;
  void (*run)(CommandContext&) = nullptr;  // none: choosing it does nothing
  AfterCommand after = AfterCommand::kKeepBar;
  bool (*available)(const Program&) = nullptr;  // none: always available
  bool (*checked)(const Program&) = nullptr;    // a check-mark entry: whether the mark shows
  // A title that is a command of its own, given by a key (help on F1, quit on F10), rather than
  // a menu: Alt with its first letter does not open it.
  bool keyTitle = false;
};

// The rows, menu by menu, each menu's title first and its entries in their order.
std::span<const MenuCommand> MenuCommands();

}  // namespace gw
