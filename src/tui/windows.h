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
  Window(Window&& other) noexcept;
  Window& operator=(Window&& other) noexcept;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Puts back every cell the window and its shadow covered; nothing when it is not open.
  void Close();
  // Lets the window go without putting anything back: for a window its owner draws over.
  void Forget() { open_ = false; }
  bool IsOpen() const { return open_; }
  const Rect& Frame() const { return frame_; }

 private:
  Rect frame_;
  SavedArea covered_;
  bool open_ = false;
  int openedDuring_ = 0;  // exceptions in flight when it opened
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
  MessageBox(MessageBox&& other) noexcept;
  MessageBox& operator=(MessageBox&& other) noexcept;
  MessageBox(const MessageBox&) = delete;
  MessageBox& operator=(const MessageBox&) = delete;
  ~MessageBox();

  // Puts back the rows the box covered; nothing when it is not open.
  void Close();
  // Lets the box go without putting anything back: for a box its owner wipes out itself.
  void Forget() { open_ = false; }
  bool IsOpen() const { return open_; }

 private:
  SavedArea covered_;
  bool open_ = false;
  int openedDuring_ = 0;
};

[[nodiscard]] MessageBox OpenMessageBox(int lines, int width, const ScreenColors& colors);

}  // namespace gw
