// The one list chooser of the program: a framed, shadowed column of items opened at the cursor,
// with a highlight bar, keyboard and mouse control, first-letter search, scrolling with a scroll
// bar and separator lines. Its caller opens it and then looks at the input through it, one look
// a call, acting on what each look came to; RunList (tui/lists.h) does so from opening to choice.
//
// A PopupMenu object is one list on the screen; its owner keeps it for as long as the list is
// in use. Everything the list remembers lives in the object, the mouse's story included, which
// carries over from one opening of the object to the next. Several lists may be open at once
// (one kept in sight beside the next); each puts back what it covered when it closes, so they
// close in the reverse order of their opening. An open list goes when its object goes, except
// while the program's end unwinds past it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tui/colors.h"
#include "tui/screen.h"

namespace gw {

enum class ListOutcome {
  kStillOpen,  // the look ended nothing
  kChosen,     // Enter or a double click: the choice is the item chosen
  kCancelled,  // Esc or the right button: the choice is the item that was highlighted
};

// What one look at a list came to. The list stays on the screen either way.
struct ListResult {
  ListOutcome outcome = ListOutcome::kStillOpen;
  int choice = 0;  // the highlighted item, 1..N; 0 for an empty list
  // The key of the look: empty when nothing happened, one character, or character 0 and a scan
  // code; what the mouse did comes as keys too, and letters of the first-letter search in
  // capitals. Keys the list has no use for (such as Left and Right) are the caller's.
  std::string key;

  bool Finished() const { return outcome != ListOutcome::kStillOpen; }
};

class PopupMenu {
 public:
  PopupMenu();
  ~PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  // Opens the list at the cursor, its frame's top-left corner there (a list that is open puts
  // back what it covered first), and looks at the input once.
  // items: element 0 unused; the items are 1..N, N the last non-empty element. An item "-" is a
  // separator, drawn as a line of character 196 and skipped by the arrows and the mouse. The
  // list keeps its own copy. choice: the item to highlight first (0 or past N: the first).
  // width: item text width. maxRow: the lowest row the bottom border may use (0: the last row
  // but one). A scrolling list shorter than four rows has a scroll bar without a thumb: its
  // arrows still scroll, and the rows between them do nothing.
  ListResult Open(const std::vector<std::string>& items, int choice, int width, int maxRow,
                  const ScreenColors& colors);
  // Looks at the input once; a finished list may go on being looked at. A list that is not open
  // looks at nothing and answers cancelled.
  ListResult Look();
  // Highlights `choice` instead (the caller moved it), scrolling just enough to show it, then
  // looks at the input once.
  ListResult Redraw(int choice);

  bool IsOpen() const;
  // The lowest row the bottom border may use, as the last opening settled it.
  int MaxRow() const;
  // Puts back what the open list covered; nothing when it is not open.
  void Close();
  // Lets the list go while it stays on the screen, and hands over what it covered, for the
  // caller to put back when it is done with the picture.
  SavedArea Release();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace gw
