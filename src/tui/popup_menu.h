// The one list chooser of the program: a framed, shadowed column of items opened at the cursor,
// with a highlight bar, keyboard and mouse control, first-letter search, scrolling with a scroll
// bar and separator lines. Modal use runs until Enter or Esc; polled use returns after every look.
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

enum class PopupMode {
  kModal = 0,   // open, run until Enter or Esc, close
  kOpen = 1,    // open, look once
  kRedraw = 2,  // redraw the items from the choice, look once
  kPoll = 3,    // look once
  kDone = 4,    // (output) Enter or Esc ended the menu; it is still drawn
  kClose = 5,   // put back what the menu covered
};

class PopupMenu {
 public:
  PopupMenu();
  ~PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  // items: element 0 unused; the items are 1..N, N the last non-empty element. An item "-" is a
  // separator (rewritten in the caller's list to a line of character 196 when first drawn).
  // choice: in/out, the highlighted item. width: item text width. maxRow: in/out, the lowest row
  // the bottom border may use (0: the last row but one). key: out, the key text of the last
  // look. mode: in/out, as above; opening a list that is open puts back what it covered first.
  // A scrolling list shorter than four rows has a scroll bar without a thumb: its arrows still
  // scroll, and the rows between them do nothing. An empty list draws its frame and gives
  // choice 0.
  void Run(std::vector<std::string>& items, int& choice, int width, int& maxRow, std::string& key,
           PopupMode& mode, const ScreenColors& colors);

  bool IsOpen() const;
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
