// The one list chooser of the program: a framed, shadowed column of items opened at the cursor,
// with a highlight bar, keyboard and mouse control, first-letter search, scrolling with a scroll
// bar and separator lines. Modal use runs until Enter or Esc; polled use returns after every look.
#pragma once

#include <string>
#include <vector>

#include "tui/colors.h"

namespace gw {

enum PopupModeValue : int {
  kPopupModal = 0,   // open, run until Enter or Esc, close
  kPopupOpen = 1,    // open, look once
  kPopupRedraw = 2,  // redraw the items from the choice, look once
  kPopupPoll = 3,    // look once
  kPopupDone = 4,    // (output) Enter or Esc ended the menu; it is still drawn
  kPopupClose = 5,   // put back what the menu covered
};

// items: element 0 unused; the items are 1..N, N the last non-empty element. An item "-" is a
// separator (rewritten in the caller's list to a line of character 196 when first drawn).
// choice: in/out, the highlighted item. width: item text width. maxRow: in/out, the lowest row
// the bottom border may use (0: the last row but one). key: out, the key text of the last look.
// mode: in/out, as above.
// A scrolling list shorter than four rows has a scroll bar without a thumb: its arrows still
// scroll, and the rows between them do nothing. An empty list draws its frame and gives choice 0.
void PopupMenu(std::vector<std::string>& items, int& choice, int width, int& maxRow,
               std::string& key, int& mode, const ScreenColors& colors);

// Forgets the open menu (without touching the screen) and the mouse state that otherwise
// carries over from one menu to the next; for a fresh machine, as in tests.
void ResetPopupMenuState();

}  // namespace gw
