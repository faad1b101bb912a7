#include "tui/menu_bar.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "tui/keyboard.h"
#include "tui/rect.h"
#include "tui/screen.h"

namespace gw {

namespace {

constexpr int kLeftButtonAlone = ButtonBit(MouseButton::kLeft);

constexpr int kBarRow = 1;
constexpr int kBoxTop = 2;  // the pull-down hangs from the bar

// What the bar remembers between calls.
struct BarState {
  bool open = false;
  SavedArea barRow;        // what row 1 held before the bar
  SavedArea pullDownArea;  // what the open pull-down covers; empty when nothing is saved
  int openMenu = -1;       // -1: no pull-down open
  int count = 0;           // N, the items of the open menu
  int width = 0;           // W, its longest item
  int left = 0;            // L, its box's left column
  bool anySelectable = false;
  int highlightedItem = 0;
  // Carried over from one opening to the next.
  int previousRow = 0;
  int previousCol = 0;
  bool mouseChose = false;
  bool altSeen = false;
  bool altArmed = false;
};

// One call: the bar, the caller's table, and the selection and key the look works on.
struct BarCall {
  BarState& bar;
  const MenuTexts& text;
  const MenuFlags& disabled;
  const std::vector<bool>& keyTitle;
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
  return row[static_cast<std::size_t>(menu)];
}

// Items of the open menu that the highlight may rest on.
bool Selectable(const BarCall& c, int item) {
  BarState& bar = c.bar;
  if (item < 1 || item > bar.count) return false;
  return TextAt(c.text, item, bar.openMenu) != "-" && !DisabledAt(c.disabled, item, bar.openMenu);
}

int FirstSelectable(const BarCall& c) {
  BarState& bar = c.bar;
  for (int item = 1; item <= bar.count; ++item) {
    if (Selectable(c, item)) return item;
  }
  return 0;
}

int LastSelectable(const BarCall& c) {
  BarState& bar = c.bar;
  for (int item = bar.count; item >= 1; --item) {
    if (Selectable(c, item)) return item;
  }
  return 0;
}

// The next selectable item in the direction, wrapping between 1 and N.
int StepSelectable(const BarCall& c, int direction) {
  BarState& bar = c.bar;
  int item = c.menuItem;
  for (int k = 0; k < bar.count; ++k) {
    item += direction;
    if (item < 1) item = bar.count;
    if (item > bar.count) item = 1;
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
Rect TitleArea(const MenuTexts& text, int menu) {
  const int column = TitleColumn(text, menu);
  return {kBarRow, column - 1, kBarRow, column + static_cast<int>(TextAt(text, 0, menu).size())};
}

// The menu whose title area holds the column; -1 past the last title.
int TitleAt(const MenuTexts& text, int col) {
  for (int m = 0; m < MenuCount(text); ++m) {
    const Rect a = TitleArea(text, m);
    if (col >= a.left && col <= a.right) return m;
  }
  return -1;
}

void PaintTitle(const MenuTexts& text, int menu, int attr) {
  const Rect a = TitleArea(text, menu);
  PaintAttribute(a.top, a.left, a.bottom, std::min(a.right, kScreenCols), attr);
}

// The bar's background made bright, on black.
int TitleAttr(int barAttr) {
  return barAttr / 16 + 8;
}

// --- the pull-down box

std::string Edge(char leftChar, char fillChar, char rightChar, int width) {
  std::string edge(static_cast<std::size_t>(width + 4), fillChar);
  edge.front() = leftChar;
  edge.back() = rightChar;
  return edge;
}

void MeasureItems(const BarCall& c, int menu) {
  BarState& bar = c.bar;
  bar.count = 0;
  bar.width = 0;
  while (!TextAt(c.text, bar.count + 1, menu).empty()) {
    ++bar.count;
    bar.width = std::max(bar.width, static_cast<int>(TextAt(c.text, bar.count, menu).size()));
  }
  bar.anySelectable = FirstSelectable(c) != 0;
}

// Under its title, shifted left when the box and its shadow would pass column 80.
void PlacePullDown(const BarCall& c, int menu) {
  BarState& bar = c.bar;
  bar.left = TitleColumn(c.text, menu) - 1;
  if (bar.width + bar.left + 3 >= kScreenCols) bar.left = kScreenCols - bar.width - 3;
}

void SavePullDownArea(BarState& bar) {
  bar.pullDownArea = SavedArea(
      Rect{kBoxTop, bar.left, bar.count + 4, std::min(bar.left + bar.width + 5, kScreenCols)});
}

void PutBackPullDownArea(BarState& bar) {
  bar.pullDownArea.Restore();
}

void DrawBoxItem(const BarCall& c, int menu, int item) {
  BarState& bar = c.bar;
  const int row = item + 2;
  const int left = bar.left;
  const int width = bar.width;
  const int frameAttr = c.colors.frameAttr;
  const std::string& text = TextAt(c.text, item, menu);
  if (text == "-") {
    PutTextAt(Edge(kSingleTeeRight, kSingleHorizontal, kSingleTeeLeft, width), row, left,
              frameAttr);
    return;
  }
  std::string padded = text;
  padded.resize(static_cast<std::size_t>(width), ' ');
  const int attr = DisabledAt(c.disabled, item, menu) ? c.colors.disabledAttr : c.colors.textAttr;
  // The blank beside each border belongs to the highlight bar, so it takes the item colours:
  // a row looks the same drawn afresh as after the highlight has left it.
  PutTextAt(std::string(1, kSingleVertical), row, left, frameAttr);
  PutTextAt(" ", row, left + 1, c.colors.textAttr);
  PutTextAt(padded, row, left + 2, attr);
  PutTextAt(" ", row, left + width + 2, c.colors.textAttr);
  PutTextAt(std::string(1, kSingleVertical), row, left + width + 3, frameAttr);
}

void DrawBox(const BarCall& c, int menu) {
  BarState& bar = c.bar;
  const int left = bar.left;
  const int width = bar.width;
  const int count = bar.count;
  HidePointer();
  PutTextAt(Edge(kDoubleAcrossSingleTopLeft, kDoubleHorizontal, kDoubleAcrossSingleTopRight, width),
            kBoxTop, left, c.colors.frameAttr);
  for (int item = 1; item <= count; ++item) DrawBoxItem(c, menu, item);
  PutTextAt(Edge(kSingleBottomLeft, kSingleHorizontal, kSingleBottomRight, width), count + 3, left,
            c.colors.frameAttr);
  ShowPointer();
  if (left + width + 4 < kScreenCols) {
    PaintAttribute(3, left + width + 4, count + 4, left + width + 5, kShadowAttr);
  }
  PaintAttribute(count + 4, left + 2, count + 4, left + width + 3, kShadowAttr);
}

// Opens the pull-down of menuIndex; over itself redraws the open one without saving again.
void OpenPullDown(const BarCall& c, bool overItself) {
  BarState& bar = c.bar;
  const int menu = c.menuIndex;
  if (!overItself) {
    PutBackPullDownArea(bar);
    if (bar.openMenu >= 0) PaintTitle(c.text, bar.openMenu, c.colors.barAttr);
  }
  PaintTitle(c.text, menu, TitleAttr(c.colors.barAttr));
  bar.openMenu = menu;

  MeasureItems(c, menu);
  if (c.menuItem != 0 && !Selectable(c, c.menuItem)) c.menuItem = 0;
  if (c.menuItem == 0) c.menuItem = FirstSelectable(c);

  PlacePullDown(c, menu);
  if (bar.count > 0) {
    if (!overItself) SavePullDownArea(bar);
    DrawBox(c, menu);
  }
  bar.highlightedItem = 0;  // the box is freshly drawn
}

void PaintItemBar(const BarState& bar, int item, int attr) {
  PaintAttribute(item + 2, bar.left + 1, item + 2, bar.left + bar.width + 2, attr);
}

void Highlight(const BarCall& c) {
  BarState& bar = c.bar;
  if (bar.anySelectable) {
    if (bar.highlightedItem != 0) PaintItemBar(bar, bar.highlightedItem, c.colors.textAttr);
    if (c.menuItem != 0) PaintItemBar(bar, c.menuItem, c.colors.highlightAttr);
  }
  bar.highlightedItem = c.menuItem;
  SetCursor(c.menuItem + 2, bar.left + 1);
}

void SwitchMenu(const BarCall& c, int menu) {
  c.menuIndex = menu;
  c.menuItem = 0;  // the new pull-down highlights its first selectable item
  OpenPullDown(c, false);
}

// --- opening and closing

void CloseBar(BarState& bar) {
  if (!bar.open) return;
  PutBackPullDownArea(bar);
  bar.barRow.Restore();
  bar.open = false;
  bar.openMenu = -1;
}

// A bar opened again over itself puts back what it covered first, as a list does.
void OpenBar(const BarCall& c) {
  BarState& bar = c.bar;
  CloseBar(bar);
  bar.open = true;
  bar.barRow = SavedArea(Rect{kBarRow, 1, kBarRow, kScreenCols});
  DrawMenuBar(c.text, c.colors.barAttr);
  ConfinePointer(1, 1, kScreenRows, kScreenCols);
  bar.openMenu = -1;
  SetCursorVisible(false);
  OpenPullDown(c, false);
  Highlight(c);
}

// The caller may have changed the menu or the item since the last call.
void FollowCallerChanges(const BarCall& c) {
  BarState& bar = c.bar;
  if (c.menuIndex != bar.openMenu) OpenPullDown(c, false);
  if (c.menuItem != bar.highlightedItem) {
    if (c.menuItem != 0 && !Selectable(c, c.menuItem)) c.menuItem = 0;
    Highlight(c);
  }
}

// --- the mouse

bool OverItem(const BarState& bar, int row, int col) {
  return row >= 3 && row <= bar.count + 2 && col > bar.left && col < bar.left + bar.width + 2;
}

// The left button alone is held and the pointer moved (or was just pressed).
void PointAt(const BarCall& c, int row, int col) {
  BarState& bar = c.bar;
  if (OverItem(bar, row, col)) {
    const int item = row - 2;
    if (Selectable(c, item)) {
      c.menuItem = item;
      bar.mouseChose = true;
    }
  } else if (row == kBarRow) {
    const int menu = TitleAt(c.text, col);
    if (menu >= 0) c.menuIndex = menu;
    c.menuItem = 0;
    if (c.menuIndex != bar.openMenu) {
      OpenPullDown(c, false);
      c.menuItem = 0;  // the mouse opens a pull-down with nothing highlighted
    }
    bar.mouseChose = true;
  } else {
    c.menuItem = 0;
    bar.mouseChose = true;
  }
}

// The button went up after a mouse selection.
void ReleaseAt(const BarCall& c, int row, int col) {
  BarState& bar = c.bar;
  if (OverItem(bar, row, col)) {
    if (c.menuItem != 0) c.menuKey = kEnterKey;
  } else if (row == kBarRow) {
    if (!bar.anySelectable) {
      c.menuKey = kEnterKey;  // a title without items is a command of its own
    } else {
      c.menuItem = FirstSelectable(c);
      Highlight(c);
    }
  } else {
    c.menuKey = kEscKey;
  }
}

void FollowMouse(const BarCall& c) {
  BarState& bar = c.bar;
  const PointerLook look = LookAtLeftButton();
  const int buttons = look.buttons, presses = look.presses, row = look.row, col = look.col;
  const bool moved = row != bar.previousRow || col != bar.previousCol || presses > 0;

  if (buttons == kLeftButtonAlone && moved) {
    PointAt(c, row, col);
    Highlight(c);
  } else if (buttons & ButtonBit(MouseButton::kRight)) {
    c.menuKey = kEscKey;
    WaitForMouseRelease(ButtonBit(MouseButton::kRight));
  }
  if (buttons == 0 && bar.mouseChose) {
    bar.mouseChose = false;
    ReleaseAt(c, row, col);
  }
  bar.previousRow = row;
  bar.previousCol = col;
}

// --- keys

bool IsKeyTitle(const BarCall& c, int menu) {
  return menu >= 0 && menu < static_cast<int>(c.keyTitle.size()) &&
         c.keyTitle[static_cast<std::size_t>(menu)];
}

// The first menu whose title begins with the letter, the key titles passed over; -1 if none.
int MenuWithInitial(const BarCall& c, char letter) {
  for (int m = 0; m < MenuCount(c.text); ++m) {
    if (IsKeyTitle(c, m)) continue;
    const std::string& title = TextAt(c.text, 0, m);
    if (!title.empty() && UpperCase(title[0]) == letter) return m;
  }
  return -1;
}

// Alt with a title's first letter opens that menu; any other letter goes on as a hot letter.
void TakeAltCombination(const BarCall& c) {
  BarState& bar = c.bar;
  const char key = AltTableCharacter(static_cast<unsigned char>(c.menuKey[1]));
  c.menuKey = key == 0 ? std::string() : std::string(1, key);
  if (key < 'A' || key > 'Z') return;
  const int menu = MenuWithInitial(c, key);
  if (menu < 0) return;
  if (menu != bar.openMenu) SwitchMenu(c, menu);
  c.menuKey.clear();
}

int FindHotLetter(const BarCall& c, int from, int to, char key) {
  BarState& bar = c.bar;
  for (int item = from; item <= to; ++item) {
    const std::string& text = TextAt(c.text, item, bar.openMenu);
    if (!DisabledAt(c.disabled, item, bar.openMenu) && !text.empty() && text[0] == key) {
      return item;
    }
  }
  return 0;
}

// Highlights (without choosing) the next item that begins with the key, wrapping round once.
void SearchHotLetter(const BarCall& c, bool altNow) {
  BarState& bar = c.bar;
  const char key = UpperCase(c.menuKey[0]);
  c.menuKey[0] = key;
  int found = FindHotLetter(c, c.menuItem + 1, bar.count, key);
  if (found == 0) found = FindHotLetter(c, 1, bar.count, key);
  if (found == 0) return;
  c.menuItem = found;
  if (altNow) bar.altArmed = true;  // releasing Alt will choose it
}

void FollowExtendedKey(const BarCall& c) {
  BarState& bar = c.bar;
  const int lastMenu = MenuCount(c.text) - 1;
  switch (static_cast<unsigned char>(c.menuKey[1])) {
    case kScanUp:
      if (bar.anySelectable) c.menuItem = StepSelectable(c, -1);
      break;
    case kScanDown:
      if (bar.anySelectable) c.menuItem = StepSelectable(c, +1);
      break;
    case kScanHome:
      if (bar.anySelectable) c.menuItem = FirstSelectable(c);
      break;
    case kScanEnd:
      if (bar.anySelectable) c.menuItem = LastSelectable(c);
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
  BarState& bar = c.bar;
  // Alt held while a hot letter is typed and then released chooses the item the letter found.
  if (AltKeyDown()) bar.altSeen = true;
  c.menuKey = NextKey(GlobalKeys::kPassThrough);  // the caller serves F1 and F10
  const bool altNow = AltKeyDown();
  if (!altNow && bar.altSeen && bar.altArmed) {
    c.menuKey = kEnterKey;
    bar.altSeen = false;
    bar.altArmed = false;
  }

  if (MousePresent()) FollowMouse(c);

  if (c.menuKey.size() == 2 && altNow) TakeAltCombination(c);

  if (c.menuKey.size() == 1) {
    const char key = c.menuKey[0];
    if (key == kEnter || key == kEsc) return true;
    if (key != '-' && bar.anySelectable) SearchHotLetter(c, altNow);
  } else if (c.menuKey.size() == 2 && c.menuKey[0] == '\0') {
    FollowExtendedKey(c);
  }
  Highlight(c);
  return false;
}

}  // namespace

struct MenuBar::State : BarState {};

MenuBar::MenuBar() : state_(std::make_unique<State>()) {}

// An open bar goes with its save areas, the pull-down's first.
MenuBar::~MenuBar() = default;

bool MenuBar::IsOpen() const {
  return state_->open;
}

void MenuBar::Close() {
  CloseBar(*state_);
}

MenuResult MenuBar::Run(MenuRequest request, const MenuTable& table, MenuSelection selection,
                        const ScreenColors& colors) {
  BarState& bar = *state_;
  int menuIndex = selection.menu;
  int menuItem = selection.item;
  std::string menuKey;
  if (menuIndex < 0 || menuIndex >= MenuCount(table.text)) menuIndex = 0;
  const BarCall call{bar,       table.text, table.disabled, table.keyTitle,
                     menuIndex, menuItem,   menuKey,        colors};
  if (bar.open && request == MenuRequest::kRedraw) {
    if (menuIndex == bar.openMenu) {
      OpenPullDown(call, true);
      Highlight(call);
    }
  } else if (!(bar.open && request == MenuRequest::kLook)) {
    OpenBar(call);
  }
  FollowCallerChanges(call);

  MenuOutcome outcome = MenuOutcome::kStillOpen;
  if (LookAtInput(call)) {
    outcome = menuKey == kEscKey ? MenuOutcome::kCancelled : MenuOutcome::kChosen;
  }
  return {outcome, {menuIndex, menuItem}, menuKey};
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

}  // namespace gw
