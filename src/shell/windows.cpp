#include "shell/windows.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tui/screen.h"

namespace gw {

namespace {

constexpr int kMessageBoxLowestRow = 22;

CellBuffer g_windowSave;

// What a message box covered: whole rows, first to last.
struct MessageBoxSave {
  int firstRow = 0;
  int lastRow = 0;
  CellBuffer cells;
};
// The open boxes, innermost last. A screen has one box at a time, but F1 and F10 open theirs over
// whatever box the screen has open, and the screen's own close must still take its box away.
std::vector<MessageBoxSave> g_messageBoxes;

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
  // Rows top to bottom + 1; a box opened below the lowest row has its borders the other way up.
  MessageBoxSave save;
  save.firstRow = std::min(top, bottom);
  save.lastRow = std::min(std::max(top, bottom + 1), kScreenRows);
  SaveRectangle(save.firstRow, 1, save.lastRow, kScreenCols, save.cells, 0);
  g_messageBoxes.push_back(std::move(save));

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
  if (g_messageBoxes.empty()) return;
  const MessageBoxSave& save = g_messageBoxes.back();
  RestoreRectangle(save.firstRow, 1, save.lastRow, kScreenCols, save.cells, 0);
  g_messageBoxes.pop_back();
}

void DropMessageBox() {
  if (!g_messageBoxes.empty()) g_messageBoxes.pop_back();
}

bool MessageBoxOpen() {
  return !g_messageBoxes.empty();
}

}  // namespace gw
