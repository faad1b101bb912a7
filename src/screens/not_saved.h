// What the user is told when a record could not be written (a full disk, a file that may not be
// written, one cut short): a message box naming what was lost and the file that refused it,
// until a key. The screen that asked goes on without the record.
#pragma once

#include <string_view>

#include "tui/colors.h"

namespace gw {

enum class NotSaved {
  kBet,
  kBetDeletion,
  kPick,
  kSpread,      // into the two teams' copies of the game
  kBowlSpread,  // into the bowl's game
  kBowlTeams,
  kHomeField,
  kSettings,
};

std::string_view NotSavedText(NotSaved what);

// The box at row 15 until a key (F1 and F10 served on the way), then the screen and the cursor
// as they were.
void SayNotSaved(NotSaved what, const ScreenColors& colors);

// The same box at the program's end: any key or button ends the wait, and F1 and F10 have no
// meaning left.
void SayNotSavedAtEnd(NotSaved what, const ScreenColors& colors);

}  // namespace gw
