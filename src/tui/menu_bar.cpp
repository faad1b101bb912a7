#include "tui/menu_bar.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "tui/popup_menu.h"
#include "tui/screen.h"
#include "tui/system.h"

namespace gw {

namespace {

constexpr int kLeftButton = 1, kRightButton = 2;

// The key of each Alt combination, by scan code from 1; Alt with a digit is scan code 120 up.
constexpr std::string_view kAltTable = "1234567890     QWERTYUIOP    ASDFGHJKL     ZXCVBNM";
constexpr int kAltDigitBase = 119;

constexpr int kBarRow = 1;
constexpr int kBoxTop = 2;  // the pull-down hangs from the bar

struct Area {
  int top = 0, left = 0, bottom = 0, right = 0;
};

struct BarState {
  bool open = false;
  CellBuffer barRow;        // what row 1 held before the bar
  CellBuffer pullDownArea;  // what the open pull-down covers
  bool areaSaved = false;
  Area area;
  int openMenu = -1;  // -1: no pull-down open
  int count = 0;      // N, the items of the open menu
  int width = 0;      // W, its longest item
  int left = 0;       // L, its box's left column
  bool anySelectable = false;
  int highlightedItem = 0;
  int rowUnit = 8;
  int screenRows = kScreenRows;
  // Carried over from one opening to the next.
  int previousRow = 0;
  int previousCol = 0;
  bool mouseChose = false;
  bool altSeen = false;
  bool altArmed = false;
};

BarState g_bar;

// The arguments of one call, read and written in place.
struct BarCall {
  const MenuTexts& text;
  const MenuFlags& disabled;
  int& menuIndex;
  int& menuItem;
  std::string& menuKey;
  const ScreenColors& colors;
};

// --- the menu table

int MenuCount(const MenuTexts& text) {
  return text.empty() ? 0 : static_cast<int>(text[0].size());
}

const std::string& TextAt(const MenuTexts& text, int item, int menu) {
  static const std::string kNone;
  if (item < 0 || item >= static_cast<int>(text.size())) return kNone;
  const auto& row = text[static_cast<std::size_t>(item)];
  if (menu < 0 || menu >= static_cast<int>(row.size())) return kNone;
  return row[static_cast<std::size_t>(menu)];
}

bool DisabledAt(const MenuFlags& disabled, int item, int menu) {
  if (item < 0 || item >= static_cast<int>(disabled.size())) return false;
  const auto& row = disabled[static_cast<std::size_t>(item)];
  if (menu < 0 || menu >= static_cast<int>(row.size())) return false;
  return row[static_cast<std::size_t>(menu)] != 0;
}

char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// Items of the open menu that the highlight may rest on.
bool Selectable(const BarCall& c, int item) {
  if (item < 1 || item > g_bar.count) return false;
  return TextAt(c.text, item, g_bar.openMenu) != "-" &&
         !DisabledAt(c.disabled, item, g_bar.openMenu);
}

int FirstSelectable(const BarCall& c) {
  for (int item = 1; item <= g_bar.count; ++item) {
    if (Selectable(c, item)) return item;
  }
  return 0;
}

int LastSelectable(const BarCall& c) {
  for (int item = g_bar.count; item >= 1; --item) {
    if (Selectable(c, item)) return item;
  }
  return 0;
}

// The next selectable item in the direction, wrapping between 1 and N.
int StepSelectable(const BarCall& c, int direction) {
  int item = c.menuItem;
  for (int k = 0; k < g_bar.count; ++k) {
    item += direction;
    if (item < 1) item = g_bar.count;
    if (item > g_bar.count) item = 1;
    if (Selectable(c, item)) return item;
  }
  return c.menuItem;
}

// --- titles on the bar

int TitleColumn(const MenuTexts& text, int menu) {
  int column = 2;
  for (int m = 0; m < menu; ++m) column += static_cast<int>(TextAt(text, 0, m).size()) + 2;
  return column;
}

// A title's area is the title with one column either side.
Area TitleArea(const MenuTexts& text, int menu) {
  const int column = TitleColumn(text, menu);
  return {kBarRow, column - 1, kBarRow, column + static_cast<int>(TextAt(text, 0, menu).size())};
}

// The menu whose title area holds the column; -1 past the last title.
int TitleAt(const MenuTexts& text, int col) {
  for (int m = 0; m < MenuCount(text); ++m) {
    const Area a = TitleArea(text, m);
    if (col >= a.left && col <= a.right) return m;
  }
  return -1;
}

void PaintTitle(const MenuTexts& text, int menu, int attr) {
  const Area a = TitleArea(text, menu);
  PaintAttribute(a.top, a.left, a.bottom, std::min(a.right, kScreenCols), attr);
}

// The bar's background made bright, on black.
int TitleAttr(int barAttr) {
  return barAttr / 16 + 8;
}

// --- the pull-down box

std::string Edge(int leftChar, int fillChar, int rightChar, int width) {
  std::string edge(static_cast<std::size_t>(width + 4), static_cast<char>(fillChar));
  edge.front() = static_cast<char>(leftChar);
  edge.back() = static_cast<char>(rightChar);
  return edge;
}

void MeasureItems(const BarCall& c, int menu) {
  g_bar.count = 0;
  g_bar.width = 0;
  while (!TextAt(c.text, g_bar.count + 1, menu).empty()) {
    ++g_bar.count;
    g_bar.width = std::max(g_bar.width, static_cast<int>(TextAt(c.text, g_bar.count, menu).size()));
  }
  g_bar.anySelectable = FirstSelectable(c) != 0;
}

// Under its title, shifted left when the box and its shadow would pass column 80.
void PlacePullDown(const BarCall& c, int menu) {
  g_bar.left = TitleColumn(c.text, menu) - 1;
  if (g_bar.width + g_bar.left + 3 >= kScreenCols) g_bar.left = kScreenCols - g_bar.width - 3;
}

void SavePullDownArea() {
  g_bar.area = {kBoxTop, g_bar.left, g_bar.count + 4,
                std::min(g_bar.left + g_bar.width + 5, kScreenCols)};
  SaveRectangle(g_bar.area.top, g_bar.area.left, g_bar.area.bottom, g_bar.area.right,
                g_bar.pullDownArea);
  g_bar.areaSaved = true;
}

void PutBackPullDownArea() {
  if (!g_bar.areaSaved) return;
  RestoreRectangle(g_bar.area.top, g_bar.area.left, g_bar.area.bottom, g_bar.area.right,
                   g_bar.pullDownArea);
  g_bar.areaSaved = false;
}

void DrawBoxItem(const BarCall& c, int menu, int item) {
  const int row = item + 2;
  const int left = g_bar.left;
  const int width = g_bar.width;
  const int frameAttr = c.colors.frameAttr;
  const std::string& text = TextAt(c.text, item, menu);
  if (text == "-") {
    PutTextAt(Edge(195, 196, 180, width), row, left, frameAttr);
    return;
  }
  std::string padded = text;
  padded.resize(static_cast<std::size_t>(width), ' ');
  const int attr = DisabledAt(c.disabled, item, menu) ? c.colors.disabledAttr : c.colors.textAttr;
  // The blank beside each border belongs to the highlight bar, so it takes the item colours:
  // a row looks the same drawn afresh as after the highlight has left it.
  PutTextAt(std::string(1, static_cast<char>(179)), row, left, frameAttr);
  PutTextAt(" ", row, left + 1, c.colors.textAttr);
  PutTextAt(padded, row, left + 2, attr);
  PutTextAt(" ", row, left + width + 2, c.colors.textAttr);
  PutTextAt(std::string(1, static_cast<char>(179)), row, left + width + 3, frameAttr);
}

void DrawBox(const BarCall& c, int menu) {
  const int left = g_bar.left;
  const int width = g_bar.width;
  const int count = g_bar.count;
  HidePointer();
  PutTextAt(Edge(213, 205, 184, width), kBoxTop, left, c.colors.frameAttr);
  for (int item = 1; item <= count; ++item) DrawBoxItem(c, menu, item);
  PutTextAt(Edge(192, 196, 217, width), count + 3, left, c.colors.frameAttr);
  ShowPointer();
  if (left + width + 4 < kScreenCols) {
    PaintAttribute(3, left + width + 4, count + 4, left + width + 5, kShadowAttr);
  }
  PaintAttribute(count + 4, left + 2, count + 4, left + width + 3, kShadowAttr);
}

// Opens the pull-down of menuIndex; over itself redraws the open one without saving again.
void OpenPullDown(const BarCall& c, bool overItself) {
  const int menu = c.menuIndex;
  if (!overItself) {
    PutBackPullDownArea();
    if (g_bar.openMenu >= 0) PaintTitle(c.text, g_bar.openMenu, c.colors.barAttr);
  }
  PaintTitle(c.text, menu, TitleAttr(c.colors.barAttr));
  g_bar.openMenu = menu;

  MeasureItems(c, menu);
  if (c.menuItem != 0 && !Selectable(c, c.menuItem)) c.menuItem = 0;
  if (c.menuItem == 0) c.menuItem = FirstSelectable(c);

  PlacePullDown(c, menu);
  if (g_bar.count > 0) {
    if (!overItself) SavePullDownArea();
    DrawBox(c, menu);
  }
  g_bar.highlightedItem = 0;  // the box is freshly drawn
}

void PaintItemBar(int item, int attr) {
  PaintAttribute(item + 2, g_bar.left + 1, item + 2, g_bar.left + g_bar.width + 2, attr);
}

void Highlight(const BarCall& c) {
  if (g_bar.anySelectable) {
    if (g_bar.highlightedItem != 0) PaintItemBar(g_bar.highlightedItem, c.colors.textAttr);
    if (c.menuItem != 0) PaintItemBar(c.menuItem, c.colors.highlightAttr);
  }
  g_bar.highlightedItem = c.menuItem;
  SetCursor(c.menuItem + 2, g_bar.left + 1);
}

void SwitchMenu(const BarCall& c, int menu) {
  c.menuIndex = menu;
  c.menuItem = 0;  // the new pull-down highlights its first selectable item
  OpenPullDown(c, false);
}

// --- opening and closing

int RowUnit(int screenRows) {
  return screenRows > 43 && DosVersion() == 1000 ? 7 : 8;
}

void OpenBar(const BarCall& c) {
  g_bar.open = true;
  const int lastItem = static_cast<int>(c.text.size()) - 1;
  g_bar.barRow.assign(kScreenCols, 0);
  g_bar.pullDownArea.assign(static_cast<std::size_t>(std::max(lastItem + 2, 0) * kScreenCols), 0);
  SaveRectangle(kBarRow, 1, kBarRow, kScreenCols, g_bar.barRow);
  DrawMenuBar(c.text, c.colors.barAttr);
  g_bar.screenRows = ScreenRows();
  ConfinePointer(1, 1, g_bar.screenRows, kScreenCols);
  g_bar.rowUnit = RowUnit(g_bar.screenRows);
  g_bar.openMenu = -1;
  g_bar.areaSaved = false;
  SetCursorVisible(false);
  OpenPullDown(c, false);
  Highlight(c);
}

void CloseBar() {
  if (!g_bar.open) return;
  PutBackPullDownArea();
  RestoreRectangle(kBarRow, 1, kBarRow, kScreenCols, g_bar.barRow);
  g_bar.barRow.clear();
  g_bar.barRow.shrink_to_fit();
  g_bar.pullDownArea.clear();
  g_bar.pullDownArea.shrink_to_fit();
  g_bar.open = false;
  g_bar.openMenu = -1;
}

// The caller may have changed the menu or the item since the last call.
void FollowCallerChanges(const BarCall& c) {
  if (c.menuIndex != g_bar.openMenu) OpenPullDown(c, false);
  if (c.menuItem != g_bar.highlightedItem) {
    if (c.menuItem != 0 && !Selectable(c, c.menuItem)) c.menuItem = 0;
    Highlight(c);
  }
}

// --- the mouse

bool OverItem(int row, int col) {
  return row >= 3 && row <= g_bar.count + 2 && col > g_bar.left &&
         col < g_bar.left + g_bar.width + 2;
}

// The left button alone is held and the pointer moved (or was just pressed).
void PointAt(const BarCall& c, int row, int col) {
  if (OverItem(row, col)) {
    const int item = row - 2;
    if (Selectable(c, item)) {
      c.menuItem = item;
      g_bar.mouseChose = true;
    }
  } else if (row == kBarRow) {
    const int menu = TitleAt(c.text, col);
    if (menu >= 0) c.menuIndex = menu;
    c.menuItem = 0;
    if (c.menuIndex != g_bar.openMenu) {
      OpenPullDown(c, false);
      c.menuItem = 0;  // the mouse opens a pull-down with nothing highlighted
    }
    g_bar.mouseChose = true;
  } else {
    c.menuItem = 0;
    g_bar.mouseChose = true;
  }
}

// The button went up after a mouse selection.
void ReleaseAt(const BarCall& c, int row, int col) {
  if (OverItem(row, col)) {
    if (c.menuItem != 0) c.menuKey = std::string(1, kEnter);
  } else if (row == kBarRow) {
    if (!g_bar.anySelectable) {
      c.menuKey = std::string(1, kEnter);  // a title without items is a command of its own
    } else {
      c.menuItem = FirstSelectable(c);
      Highlight(c);
    }
  } else {
    c.menuKey = std::string(1, kEsc);
  }
}

void FollowMouse(const BarCall& c) {
  int buttons = 0, presses = 0, x = 0, y = 0;
  MousePresses(kLeftButton, buttons, presses, x, y);
  if (presses == 0) {
    int held = 0;
    MouseState(x, y, held);
  }
  const int row = y / g_bar.rowUnit + 1;
  const int col = x / 8 + 1;
  const bool moved = row != g_bar.previousRow || col != g_bar.previousCol || presses > 0;

  if (buttons == kLeftButton && moved) {
    PointAt(c, row, col);
    Highlight(c);
  } else if (buttons & kRightButton) {
    c.menuKey = std::string(1, kEsc);
    WaitForMouseRelease(kRightButton);
  }
  if (buttons == 0 && g_bar.mouseChose) {
    g_bar.mouseChose = false;
    ReleaseAt(c, row, col);
  }
  g_bar.previousRow = row;
  g_bar.previousCol = col;
}

// --- keys

// The key of an Alt combination; 0 for a scan code outside the table or on one of its gaps.
char AltTableCharacter(int scanCode) {
  if (scanCode > kAltDigitBase) scanCode -= kAltDigitBase;
  if (scanCode < 1 || scanCode > static_cast<int>(kAltTable.size())) return 0;
  const char c = kAltTable[static_cast<std::size_t>(scanCode - 1)];
  return c == ' ' ? 0 : c;
}

// The first menu between the two key titles whose title begins with the letter; -1 if none.
int MenuWithInitial(const BarCall& c, char letter) {
  for (int m = 1; m < MenuCount(c.text) - 1; ++m) {
    const std::string& title = TextAt(c.text, 0, m);
    if (!title.empty() && UpperCase(title[0]) == letter) return m;
  }
  return -1;
}

// Alt with a title's first letter opens that menu; any other letter goes on as a hot letter.
void TakeAltCombination(const BarCall& c) {
  const char key = AltTableCharacter(static_cast<unsigned char>(c.menuKey[1]));
  c.menuKey = key == 0 ? std::string() : std::string(1, key);
  if (key < 'A' || key > 'Z') return;
  const int menu = MenuWithInitial(c, key);
  if (menu < 0) return;
  if (menu != g_bar.openMenu) SwitchMenu(c, menu);
  c.menuKey.clear();
}

int FindHotLetter(const BarCall& c, int from, int to, char key) {
  for (int item = from; item <= to; ++item) {
    const std::string& text = TextAt(c.text, item, g_bar.openMenu);
    if (!DisabledAt(c.disabled, item, g_bar.openMenu) && !text.empty() && text[0] == key) {
      return item;
    }
  }
  return 0;
}

// Highlights (without choosing) the next item that begins with the key, wrapping round once.
void SearchHotLetter(const BarCall& c, bool altNow) {
  const char key = UpperCase(c.menuKey[0]);
  c.menuKey[0] = key;
  int found = FindHotLetter(c, c.menuItem + 1, g_bar.count, key);
  if (found == 0) found = FindHotLetter(c, 1, g_bar.count, key);
  if (found == 0) return;
  c.menuItem = found;
  if (altNow) g_bar.altArmed = true;  // releasing Alt will choose it
}

void FollowExtendedKey(const BarCall& c) {
  const int lastMenu = MenuCount(c.text) - 1;
  switch (static_cast<unsigned char>(c.menuKey[1])) {
    case kScanUp:
      if (g_bar.anySelectable) c.menuItem = StepSelectable(c, -1);
      break;
    case kScanDown:
      if (g_bar.anySelectable) c.menuItem = StepSelectable(c, +1);
      break;
    case kScanHome:
      if (g_bar.anySelectable) c.menuItem = FirstSelectable(c);
      break;
    case kScanEnd:
      if (g_bar.anySelectable) c.menuItem = LastSelectable(c);
      break;
    case kScanLeft:
      if (lastMenu >= 0) SwitchMenu(c, c.menuIndex == 0 ? lastMenu : c.menuIndex - 1);
      break;
    case kScanRight:
      if (lastMenu >= 0) SwitchMenu(c, c.menuIndex >= lastMenu ? 0 : c.menuIndex + 1);
      break;
    default:
      break;  // the caller's key
  }
}

// One look at the keyboard and the mouse; true when Enter or Esc ended the menu.
bool LookAtInput(const BarCall& c) {
  // Alt held while a hot letter is typed and then released chooses the item the letter found.
  if (AltKeyDown() != 0) g_bar.altSeen = true;
  c.menuKey = PollKeyboard();
  const bool altNow = AltKeyDown() != 0;
  if (!altNow && g_bar.altSeen && g_bar.altArmed) {
    c.menuKey = std::string(1, kEnter);
    g_bar.altSeen = false;
    g_bar.altArmed = false;
  }

  if (c.colors.mousePresent != 0) FollowMouse(c);

  if (c.menuKey.size() == 2 && altNow) TakeAltCombination(c);

  if (c.menuKey.size() == 1) {
    const char key = c.menuKey[0];
    if (key == kEnter || key == kEsc) return true;
    if (key != '-' && g_bar.anySelectable) SearchHotLetter(c, altNow);
  } else if (c.menuKey.size() == 2 && c.menuKey[0] == '\0') {
    FollowExtendedKey(c);
  }
  Highlight(c);
  return false;
}

}  // namespace

void MenuBar(const MenuTexts& menuText, const MenuFlags& menuDisabled, int& menuIndex,
             int& menuItem, std::string& menuKey, int& menuMode, const ScreenColors& colors) {
  if (menuMode == kPopupClose) {
    CloseBar();
    return;
  }
  if (menuIndex < 0 || menuIndex >= MenuCount(menuText)) menuIndex = 0;
  const BarCall call{menuText, menuDisabled, menuIndex, menuItem, menuKey, colors};
  const bool modal = menuMode == kPopupModal;
  if (g_bar.open && menuMode == kPopupRedraw) {
    if (menuIndex == g_bar.openMenu) {
      OpenPullDown(call, true);
      Highlight(call);
    }
  } else if (!(g_bar.open && menuMode == kPopupPoll)) {
    OpenBar(call);
  }
  FollowCallerChanges(call);

  for (;;) {
    if (LookAtInput(call)) {
      if (modal) {
        CloseBar();
      } else {
        menuMode = kPopupDone;
      }
      return;
    }
    if (!modal) {
      menuMode = kPopupPoll;
      return;
    }
  }
}

void DrawMenuBar(const MenuTexts& menuText, int attr) {
  std::string line(kScreenCols, ' ');
  for (int m = 0; m < MenuCount(menuText); ++m) {
    const std::string& title = TextAt(menuText, 0, m);
    const int start = TitleColumn(menuText, m) - 1;
    for (std::size_t i = 0; i < title.size() && start + static_cast<int>(i) < kScreenCols; ++i) {
      line[static_cast<std::size_t>(start) + i] = title[i];
    }
  }
  PutTextAt(line, kBarRow, 1, attr);
}

AttributeRoles MenuAttributeRoles(const ScreenColors& colors) {
  return {colors.textAttr, colors.disabledAttr, colors.highlightAttr, colors.barAttr,
          TitleAttr(colors.barAttr)};
}

void ResetMenuBarState() {
  g_bar = BarState{};
}

}  // namespace gw
