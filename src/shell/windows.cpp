#include "shell/windows.h"

#include <algorithm>
#include <string>

#include "tui/screen.h"

namespace gw {

namespace {

constexpr int kMessageBoxLowestRow = 22;

CellBuffer g_windowSave;

struct MessageBoxSave {
  bool open = false;
  int top = 0;
  int bottom = 0;
  CellBuffer cells;
} g_messageBox;

}  // namespace

void OpenWindow(int top, int left, int bottom, int right, const ScreenColors& colors) {
  g_windowSave.assign(static_cast<std::size_t>((bottom - top + 2) * (right - left + 3)), 0);
  SaveRectangle(top, left, bottom + 1, right + 2, g_windowSave, 0);
  HidePointer();
  ClearRectangle(top, left, bottom, right, colors.frameAttr);
  DrawFrame(top, left, bottom, right, 2, colors.frameAttr);
  ShowPointer();
  PaintAttribute(top + 1, right + 1, bottom, right + 2, kShadowAttr);
  PaintAttribute(bottom + 1, left + 2, bottom + 1, right + 2, kShadowAttr);
}

void CloseWindow(int top, int left, int bottom, int right) {
  RestoreRectangle(top, left, bottom + 1, right + 2, g_windowSave, 0);
  g_windowSave.clear();
  g_windowSave.shrink_to_fit();
}

void OpenMessageBox(int lines, int width, const ScreenColors& colors) {
  const int top = CursorRow();
  const int bottom = std::min(top + lines + 1, kMessageBoxLowestRow);
  g_messageBox.open = true;
  g_messageBox.top = top;
  g_messageBox.bottom = bottom;
  SaveRectangle(top, 1, bottom + 1, kScreenCols, g_messageBox.cells, 0);

  const int left = 40 - (width + 4) / 2;
  const int right = left + width + 3;
  const std::string rule(static_cast<std::size_t>(width + 2), static_cast<char>(205));
  const std::string blank(static_cast<std::size_t>(width + 2), ' ');
  PutTextAt(std::string(1, static_cast<char>(201)) + rule + static_cast<char>(187), top, left,
            colors.frameAttr);
  for (int r = top + 1; r < bottom; ++r) {
    PutTextAt(std::string(1, static_cast<char>(186)) + blank + static_cast<char>(186), r, left,
              colors.frameAttr);
  }
  PutTextAt(std::string(1, static_cast<char>(200)) + rule + static_cast<char>(188), bottom, left,
            colors.frameAttr);
  PaintAttribute(top + 1, right + 1, bottom, right + 2, kShadowAttr);
  PaintAttribute(bottom + 1, left + 2, bottom + 1, right + 2, kShadowAttr);
  SetCursor(top + 1, left + 2);
}

void CloseMessageBox() {
  if (!g_messageBox.open) return;
  RestoreRectangle(g_messageBox.top, 1, g_messageBox.bottom + 1, kScreenCols, g_messageBox.cells, 0);
  g_messageBox.open = false;
  g_messageBox.cells.clear();
}

bool MessageBoxOpen() { return g_messageBox.open; }

}  // namespace gw
