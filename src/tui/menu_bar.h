// The program's main menu: a bar of titles on row 1 and, under the selected title, a pull-down
// box of its items; driven by arrows, Enter, Esc, hot letters, Alt with a title letter and the
// mouse. Its caller polls it: each call looks at the input once and answers what that look came
// to, and the caller serves the global keys and runs the chosen command in between.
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

namespace gw {

// menuText[item][menu]: item 0 of a menu is its title, items 1.. its entries up to the first
// empty one; "-" is a separator. menuDisabled has the same shape; true marks an unavailable
// entry.
using MenuTexts = std::vector<std::vector<std::string>>;
using MenuFlags = std::vector<std::vector<bool>>;

// What the bar shows, as its caller keeps it.
struct MenuTable {
  const MenuTexts& text;
  const MenuFlags& disabled;
  // By menu: a title that is a command of its own (help, quit) rather than a menu of entries.
  // Alt with its first letter does not open it; the letter goes on as a hot letter.
  const std::vector<bool>& keyTitle;
};

// The highlighted menu and its item; item 0: the title alone.
struct MenuSelection {
  int menu = 0;
  int item = 0;
};

enum class MenuRequest {
  kOpen,    // save row 1 and draw the bar (putting back first what an open bar covered), open the
            // pull-down of the selected menu, look once
  kRedraw,  // draw the open pull-down again over itself (nothing is saved again), look once; a
            // bar that is not open opens
  kLook,    // look once; a bar that is not open opens
};

enum class MenuOutcome {
  kStillOpen,  // the look ended nothing
  kChosen,     // Enter (or the mouse released on an entry): the selection is the entry chosen,
               // item 0 for a title without entries
  kCancelled,  // Esc (or the right button, or the mouse released away from the bar and box)
};

// What one look at the bar came to. The bar stays on the screen either way.
struct MenuResult {
  MenuOutcome outcome = MenuOutcome::kStillOpen;
  MenuSelection selection;
  // The key of the look as read: F1 and F10 come as they are, for the caller to serve once it
  // has the help topic of the highlighted entry. Keys the bar has no use for are the caller's.
  std::string key;

  bool Finished() const { return outcome != MenuOutcome::kStillOpen; }
};

class MenuBar {
 public:
  MenuBar();
  ~MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  // Follows the selection given first: the bar opens the menu given and highlights the item
  // given, when it may be highlighted; then looks.
  MenuResult Run(MenuRequest request, const MenuTable& table, MenuSelection selection,
                 const ScreenColors& colors);
  // Puts back row 1 and what the pull-down covered; nothing when the bar is not open.
  void Close();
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
