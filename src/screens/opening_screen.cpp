#include "screens/opening_screen.h"

#include <string>

#include "platform/cp437.h"
#include "season/screen_image.h"
#include "tui/keyboard.h"
#include "tui/screen.h"

namespace gw {

namespace {

constexpr const char* kTitle = " Gridwise (tm) 1994 ";
constexpr const char* kWelcome = "We Hope You Enjoy Using Gridwise!";
const std::string kPressAnyKey =
    std::string("         ") + kDiamond + "  Press Any Key To Continue  " + kDiamond;

// The title box: " Gridwise (tm) 1994 " in a one-line box 18 wide, centred on rows 2 to 4.
constexpr int kTitleLeft = 29;
constexpr int kTitleRight = 50;

}  // namespace

void LoadScreenImage(std::string_view fileName) {
  if (const auto image = ReadScreenImage(fileName)) PutScreenImage(*image);
}

void PaintDesktopAndStatusRow(const ScreenColors& colors) {
  PaintAttribute(6, 1, 23, 80, colors.desktopAttr);
  PaintAttribute(25, 1, 25, 80, colors.barAttr);
}

void DrawOpeningScreen(const ScreenColors& colors) {
  LoadScreenImage(kOpeningScreenFile);
  PaintDesktopAndStatusRow(colors);
}

Welcome ShowTitleAndWelcome(const ScreenColors& colors) {
  Welcome welcome;
  const std::string title = kTitle;
  SetCursor(2, std::nullopt);
  // The box's interior is exactly as wide as the title.
  welcome.title = OpenMessageBox(1, static_cast<int>(title.size()) - 2, colors);
  PutTextAt(title, CursorRow(), CursorColumn() - 1, colors.textAttr);
  welcome.window = OpenWindow(7, 13, 15, 68, colors);
  PutTextAt(kWelcome, 13, 16, colors.textAttr);
  PutTextAt(kPressAnyKey, 14, 16, colors.textAttr);
  return welcome;
}

void EndWelcome(Welcome& welcome) {
  WaitForKey();
  // The box is wiped out here, so nothing of it is put back later.
  ClearRectangle(2, kTitleLeft, 4, kTitleRight, 0);
  welcome.title.Forget();
  welcome.window.Close();
}

}  // namespace gw
