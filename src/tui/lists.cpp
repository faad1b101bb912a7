#include "tui/lists.h"

namespace gw {

std::string RunList(PopupMenu& list, std::vector<std::string>& items, int& choice, int width,
                    int bottomRow, const ScreenColors& colors) {
  std::string key;
  int maxRow = bottomRow;
  PopupMode mode = PopupMode::kOpen;
  do {
    list.Run(items, choice, width, maxRow, key, mode, colors);
  } while (mode != PopupMode::kDone);
  return key;
}

std::string RunListToEnd(std::vector<std::string>& items, int& choice, int width, int bottomRow,
                         const ScreenColors& colors) {
  PopupMenu list;
  std::string key = RunList(list, items, choice, width, bottomRow, colors);
  list.Close();
  return key;
}

}  // namespace gw
