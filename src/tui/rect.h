// A screen area: rows and columns from 1, top, left, bottom, right, inclusive.
#pragma once

namespace gw {

struct Rect {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;

  int Rows() const { return bottom - top + 1; }
  int Columns() const { return right - left + 1; }
  bool Contains(int row, int col) const {
    return row >= top && row <= bottom && col >= left && col <= right;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace gw
