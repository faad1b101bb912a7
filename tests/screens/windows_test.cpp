#include "tui/windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"
#include "tui/menu_bar.h"
#include "tui/popup_menu.h"
#include "tui/screen.h"

namespace gw::test {
namespace {

class WindowsTest : public ConsoleTest {
 protected:
  WindowsTest() { FillScreen(); }
  std::string Area(int top, int left, int bottom, int right) {
    return AreaText(console, top, left, bottom, right);
  }
  ScreenColors colors;
};

TEST_F(WindowsTest, WindowFrameShadowAndExactRestore) {
  const auto before = console.Cells();
  {
    Window window = OpenWindow(7, 13, 10, 20, colors);
    EXPECT_EQ(Area(7, 13, 11, 22), Lines({"╔══════╗gg",  //
                                          "║      ║hh",  // shadows keep the characters
                                          "║      ║ii",  //
                                          "╚══════╝jj",  //
                                          "kkkkkkkkkk"}));
    EXPECT_EQ(console.Attr(8, 16), colors.frameAttr);
    EXPECT_EQ(console.Attr(7, 21), FillAttr(7));  // the first row has no shadow
    EXPECT_EQ(console.Attr(8, 21), kShadowAttr);
    EXPECT_EQ(console.Attr(8, 22), kShadowAttr);
    EXPECT_EQ(console.Attr(11, 14), FillAttr(11));
    EXPECT_EQ(console.Attr(11, 15), kShadowAttr);
    EXPECT_EQ(console.Attr(11, 22), kShadowAttr);
    EXPECT_EQ(console.Attr(12, 22), FillAttr(12));
  }
  EXPECT_EQ(console.Cells(), before);  // put back when its object goes
}

TEST_F(WindowsTest, MessageBoxGeometry) {
  struct Case {
    int row, lines, width, left, right;
  } cases[] = {{15, 1, 19, 29, 51}, {16, 1, 52, 12, 67}, {9, 12, 58, 9, 70}};
  const auto before = console.Cells();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "width " << c.width);
    SetCursor(c.row, 1);
    MessageBox box = OpenMessageBox(c.lines, c.width, colors);
    EXPECT_EQ(console.Char(c.row, c.left), 201);
    EXPECT_EQ(console.Char(c.row, c.right), 187);
    EXPECT_EQ(console.Char(c.row + c.lines + 1, c.left), 200);
    EXPECT_EQ(console.Attr(c.row + 1, c.right + 1), kShadowAttr);
    EXPECT_EQ(console.Attr(c.row + c.lines + 2, c.left + 2), kShadowAttr);
    EXPECT_EQ(CursorRow(), c.row + 1);
    EXPECT_EQ(CursorColumn(), c.left + 2);
    box.Close();
    EXPECT_EQ(console.Cells(), before);
  }
}

TEST_F(WindowsTest, MessageBoxIsCutAtRow22) {
  const auto before = console.Cells();
  SetCursor(20, 1);
  MessageBox box = OpenMessageBox(5, 20, colors);
  EXPECT_EQ(Area(20, 28, 23, 51), Lines({"╔══════════════════════╗",  //
                                         "║                      ║",  // one text row
                                         "╚══════════════════════╝",  //
                                         FilledRow(23, 24)}));
  box.Close();
  EXPECT_EQ(console.Cells(), before);
  box.Close();  // nothing open: nothing happens
  EXPECT_EQ(console.Cells(), before);
}

// F1 and F10 open their boxes over whatever box a screen has open, beside its window: each
// close takes away its own box only.
TEST_F(WindowsTest, TwoBoxesAndAWindowOpenAtOnceCloseInTurn) {
  const auto before = console.Cells();
  Window window = OpenWindow(5, 10, 18, 60, colors);
  PutTextAt("window text", 6, 12, colors.textAttr);
  const auto withWindow = console.Cells();
  SetCursor(9, 1);
  MessageBox outer = OpenMessageBox(12, 58, colors);
  PutTextAtCursor("outer", colors.textAttr);
  const auto withOuter = console.Cells();
  SetCursor(15, 31);
  MessageBox inner = OpenMessageBox(1, 19, colors);
  PutTextAtCursor("inner", colors.textAttr);
  EXPECT_EQ(Area(15, 29, 17, 51), Lines({"╔═════════════════════╗",  //
                                         "║ inner               ║",  //
                                         "╚═════════════════════╝"}));

  inner.Close();
  EXPECT_EQ(console.Cells(), withOuter);
  outer.Close();
  EXPECT_EQ(console.Cells(), withWindow);
  window.Close();
  EXPECT_EQ(console.Cells(), before);
}

TEST_F(WindowsTest, ABoxForgottenByItsOwnerIsNotPutBackLater) {
  SetCursor(2, 1);
  MessageBox box = OpenMessageBox(1, 18, colors);
  ClearRectangle(2, 29, 4, 50, 0);  // the owner wipes it out itself
  box.Forget();
  EXPECT_FALSE(box.IsOpen());
  const auto after = console.Cells();
  box.Close();
  EXPECT_EQ(console.Cells(), after);
}

