// Running a pop-up list until the user has finished with it, the way the setting screens and
// the choosers use it.
#pragma once

#include <string>
#include <vector>

#include "tui/colors.h"
#include "tui/popup_menu.h"

namespace gw {

// Opens `list` at the cursor (putting back first what it covered when it was still open) and
// polls it until the user has finished (Enter, Esc or a mouse choice); answers the key that
// ended it. `choice` follows the highlight throughout. The list stays on the screen until its
// owner closes it (or lets it go).
std::string RunList(PopupMenu& list, std::vector<std::string>& items, int& choice, int width,
                    int bottomRow, const ScreenColors& colors);

// The same with a list of its own, closed at the end.
std::string RunListToEnd(std::vector<std::string>& items, int& choice, int width, int bottomRow,
                         const ScreenColors& colors);

}  // namespace gw
