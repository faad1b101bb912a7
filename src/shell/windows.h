// The framed window with a drop shadow that most screens open over the desktop, and the centred
// message box that opens at the cursor row. Each saves what it covers and puts it back on close.
// One window may be open at a time. A message box may be open beside it, and the help and the
// exit question open theirs over it; each close takes away the innermost box.
#pragma once

#include "tui/colors.h"

namespace gw {

void OpenWindow(int top, int left, int bottom, int right, const ScreenColors& colors);
void CloseWindow(int top, int left, int bottom, int right);

// Opens a box of `lines` text rows and `width` columns of text at the cursor row, centred, and
// leaves the cursor at the first text position. A box that would reach below row 22 is cut there.
void OpenMessageBox(int lines, int width, const ScreenColors& colors);
void CloseMessageBox();
// Forgets the innermost box without putting back what it covered: for a box its owner wipes out
// itself.
void DropMessageBox();
bool MessageBoxOpen();

}  // namespace gw
