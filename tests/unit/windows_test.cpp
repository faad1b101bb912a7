#include "shell/windows.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "tui/screen.h"

namespace gw::test {
namespace {

class WindowsTest : public ConsoleTest {
 protected:
  void FillScreen() {
    for (int r = 1; r <= 25; ++r)
      PutTextAt(std::string(80, static_cast<char>('a' + r)), r, 1, 0x10 + r);
  }
  ScreenColors colors;
};

TEST_F(WindowsTest, WindowFrameShadowAndExactRestore) {
  FillScreen();
  const auto before = console.Cells();
  OpenWindow(7, 13, 15, 68, colors);
  EXPECT_EQ(console.Char(7, 13), 201);
  EXPECT_EQ(console.Char(15, 68), 188);
  EXPECT_EQ(console.Char(10, 30), ' ');
  EXPECT_EQ(console.Attr(10, 30), colors.frameAttr);
  EXPECT_EQ(console.Attr(8, 69), kShadowAttr);
  EXPECT_EQ(console.Attr(8, 70), kShadowAttr);
  EXPECT_EQ(console.Char(8, 70), 'a' + 8);   // shadows keep the characters
  EXPECT_EQ(console.Attr(7, 69), 0x10 + 7);  // the first row has no shadow
  EXPECT_EQ(console.Attr(16, 15), kShadowAttr);
  EXPECT_EQ(console.Attr(16, 14), 0x10 + 16);
  CloseWindow(7, 13, 15, 68);
  EXPECT_EQ(console.Cells(), before);
}

TEST_F(WindowsTest, MessageBoxGeometry) {
  struct Case {
    int row, lines, width, left, right;
  } cases[] = {{15, 1, 19, 29, 51}, {16, 1, 52, 12, 67}, {9, 12, 58, 9, 70}};
  for (const auto& c : cases) {
    FillScreen();
    const auto before = console.Cells();
    SetCursor(c.row, 1);
    OpenMessageBox(c.lines, c.width, colors);
    EXPECT_EQ(console.Char(c.row, c.left), 201) << c.width;
    EXPECT_EQ(console.Char(c.row, c.right), 187) << c.width;
    EXPECT_EQ(console.Char(c.row + c.lines + 1, c.left), 200);
    EXPECT_EQ(console.Attr(c.row + 1, c.right + 1), kShadowAttr);
    EXPECT_EQ(console.Attr(c.row + c.lines + 2, c.left + 2), kShadowAttr);
    EXPECT_EQ(CursorRow(), c.row + 1);
    EXPECT_EQ(CursorColumn(), c.left + 2);
    CloseMessageBox();
    EXPECT_EQ(console.Cells(), before);
  }
}

TEST_F(WindowsTest, MessageBoxIsCutAtRow22) {
  FillScreen();
  const auto before = console.Cells();
  SetCursor(20, 1);
  OpenMessageBox(5, 20, colors);
  EXPECT_EQ(console.Char(22, 28), 200);  // bottom border on row 22, one text row
  EXPECT_EQ(console.Char(21, 28), 186);
  EXPECT_EQ(console.Char(23, 28), 'a' + 23);
  CloseMessageBox();
  EXPECT_EQ(console.Cells(), before);
  CloseMessageBox();  // nothing open: nothing happens
  EXPECT_EQ(console.Cells(), before);
}

// F1 and F10 open their boxes over whatever box a screen has open; each close takes away the
// innermost box only.
TEST_F(WindowsTest, BoxesOpenedOverABoxCloseInTurn) {
  FillScreen();
  const auto before = console.Cells();
  SetCursor(16, 1);
  OpenMessageBox(1, 30, colors);
  const auto withOuter = console.Cells();
  SetCursor(9, 1);
  OpenMessageBox(12, 58, colors);
  SetCursor(15, 31);
  OpenMessageBox(1, 19, colors);
  CloseMessageBox();
  CloseMessageBox();
  EXPECT_EQ(console.Cells(), withOuter);
  EXPECT_TRUE(MessageBoxOpen());
  CloseMessageBox();
  EXPECT_EQ(console.Cells(), before);
  EXPECT_FALSE(MessageBoxOpen());
}

TEST_F(WindowsTest, ABoxDroppedByItsOwnerIsNotPutBackLater) {
  FillScreen();
  SetCursor(2, 1);
  OpenMessageBox(1, 18, colors);
  ClearRectangle(2, 29, 4, 50, 0);  // the owner wipes it out itself
  DropMessageBox();
  EXPECT_FALSE(MessageBoxOpen());
  const auto after = console.Cells();
  CloseMessageBox();
  EXPECT_EQ(console.Cells(), after);
}

// Below the lowest row a box may use, it is drawn cut and still put back exactly, without
// touching anything off the screen.
TEST_F(WindowsTest, ABoxOpenedBelowRow22IsPutBackExactly) {
  for (int row : {22, 23, 24, 25}) {
    FillScreen();
    const auto before = console.Cells();
    SetCursor(row, 1);
    OpenMessageBox(2, 20, colors);
    EXPECT_EQ(console.Char(22, 28), 200) << row;  // the bottom border
    CloseMessageBox();
    EXPECT_EQ(console.Cells(), before) << row;
  }
}

}  // namespace
}  // namespace gw::test