// Below the lowest row a box may use, it is drawn cut and still put back exactly, without
// touching anything off the screen.
TEST_F(WindowsTest, ABoxOpenedBelowRow22IsPutBackExactly) {
  const auto before = console.Cells();
  for (int row : {22, 23, 24, 25}) {
    SetCursor(row, 1);
    MessageBox box = OpenMessageBox(2, 20, colors);
    EXPECT_EQ(console.Char(22, 28), 200) << row;  // the bottom border
    box.Close();
    EXPECT_EQ(console.Cells(), before) << row;
  }
}

// A box torn down by the program's end leaves the screen as the end drew it.
TEST_F(WindowsTest, TheProgramsEndLeavesOpenBoxesDrawn) {
  const bool ended = Run([&] {
    SetCursor(16, 1);
    MessageBox box = OpenMessageBox(1, 30, colors);
    Window window = OpenWindow(3, 3, 6, 20, colors);
    console.EndProgram(0);
  });
  EXPECT_TRUE(ended);
  EXPECT_EQ(console.Char(16, 23), 201);
  EXPECT_EQ(console.Char(3, 3), 201);
}

// --- the one save area under them all

TEST_F(WindowsTest, ASavedAreaPutsBackWhatItHeldOnceAndOnlyOnce) {
  const Rect area{4, 10, 6, 30};
  struct Case {
    const char* name;
    // Saves the area, draws over it and does with the save what the case says; the screen at
    // the end is compared with the one before (true) or with the drawing (false).
    std::function<void(SavedArea&)> act;
    bool putBack;
  } cases[] = {
      {"goes out of scope", [](SavedArea&) {}, true},
      {"restored, then drawn over again",
       [&](SavedArea& s) {
         s.Restore();
         ClearRectangle(area.top, area.left, area.bottom, area.right, 0x07);
       },
       false},
      {"released", [](SavedArea& s) { s.Release(); }, false},
      {"handed over to a new owner that goes", [](SavedArea& s) { SavedArea owner = std::move(s); },
       true},
  };
  for (const Case& c : cases) {
    FillScreen();
    const auto before = console.Cells();
    auto drawn = console.Cells();
    {
      SavedArea saved(area);
      ClearRectangle(area.top, area.left, area.bottom, area.right, 0x07);
      drawn = console.Cells();
      c.act(saved);
      if (!c.putBack) drawn = console.Cells();
    }
    EXPECT_EQ(console.Cells(), c.putBack ? before : drawn) << c.name;
  }
}

TEST_F(WindowsTest, ASavedAreaMovedOverAnotherPutsTheOtherBackFirst) {
  const auto before = console.Cells();
  SavedArea first(Rect{3, 3, 5, 20});
  ClearRectangle(3, 3, 5, 20, 0x07);
  SavedArea second(Rect{10, 3, 12, 20});
  ClearRectangle(10, 3, 12, 20, 0x07);
  first = std::move(second);  // the first picture goes; the second is now the first's to keep
  EXPECT_EQ(console.Text(3, 3, 18), FilledRow(3, 18));
  EXPECT_EQ(console.Text(10, 3, 18), std::string(18, ' '));
  first.Restore();
  EXPECT_EQ(console.Cells(), before);
}

// Every widget that covers the screen keeps what it covered the same way: put back when its
// object goes, left drawn while the program's end unwinds past it.
TEST_F(WindowsTest, EveryWidgetPutsBackAsItGoesButNotAtTheProgramsEnd) {
  const ScreenColors scheme = SchemeColors();
  const MenuTexts bar = {{"F1=Help", "Data", "F10=Quit"}, {"", "Data Entry...", ""}};
  const MenuFlags none(2, std::vector<bool>(3, false));
  const std::vector<std::string> items = {"", "One", "Two"};
  struct Case {
    const char* name;
    std::function<std::shared_ptr<void>()> open;  // the widget, open on the screen
    int row, col;                                 // a cell it draws on
  } cases[] = {
      {"window", [&] { return std::make_shared<Window>(OpenWindow(8, 10, 12, 40, scheme)); }, 8,
       10},
      {"message box",
       [&] {
         SetCursor(15, 1);
         return std::make_shared<MessageBox>(OpenMessageBox(1, 19, scheme));
       },
       15, 29},
      {"list",
       [&] {
         auto list = std::make_shared<PopupMenu>();
         SetCursor(5, 50);
         list->Open(items, 1, 6, 0, scheme);
         return list;
       },
       5, 50},
      {"menu bar",
       [&] {
         auto menu = std::make_shared<MenuBar>();
         menu->Run(MenuRequest::kOpen, {bar, none, {true, false, true}}, {1, 1}, scheme);
         return menu;
       },
       2, 10},
  };
  for (const Case& c : cases) {
    FillScreen();
    const auto before = console.Cells();
    console.Wait(1);
    c.open().reset();
    EXPECT_EQ(console.Cells(), before) << c.name;

    console.Wait(1);
    EXPECT_TRUE(Run([&] {
      const std::shared_ptr<void> widget = c.open();
      console.EndProgram(0);
    })) << c.name;
    EXPECT_NE(console.Char(c.row, c.col), FillChar(c.row)) << c.name;
  }
}

}  // namespace
}  // namespace gw::test
