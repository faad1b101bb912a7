// Running a pop-up list from its opening to the user's choice, the way the setting screens and
// the choosers use it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tui/colors.h"
#include "tui/popup_menu.h"

namespace gw {

// What a caller may ask of a list's run beyond the choice.
struct ListRules {
  // Called after every look with the highlighted item: a help topic that goes with it follows.
  std::function<void(int choice)> followHighlight;
  // Whether Enter (or a double click) may choose the item; on an item it refuses, the list stays
  // open. None: every item.
  std::function<bool(int choice)> choosable;
};

// Opens `list` with `items` at the cursor (putting back first what it covered when it was still
// open) and looks until the user has chosen an item or left the list (Esc, the right button);
// answers how it ended, with the item highlighted then. The list stays on the screen until its
// owner closes it (or lets it go).
ListResult RunList(PopupMenu& list, const std::vector<std::string>& items, int choice, int width,
                   int bottomRow, const ScreenColors& colors, const ListRules& rules = {});

// The same with a list of its own, closed at the end.
ListResult RunListToEnd(const std::vector<std::string>& items, int choice, int width, int bottomRow,
                        const ScreenColors& colors, const ListRules& rules = {});

}  // namespace gw
