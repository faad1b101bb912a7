/*
 * Gives each NotSaved case its message and shows it in a message box at row 15. Both public calls
 * go through SayInBox and differ only in how they wait; each puts the cursor back afterwards.
 */
#include "screens/not_saved.h"

#include <optional>
#include <string>

#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace gw {

namespace {

constexpr int kBoxRow = 15;

// The wait runs while the box is open, so the box closes and the cursor returns only after it
// ends.
template <typename Wait>
void SayInBox(std::string_view text, const ScreenColors& colors, Wait wait) {
  const int row = CursorRow();
  const int col = CursorColumn();
  SetCursor(kBoxRow, std::nullopt);
  // The interior is one column wider than the text.
  MessageBox box = OpenMessageBox(1, static_cast<int>(text.size()) + 1, colors);
  PutTextAtCursor(text, colors.textAttr);
  wait();
  box.Close();
  SetCursor(row, col);
}

}  // namespace

std::string_view NotSavedText(NotSaved what) {
  switch (what) {
    case NotSaved::kBet:
      return " Bet Not Saved: BETS94C.DAT Could Not Be Written";
    case NotSaved::kBetDeletion:
      return " Bet Not Deleted: BETS94C.DAT Could Not Be Written";
    case NotSaved::kPick:
      return " Pick Not Saved: PICKS94C.DAT Could Not Be Written";
    case NotSaved::kSpread:
      return " Spread Not Saved: SCHED94C.DAT Could Not Be Written";
    case NotSaved::kBowlSpread:
      return " Spread Not Saved: BOWLS94.DAT Could Not Be Written";
    case NotSaved::kBowlTeams:
      return " Bowl Teams Not Saved: BOWLS94.DAT Could Not Be Written";
    case NotSaved::kHomeField:
      return " Home Field Advantage Not Saved: SCHED94C.DAT Could Not Be Written";
    case NotSaved::kSettings:
      return " Settings Not Saved: CONFIG.DAT Could Not Be Written";
  }
  // Reached only by a value outside the enumerators, which gets an empty text.
  return "";
}

void SayNotSaved(NotSaved what, const ScreenColors& colors) {
  SayInBox(NotSavedText(what), colors, [] { WaitForKey(); });
}

void SayNotSavedAtEnd(NotSaved what, const ScreenColors& colors) {
  SayInBox(NotSavedText(what), colors, [] {
    for (;;) {
      int x = 0, y = 0, buttons = 0;
      // NextKey can come back empty, so the loop polls the mouse on each pass; a key or any
      // pressed button ends the wait.
      const bool key = !NextKey(GlobalKeys::kPassThrough).empty();
      MouseState(x, y, buttons);
      if (key || buttons != 0) return;
    }
  });
}

}  // namespace gw
