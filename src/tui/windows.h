// The framed window with a drop shadow that most screens open over the desktop, and the centred
// message box that opens at the cursor row. Each is an object its opener owns: it saves what it
// covers when it opens and puts it back when it is closed or goes out of scope, so any number
// may be open at once as long as they close in the reverse order of their opening. While the
// program's end unwinds past one, it leaves the screen as the end drew it.
#pragma once

#include "tui/colors.h"
#include "tui/rect.h"
#include "tui/screen.h"

namespace gw {

class Window {
 public:
  Window() = default;  // not open
  // Opens the window with its outer corners (frame included) at `frame`: the rectangle is
  // blanked in frameAttr, framed with a double line and shadowed to the right and below.
  Window(const Rect& frame, const ScreenColors& colors);

  // Puts back every cell the window and its shadow covered; nothing when it is not open.
  void Close() { covered_.Restore(); }
  // Lets the window go without putting anything back: for a window its owner draws over.
  void Forget() { covered_.Release(); }
  bool IsOpen() const { return covered_.Holds(); }
  const Rect& Frame() const { return frame_; }

 private:
  Rect frame_;
  SavedArea covered_;
};

[[nodiscard]] Window OpenWindow(int top, int left, int bottom, int right,
                                const ScreenColors& colors);

class MessageBox {
 public:
  MessageBox() = default;  // not open
  // Opens a box of `lines` text rows and `width` columns of text at the cursor row, centred, and
  // leaves the cursor at the first text position. A box that would reach below row 22 is cut
  // there.
  MessageBox(int lines, int width, const ScreenColors& colors);

  // Puts back the rows the box covered; nothing when it is not open.
  void Close() { covered_.Restore(); }
  // Lets the box go without putting anything back: for a box its owner wipes out itself.
  void Forget() { covered_.Release(); }
  bool IsOpen() const { return covered_.Holds(); }

 private:
  SavedArea covered_;
};

[[nodiscard]] MessageBox OpenMessageBox(int lines, int width, const ScreenColors& colors);

}  // namespace gw
