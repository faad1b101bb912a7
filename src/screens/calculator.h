// The adding-machine calculator of the Misc menu: a window over the current screen where each
// number keyed and each running result is listed like a paper tape.
#pragma once

#include <string>

#include "tui/colors.h"

namespace gw {

// Runs calculations until Esc (or the right mouse button while a number is keyed); the screen
// and the cursor are as they were afterwards.
void Calculator(const ScreenColors& colors);

// Edits the 13-cell number field on `row` from the column `col` holds on entry; `col` is the
// cursor column (in/out). `ending` is 1-5 for "+", "-", "*", "/", "=", 13 for Enter, 27 for Esc
// or the right mouse button; `fieldText` the field's 13 characters. A field holding more than
// 10,000,000,000 sounds the error and stays open, whatever ended it.
void EditNumber(const ScreenColors& colors, int& ending, std::string& fieldText, int row, int& col);

}  // namespace gw
