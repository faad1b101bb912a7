#include "shell/list_runs.h"

#include "tui/popup_menu.h"
#include "tui/screen.h"

namespace gw {

std::string RunListToEnd(std::vector<std::string>& items, int& choice, int width, int bottomRow,
                         const ScreenColors& colors, ListEnd end) {
  std::string key;
  int maxRow = bottomRow;
  int mode = kPopupOpen;
  do {
    PopupMenu(items, choice, width, maxRow, key, mode, colors);
  } while (mode != kPopupDone);

  // Only one list is open at a time: a list that is to stay in sight beside the next one is
  // closed all the same, and its picture is put back over what the closing restored.
  CellBuffer picture;
  if (end == ListEnd::kKeepPicture) SaveRectangle(1, 1, kScreenRows, kScreenCols, picture);
  mode = kPopupClose;
  PopupMenu(items, choice, width, maxRow, key, mode, colors);
  if (end == ListEnd::kKeepPicture) RestoreRectangle(1, 1, kScreenRows, kScreenCols, picture);
  return key;
}

}  // namespace gw
