/*
 * Draws the framed, shadowed windows and the message boxes centred at the cursor row, each holding
 * a SavedArea of what it covers so that closing it puts the screen back. The save area is set up
 * before any drawing, so it holds the cells as they were, shadow cells included.
 */
#include "tui/windows.h"

#include <algorithm>
#include <string>

#include "platform/cp437.h"

namespace gw {

namespace {

constexpr int kMessageBoxLowestRow = 22;
constexpr int kWindowFrameStyle = 2;  // double line

std::string BoxLine(char leftChar, char fill, char rightChar, int width) {
  // The line is width + 4 cells: two borders around width + 2 fill cells, leaving a one-cell
  // margin on either side of the text.
  std::string line(static_cast<std::size_t>(width + 2), fill);
  return leftChar + line + rightChar;
}

}  // namespace

// --- windows

Window::Window(const Rect& frame, const ScreenColors& colors)
    : frame_(frame), covered_(Rect{frame.top, frame.left, frame.bottom + 1, frame.right + 2}) {
  const auto [top, left, bottom, right] = frame;
  // The pointer is hidden only while the blank and the frame are drawn; the shadow is painted
  // after it is shown again.
  HidePointer();
  ClearRectangle(top, left, bottom, right, colors.frameAttr);
  DrawFrame(top, left, bottom, right, kWindowFrameStyle, colors.frameAttr);
  ShowPointer();
  // The shadow takes two columns on the right from the second row down, and the row below from the
  // third column on, which is why the saved rectangle reaches one row down and two columns right.
  PaintAttribute(top + 1, right + 1, bottom, right + 2, kShadowAttr);
  PaintAttribute(bottom + 1, left + 2, bottom + 1, right + 2, kShadowAttr);
}

Window OpenWindow(int top, int left, int bottom, int right, const ScreenColors& colors) {
  return Window(Rect{top, left, bottom, right}, colors);
}

// --- message boxes

MessageBox::MessageBox(int lines, int width, const ScreenColors& colors) {
  const int top = CursorRow();
  // Cursor row 10 with 3 lines puts the bottom border at row 14; cursor row 21 with 3 lines would
  // reach 25 and is cut to 22, leaving no text row between the borders.
  const int bottom = std::min(top + lines + 1, kMessageBoxLowestRow);
  // Whole rows from the top down to the one under the bottom border; a box opened below the
  // lowest row has its borders the other way up.
  covered_ = SavedArea(Rect{std::min(top, bottom), 1,
                            std::min(std::max(top, bottom + 1), kScreenRows), kScreenCols});

  // Centred on column 40: width 30 gives left 23 and right 56, the 34 cells BoxLine draws.
  const int left = 40 - (width + 4) / 2;
  const int right = left + width + 3;
  PutTextAt(BoxLine(kDoubleTopLeft, kDoubleHorizontal, kDoubleTopRight, width), top, left,
            colors.frameAttr);
  for (int r = top + 1; r < bottom; ++r) {
    PutTextAt(BoxLine(kDoubleVertical, ' ', kDoubleVertical, width), r, left, colors.frameAttr);
  }
  PutTextAt(BoxLine(kDoubleBottomLeft, kDoubleHorizontal, kDoubleBottomRight, width), bottom, left,
            colors.frameAttr);
  PaintAttribute(top + 1, right + 1, bottom, right + 2, kShadowAttr);
  PaintAttribute(bottom + 1, left + 2, bottom + 1, right + 2, kShadowAttr);
  // The row under the top border, past the border and the margin column.
  SetCursor(top + 1, left + 2);
}

MessageBox OpenMessageBox(int lines, int width, const ScreenColors& colors) {
  return MessageBox(lines, width, colors);
}

}  // namespace gw
