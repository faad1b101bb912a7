// A scripted console that keeps the screen as it was when each key of the script was read, so
// that a test can look at the screens a run went through (a window that is gone by the end).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "scripted_console.h"

namespace gw::test {

using ScreenCells = std::array<Cell, kScreenCells>;

class RecordingConsole : public ScriptedConsole {
 public:
  std::string PollKey() override {
    const ScreenCells screen = Cells();
    std::string key = ScriptedConsole::PollKey();
    if (!key.empty()) screens.push_back(screen);
    return key;
  }
  // One element per key read (empty looks leave none), in script order.
  std::vector<ScreenCells> screens;
};

// `count` characters of a recorded screen from (row, col), code page 437.
inline std::string TextOf(const ScreenCells& screen, int row, int col, int count) {
  std::string text;
  for (int c = col; c < col + count; ++c)
    text.push_back(static_cast<char>(
        CellChar(screen[static_cast<std::size_t>((row - 1) * kScreenCols + c - 1)])));
  return text;
}

inline int AttrOf(const ScreenCells& screen, int row, int col) {
  return CellAttr(screen[static_cast<std::size_t>((row - 1) * kScreenCols + col - 1)]);
}

}  // namespace gw::test
