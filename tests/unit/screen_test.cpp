/*
 * Exercises the text-screen layer against the scripted console that the ConsoleTest fixture
 * supplies as console. Text and attributes are written and read by 1-based row and column on a 25
 * by 80 grid. Rectangles are saved, cleared, framed, scrolled and restored, and the tests also
 * cover the mouse pointer's show level, presses, confinement and colours, and the clock that
 * PollKeyboard redraws. Mouse positions come back in units of 8 per cell counted from 0, so column
 * 10 is x 72. Drawing that runs off the grid is cut to it.
 */
#include "tui/screen.h"

#include <gtest/gtest.h>

#include "screens/opening_screen.h"
#include "test_support.h"

namespace gw::test {
namespace {

class ScreenTest : public ConsoleTest {};

// Ten characters from column 75 put six in columns 75 to 80 and wrap the other four to row 6 from
// column 1; the cursor stays where it was set.
TEST_F(ScreenTest, TextAtTheCursorWrapsPastColumn80AndLeavesTheCursor) {
  SetCursor(5, 75);
  PutTextAtCursor("ABCDEFGHIJ", 0x1F);
  EXPECT_EQ(console.Text(5, 75, 6), "ABCDEF");
  EXPECT_EQ(console.Text(6, 1, 4), "GHIJ");
  EXPECT_EQ(console.Attr(6, 4), 0x1F);
  EXPECT_EQ(CursorRow(), 5);
  EXPECT_EQ(CursorColumn(), 75);
}

// Both kKeepAttribute and -1 leave the painted 0x4E in place, and a clear with kKeepAttribute
// blanks only the characters.
TEST_F(ScreenTest, KeepAttributeWritesCharactersOnly) {
  PaintAttribute(3, 1, 3, 80, 0x4E);
  PutTextAt("hello", 3, 10, kKeepAttribute);
  PutTextAt("x", 3, 20, -1);
  EXPECT_EQ(console.Text(3, 10, 5), "hello");
  EXPECT_EQ(console.Attr(3, 10), 0x4E);
  EXPECT_EQ(console.Attr(3, 20), 0x4E);
  ClearRectangle(3, 10, 3, 14, kKeepAttribute);
  EXPECT_EQ(console.Text(3, 10, 5), "     ");
  EXPECT_EQ(console.Attr(3, 12), 0x4E);
}

// Items 1 to 3 go one per row from the cursor, each padded or cut to 12 characters: the empty item
// 2 gives 12 blanks, and item 3 is cut to LongerThanTw.
TEST_F(ScreenTest, StringColumnPadsToTheWidth) {
  std::vector<std::string> list = {"", "Alpha", "", "LongerThanTwelve"};
  SetCursor(4, 10);
  PutStringColumn(list, 1, 3, 1, 12, 0x30);
  EXPECT_EQ(console.Text(4, 10, 13), "Alpha        ");
  EXPECT_EQ(console.Text(5, 10, 12), std::string(12, ' '));
  EXPECT_EQ(console.Text(6, 10, 13), "LongerThanTw ");
}

// Restoring the same rectangle from word 0 of the buffer must give back every cell, characters and
// attributes, over whatever was drawn in between.
TEST_F(ScreenTest, SaveDrawRestoreGivesBackEveryCell) {
  FillScreen();
  const auto before = console.Cells();
  CellBuffer buffer;
  SaveRectangle(4, 10, 12, 50, buffer, 0);
  ClearRectangle(4, 10, 12, 50, 0x70);
  DrawFrame(4, 10, 12, 50, 2, 0x31);
  RestoreRectangle(4, 10, 12, 50, buffer, 0);
  EXPECT_EQ(console.Cells(), before);
}

// Row r holds ten copies of the letter 'a' + r - 6 in attribute r. After a scroll by 2, row 6
// holds row 8's c in attribute 8, and the two freed rows are blanked in their own attributes, 19
// and 20. A scroll by 0 changes nothing.
TEST_F(ScreenTest, ScrollUpBlanksTheLastRowsInTheirOldColours) {
  for (int r = 6; r <= 20; ++r) PutTextAt(std::string(10, static_cast<char>('a' + r - 6)), r, 5, r);
  PutTextAt("outside", 6, 30, 0x07);
  ScrollRectangleUp(6, 5, 20, 14, 2);
  EXPECT_EQ(console.Text(6, 5, 10), std::string(10, 'c'));
  EXPECT_EQ(console.Attr(6, 5), 8);
  EXPECT_EQ(console.Text(18, 5, 10), std::string(10, 'o'));
  EXPECT_EQ(console.Text(19, 5, 10), std::string(10, ' '));
  EXPECT_EQ(console.Attr(19, 5), 19);
  EXPECT_EQ(console.Attr(20, 5), 20);
  EXPECT_EQ(console.Text(6, 30, 7), "outside");
  ScrollRectangleUp(6, 5, 20, 14, 0);
  EXPECT_EQ(console.Text(6, 5, 10), std::string(10, 'c'));
}

// Samples the four corners, a top-edge cell and a left-edge cell; style 42, outside the numbered
// styles, draws all six with an asterisk.
TEST_F(ScreenTest, FrameStyles) {
  struct Case {
    int style;
    std::string corners;  // TL TR BL BR, then horizontal and vertical
  } cases[] = {
      {1, "\xDA\xBF\xC0\xD9\xC4\xB3"},
      {2, "\xC9\xBB\xC8\xBC\xCD\xBA"},
      {3, "\xD5\xB8\xD4\xBE\xCD\xB3"},
      {4, "\xD6\xB7\xD3\xBD\xC4\xBA"},
      {42, "******"},
  };
  for (const auto& c : cases) {
    DrawFrame(2, 2, 5, 9, c.style, 0x31);
    const std::string got = {
        static_cast<char>(CharacterAt(2, 2)), static_cast<char>(CharacterAt(2, 9)),
        static_cast<char>(CharacterAt(5, 2)), static_cast<char>(CharacterAt(5, 9)),
        static_cast<char>(CharacterAt(2, 5)), static_cast<char>(CharacterAt(3, 2))};
    EXPECT_EQ(got, c.corners) << "style " << c.style;
  }
}

// The pointer shows only at level 0. It is hidden after the reset, and two shows reach 0 and stop
// there. Two hides then take it to -2, so it needs two more shows to appear.
TEST_F(ScreenTest, PointerLevelNests) {
  ASSERT_TRUE(MouseReset());
  EXPECT_FALSE(console.Mouse().PointerShown());
  ShowPointer();
  ShowPointer();  // never above 0
  EXPECT_TRUE(console.Mouse().PointerShown());
  HidePointer();
  HidePointer();
  ShowPointer();
  EXPECT_FALSE(console.Mouse().PointerShown());
  ShowPointer();
  EXPECT_TRUE(console.Mouse().PointerShown());
  // A drawing that hides the pointer around itself leaves a hidden pointer hidden.
  HidePointer();
  PaintAttribute(1, 1, 1, 1, 0x70);
  EXPECT_FALSE(console.Mouse().PointerShown());
}

// With no mouse driver, every query answers 0 whatever its outputs held before, and saving the
// state fails.
TEST_F(ScreenTest, NoMouseDriverAnswersZero) {
  console.SetMouseAvailable(false);
  EXPECT_FALSE(MouseReset());
  int x = 1, y = 1, buttons = 1, count = 1;
  MouseState(x, y, buttons);
  EXPECT_EQ(x + y + buttons, 0);
  MousePresses(MouseButton::kLeft, buttons, count, x, y);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(MouseStateSize(), 0);
  std::string state(64, '\0');
  EXPECT_FALSE(SaveMouseState(state));
}

// A press at row 3, column 10 is reported at x (10 - 1) * 8 = 72 and y (3 - 1) * 8 = 16. Reading
// the presses clears the count, and restoring the state saved before the read brings the press
// back.
TEST_F(ScreenTest, MousePressesAreCountedPerButtonAndRestoredWithTheState) {
  ASSERT_TRUE(MouseReset());
  console.MousePress(3, 10).Wait(1);
  console.PollKey();
  console.PollKey();
  std::string state(static_cast<std::size_t>(MouseStateSize()), '\0');
  ASSERT_TRUE(SaveMouseState(state));
  int buttons = 0, count = 0, x = 0, y = 0;
  MousePresses(MouseButton::kLeft, buttons, count, x, y);
  EXPECT_EQ(buttons, ButtonBit(MouseButton::kLeft));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(x, 9 * 8);
  EXPECT_EQ(y, 2 * 8);
  MousePresses(MouseButton::kLeft, buttons, count, x, y);
  EXPECT_EQ(count, 0);
  ASSERT_TRUE(RestoreMouseState(state));  // the same press is reported again
  MousePresses(MouseButton::kLeft, buttons, count, x, y);
  EXPECT_EQ(count, 1);
}

// Confined to rows 5 to 8 and columns 10 to 20, a move to 0, 0 lands on column 10, row 5 (x 72, y
// 32), and a move to 1000, 1000 lands on column 20, row 8 (x 152, y 56).
TEST_F(ScreenTest, ConfineKeepsThePointerInside) {
  ASSERT_TRUE(MouseReset());
  ConfinePointer(5, 10, 8, 20);
  MovePointer(0, 0);
  int x, y, b;
  MouseState(x, y, b);
  EXPECT_EQ(x, 9 * 8);
  EXPECT_EQ(y, 4 * 8);
  MovePointer(1000, 1000);
  MouseState(x, y, b);
  EXPECT_EQ(x, 19 * 8);
  EXPECT_EQ(y, 7 * 8);
}

// Both colours are masked with 0x77 and inverted: 0x30 gives 0x30 ^ 0x77 = 0x47.
TEST_F(ScreenTest, PointerStyleInvertsBothColours) {
  ASSERT_TRUE(MouseReset());
  SetPointerStyle(-2, -2);
  EXPECT_EQ(console.Mouse().PointerAttribute(0x1F), (0x1F & 0x77) ^ 0x77);
  EXPECT_EQ(console.Mouse().PointerAttribute(0x30), 0x47);
}

// Hours 0 and 24 both read 12 am, 12 reads pm and 13 reads 01; each field is two digits.
TEST(ClockTextTest, HoursMinutesSecondsAndTheHalfOfTheDay) {
  EXPECT_EQ(ClockText(24, 0, 0), "12:00:00 am");  // hours are not wrapped at 24
  EXPECT_EQ(ClockText(12, 30, 1), "12:30:01 pm");
  EXPECT_EQ(ClockText(0, 10, 1), "12:10:01 am");
  EXPECT_EQ(ClockText(13, 5, 9), "01:05:09 pm");
}

// The first text is one second past the time read, so 23:59:59 shows 12:00:00 am. After that the
// clock moves on a second only when PollKeyboard runs after 18 ticks: 17 ticks leave it unchanged,
// and the 18th advances it. After StopClock the text is no longer updated.
TEST_F(ScreenTest, ClockShowsOneSecondAfterTheTimeReadThenTicksEvery18Ticks) {
  struct Case {
    TimeOfDay start;
    std::string first;
  } cases[] = {
      {{23, 59, 59}, "12:00:00 am"}, {{12, 30, 0}, "12:30:01 pm"}, {{0, 10, 0}, "12:10:01 am"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    console.SetTime(c.start);
    console.SetTicks(5000);
    StartClock(24, 70, 0x3F);
    EXPECT_EQ(console.Text(24, 70, 11), c.first);
    EXPECT_EQ(console.Attr(24, 70), 0x3F);
    StopClock();
  }
  console.SetTime({12, 30, 0});
  StartClock(24, 70, 0x3F);
  console.Wait(17);
  for (int i = 0; i < 17; ++i) PollKeyboard();
  EXPECT_EQ(console.Text(24, 70, 11), "12:30:01 pm");
  console.Wait(1);
  PollKeyboard();
  EXPECT_EQ(console.Text(24, 70, 11), "12:30:02 pm");
  StopClock();
  console.Wait(40);
  for (int i = 0; i < 40; ++i) PollKeyboard();
  EXPECT_EQ(console.Text(24, 70, 11), "12:30:02 pm");  // the last text stays
}

// A system clock in a leap second reads 60 seconds; the clock carries it like any other minute's
// end instead of counting on past 59 for ever.
TEST_F(ScreenTest, ALeapSecondCarriesIntoTheNextMinute) {
  // Every read gives second 60; the clock starts at 11:00:00 and shows 11:00:01 after 18 ticks.
  struct LeapSecondConsole : ScriptedConsole {
    TimeOfDay Now() override { return {10, 59, 60}; }
  } leap;
  // The screen draws on leap until it is bound back at the end, so the fixture's console is in use
  // again afterwards.
  BindConsole(leap);
  StartClock(24, 70, 0x3F);
  EXPECT_EQ(leap.Text(24, 70, 11), "11:00:00 am");
  leap.Wait(18);
  for (int i = 0; i < 18; ++i) PollKeyboard();
  EXPECT_EQ(leap.Text(24, 70, 11), "11:00:01 am");
  StopClock();
  BindConsole(console);
}

// The file holds a 7-byte header, then 2000 character and attribute pairs, one for each of the 25
// × 80 cells. It is written in lower case and named in upper case when loaded. A missing file
// leaves the screen as it was.
TEST_F(ScreenTest, ScreenImageSkipsTheHeaderAndLeavesTheScreenWhenMissing) {
  std::vector<std::uint8_t> image(7, 0xFD);
  for (int i = 0; i < 2000; ++i) {
    image.push_back(static_cast<std::uint8_t>('A' + i % 26));
    image.push_back(0x1E);
  }
  WriteBytes("grd-opn.dat", image);
  LoadScreenImage("GRD-OPN.DAT");
  EXPECT_EQ(console.Text(1, 1, 3), "ABC");
  EXPECT_EQ(console.Attr(25, 80), 0x1E);
  PutTextAt("keep", 1, 1, 7);
  LoadScreenImage("MISSING.DAT");
  EXPECT_EQ(console.Text(1, 1, 4), "keep");
}

// Rectangles that reach past the screen are cut to it: nothing outside the grid or the buffer is
// read or written, and what lies on the screen behaves as usual.
TEST_F(ScreenTest, RectanglesPastTheScreenTouchOnlyTheScreen) {
  FillScreen();
  // The rectangle is cut to rows 20 to 25, so rows 22 to 25 move up two and rows 24 and 25 are
  // blanked in their old attributes; columns 11 onward are not touched.
  ScrollRectangleUp(20, 1, 30, 10, 2);
  EXPECT_EQ(console.Text(20, 1, 10), FilledRow(22, 10));
  EXPECT_EQ(console.Text(23, 1, 10), FilledRow(25, 10));
  EXPECT_EQ(console.Text(24, 1, 10), std::string(10, ' '));
  EXPECT_EQ(console.Text(25, 1, 10), std::string(10, ' '));
  EXPECT_EQ(console.Attr(25, 1), FillAttr(25));
  EXPECT_EQ(console.Text(24, 11, 5), FilledRow(24, 5));

  // Each rectangle is saved, cleared and restored, and the screen must match its earlier cells
  // exactly, whether the rectangle is inverted, runs off an edge or starts before the buffer.
  struct Case {
    int top, left, bottom, right, firstWord;
  } cases[] = {
      {3, 3, 4, 4, -2},     // a word index before the buffer
      {5, 5, 3, 5, 0},      // bottom above top
      {5, 9, 5, 2, 4},      // right left of left
      {24, 78, 27, 83, 0},  // past the bottom right corner
      {-1, -1, 2, 2, 0},    // before the top left corner
  };
  for (const Case& c : cases) {
    const auto before = console.Cells();
    CellBuffer buffer;
    SaveRectangle(c.top, c.left, c.bottom, c.right, buffer, c.firstWord);
    ClearRectangle(c.top, c.left, c.bottom, c.right, 0x70);
    RestoreRectangle(c.top, c.left, c.bottom, c.right, buffer, c.firstWord);
    EXPECT_EQ(console.Cells(), before) << c.top << "," << c.left << " word " << c.firstWord;
  }
}

// Text given a cell far off the screen is not there to write or read, however far away it is.
TEST_F(ScreenTest, TextFarOffTheScreenWritesAndReadsNothing) {
  const auto before = console.Cells();
  // These are rows and columns far outside 1 to 25 and 1 to 80, up to the largest int, plus row 26
  // just below the screen. Nothing is written, and each read gives an empty string.
  const std::pair<int, int> far[] = {{53687093, 1}, {1, 2147483647}, {-53687090, 1}, {26, 1}};
  for (const auto& [row, col] : far) {
    PutTextAt("far", row, col, 0x4F);
    EXPECT_EQ(ReadScreenText(row, col, 3), "") << row << "," << col;
  }
  EXPECT_EQ(console.Cells(), before);
}

TEST_F(ScreenTest, ColorTerminalFollowsTheTerminal) {
  // ColorTerminal reports the console's current colour setting each time it is asked.
  console.SetColor(false);
  EXPECT_FALSE(ColorTerminal());
  console.SetColor(true);
  EXPECT_TRUE(ColorTerminal());
}

}  // namespace
}  // namespace gw::test
