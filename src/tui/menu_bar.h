// The program's main menu: a bar of titles on row 1 and, under the selected title, a pull-down
// box of its items; driven by arrows, Enter, Esc, hot letters, Alt with a title letter and the
// mouse. The caller runs it in polled use; the modes are those of the pop-up menu.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"
#include "tui/colors.h"

namespace gw {

// menuText[item][menu]: item 0 of a menu is its title, items 1.. its entries up to the first
// empty one; "-" is a separator. menuDisabled has the same shape; non-zero marks an unavailable
// entry.
using MenuTexts = std::vector<std::vector<std::string>>;
using MenuFlags = std::vector<std::vector<int>>;

void MenuBar(const MenuTexts& menuText, const MenuFlags& menuDisabled, int& menuIndex,
             int& menuItem, std::string& menuKey, int& menuMode, const ScreenColors& colors);

// Writes row 1: an 80-character line of blanks with the titles placed in it, in `attr`.
void DrawMenuBar(const MenuTexts& menuText, int attr);

// The attributes the bar and its boxes draw their parts in, for a console without colours.
AttributeRoles MenuAttributeRoles(const ScreenColors& colors);

// Forgets the open bar (without touching the screen), the Alt flags and the mouse cell that
// otherwise carry over from one opening to the next; for a fresh machine, as in tests.
void ResetMenuBarState();

}  // namespace gw
