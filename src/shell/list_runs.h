// Running a pop-up list to the end, the way the shell's setting screens and choosers use it.
#pragma once

#include <string>
#include <vector>

#include "tui/colors.h"

namespace gw {

inline const std::string kEnterKey = "\r";
inline const std::string kEscKey = "\x1b";

enum class ListEnd {
  kClose,        // put back what the list covered
  kKeepPicture,  // the list is done with, but its picture stays on the screen
};

// Opens the list at the cursor and runs it until the user has finished (Enter, Esc or a mouse
// choice); answers the key that ended it. `choice` follows the highlight throughout.
std::string RunListToEnd(std::vector<std::string>& items, int& choice, int width, int bottomRow,
                         const ScreenColors& colors, ListEnd end = ListEnd::kClose);

}  // namespace gw
