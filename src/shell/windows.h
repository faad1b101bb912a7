// The framed window with a drop shadow that most screens open over the desktop, and the centred
// message box that opens at the cursor row. Each saves what it covers and puts it back on close.
// One window and one message box may be open at a time (both at once is fine).
#pragma once

#include "tui/colors.h"

namespace gw {

void OpenWindow(int top, int left, int bottom, int right, const ScreenColors& colors);
void CloseWindow(int top, int left, int bottom, int right);

// Opens a box of `lines` text rows and `width` columns of text at the cursor row, centred, and
// leaves the cursor at the first text position. A box that would reach below row 22 is cut there.
void OpenMessageBox(int lines, int width, const ScreenColors& colors);
void CloseMessageBox();
bool MessageBoxOpen();

}  // namespace gw
