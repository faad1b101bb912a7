/*
 * Saves the cursor, opens a one-line message box at row 15 one column wider than the text, waits
 * for a key, closes the box, and puts the cursor back where it was.
 */
#include "screens/settings_not_saved.h"

#include <optional>
#include <string_view>

#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace gw {

namespace {
constexpr std::string_view kSettingsNotSaved =
    " CONFIG.DAT Cannot Be Written: Settings Will Not Be Saved";
}  // namespace

void SaySettingsCannotBeSaved(const ScreenColors& colors) {
  const int row = CursorRow();
  const int col = CursorColumn();
  SetCursor(15, std::nullopt);
  MessageBox box = OpenMessageBox(1, static_cast<int>(kSettingsNotSaved.size()) + 1, colors);
  PutTextAtCursor(kSettingsNotSaved, colors.textAttr);
  WaitForKey();
  box.Close();
  SetCursor(row, col);
}

}  // namespace gw
