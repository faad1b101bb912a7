/*
 * Shows " This Command Is Not Available Yet" in a message box at row 15 until a key, then puts the
 * cursor back where it was.
 */
#include "screens/not_available.h"

#include <optional>

#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace gw {

namespace {
constexpr const char* kNotAvailableYet = " This Command Is Not Available Yet";
}  // namespace

void CommandNotAvailableYet(const ScreenColors& colors) {
  const int row = CursorRow();
  const int col = CursorColumn();
  SetCursor(15, std::nullopt);
  // The interior width of 34 is the message's own length.
  MessageBox box = OpenMessageBox(1, 34, colors);
  PutTextAtCursor(kNotAvailableYet, colors.textAttr);
  WaitForKey();
  box.Close();
  SetCursor(row, col);
}

}  // namespace gw
