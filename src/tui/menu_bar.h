// The program's main menu: a bar of titles on row 1 and, under the selected title, a pull-down
// box of its items; driven by arrows, Enter, Esc, hot letters, Alt with a title letter and the
// mouse. The caller runs it in polled use; the modes are those of the pop-up menu.
//
// A MenuBar object holds everything the bar remembers between calls (what it covers, the open
// pull-down, the Alt flags and the mouse cell, which carry over from one opening to the next).
// An open bar is taken off the screen when its object goes, except while the program's end
// unwinds past it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "tui/colors.h"
#include "tui/popup_menu.h"

namespace gw {

// menuText[item][menu]: item 0 of a menu is its title, items 1.. its entries up to the first
// empty one; "-" is a separator. menuDisabled has the same shape; true marks an unavailable
// entry.
using MenuTexts = std::vector<std::vector<std::string>>;
using MenuFlags = std::vector<std::vector<bool>>;
using MenuMode = PopupMode;

class MenuBar {
 public:
  MenuBar();
  ~MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  void Run(const MenuTexts& menuText, const MenuFlags& menuDisabled, int& menuIndex, int& menuItem,
           std::string& menuKey, MenuMode& menuMode, const ScreenColors& colors);
  bool IsOpen() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Writes row 1: an 80-character line of blanks with the titles placed in it, in `attr`.
void DrawMenuBar(const MenuTexts& menuText, int attr);

// The attributes the bar and its boxes draw their parts in, for a console without colours.
AttributeRoles MenuAttributeRoles(const ScreenColors& colors);

}  // namespace gw
