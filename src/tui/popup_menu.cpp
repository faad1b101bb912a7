#include "tui/popup_menu.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/keys.h"
#include "tui/screen.h"
#include "tui/system.h"

namespace gw {

namespace {

constexpr char kSeparatorLine = static_cast<char>(196);
constexpr char kUpArrow = 24, kDownArrow = 25, kThumb = 8;
constexpr char kScrollTrack = static_cast<char>(178);
constexpr char kDoubleVertical = static_cast<char>(186);

constexpr int kLeftButton = 1, kRightButton = 2;
constexpr std::uint32_t kDoubleClickTicks = 10;
constexpr std::uint32_t kFirstRepeatDelay = 4;

// Where the open menu stands; set afresh at each opening.
struct Geometry {
  int top = 0;     // first item row
  int bottom = 0;  // last item row
  int left = 0;    // the frame's left column
  int right = 0;   // the frame's right column (the scroll bar when the list scrolls)
  int width = 0;   // item text width
  int count = 0;   // N, the number of items
  int visible = 0;
  bool scrolls = false;
};

// The mouse's story so far; it carries over from one menu to the next.
struct MouseTrack {
  bool captured = false;  // a press inside the menu owns the mouse until it is released
  bool pressPending = false;
  bool scrollBarHeld = false;
  bool thumbDrag = false;
  bool handedBack = false;
  int previousRow = 0;  // 0: no cell remembered
  int previousCol = 0;
  std::uint32_t repeatTime = 0;
  std::uint32_t lastClickTime = 0;
  int lastClickItem = 0;
};

struct PopupState {
  bool open = false;
  Geometry g;
  int offset = 0;        // items scrolled off above the window
  int highlightRow = 0;  // 0: none yet
  int thumbRow = 0;      // 0: none drawn
  int rowUnit = 8;
  int screenRows = kScreenRows;
  CellBuffer covered;
  MouseTrack mouse;
};

PopupState g_menu;

// --- the items

int LastItem(const std::vector<std::string>& items) {
  for (int i = static_cast<int>(items.size()) - 1; i >= 1; --i) {
    if (!items[static_cast<std::size_t>(i)].empty()) return i;
  }
  return 0;
}

const std::string& ItemText(const std::vector<std::string>& items, int item) {
  static const std::string kNone;
  if (item < 1 || item >= static_cast<int>(items.size())) return kNone;
  return items[static_cast<std::size_t>(item)];
}

bool IsSeparator(const std::vector<std::string>& items, int item) {
  const std::string& text = ItemText(items, item);
  return !text.empty() && text[0] == kSeparatorLine;
}

// A "-" item becomes a line in the caller's list, so later looks skip it by its first character.
void ConvertSeparators(std::vector<std::string>& items, int count, int width) {
  for (int i = 1; i <= count; ++i) {
    std::string& text = items[static_cast<std::size_t>(i)];
    if (text == "-") text.assign(static_cast<std::size_t>(std::max(width, 1)), kSeparatorLine);
  }
}

// The nearest item at or before `from` (at or after, for NextSelectable) that is no separator;
// 0 when there is none.
int PreviousSelectable(const std::vector<std::string>& items, int from) {
  for (int i = from; i >= 1; --i) {
    if (!IsSeparator(items, i)) return i;
  }
  return 0;
}

int NextSelectable(const std::vector<std::string>& items, int from, int count) {
  for (int i = from; i <= count; ++i) {
    if (!IsSeparator(items, i)) return i;
  }
  return 0;
}

// --- colours and geometry

// The frame's colours exchanged: 49 (blue on cyan) gives 19 (cyan on blue).
int ScrollAttr(int frameAttr) {
  return (frameAttr % 8) * 16 + frameAttr / 16;
}

int RowUnit(int screenRows) {
  return screenRows > 43 && DosVersion() >= 1000 ? 7 : 8;
}

// 0 means the last row but one, and nothing lower is allowed, so the shadow fits below.
int SettleMaxRow(int maxRow, int screenRows) {
  const int lowest = screenRows - 1;
  return maxRow <= 0 || maxRow > lowest ? lowest : maxRow;
}

void ConfineToWholeScreen() {
  ConfinePointer(1, 1, g_menu.screenRows, kScreenCols);
}

// The thumb's row for the choice; 0 when the bar is too short to carry one.
int ThumbRow(int choice) {
  const Geometry& g = g_menu.g;
  if (g.visible < 4) return 0;
  const int row = g.top + 1 + (g.visible - 3) * choice / (g.count - 1);
  return std::clamp(row, g.top + 1, g.bottom - 1);
}

int ItemOnRow(int row) {
  return row - g_menu.g.top + g_menu.offset + 1;
}

bool OnItemRow(int row) {
  return row >= g_menu.g.top && row <= g_menu.g.bottom;
}

// --- drawing

std::string Border(char leftCorner, char rightCorner, int width) {
  std::string line(static_cast<std::size_t>(width + 4), static_cast<char>(205));
  line.front() = leftCorner;
  line.back() = rightCorner;
  return line;
}

std::string FitTo(const std::string& text, int cells) {
  std::string fitted = text.substr(0, static_cast<std::size_t>(cells));
  fitted.resize(static_cast<std::size_t>(cells), ' ');
  return fitted;
}

char ScrollBarCharacter(int row) {
  if (row == g_menu.g.top) return kUpArrow;
  if (row == g_menu.g.bottom) return kDownArrow;
  return kScrollTrack;
}

void DrawItemRow(const std::vector<std::string>& items, int row, const ScreenColors& colors) {
  const Geometry& g = g_menu.g;
  PutTextAt(std::string{kDoubleVertical, ' '}, row, g.left, colors.frameAttr);
  PutTextAt(FitTo(ItemText(items, ItemOnRow(row)), g.width + 1), row, g.left + 2, colors.textAttr);
  if (g.scrolls) {
    PutTextAt(std::string(1, ScrollBarCharacter(row)), row, g.right, ScrollAttr(colors.frameAttr));
  } else {
    PutTextAt(std::string(1, kDoubleVertical), row, g.right, colors.frameAttr);
  }
}

void DrawMenu(const std::vector<std::string>& items, const ScreenColors& colors) {
  const Geometry& g = g_menu.g;
  HidePointer();
  PutTextAt(Border(static_cast<char>(201), static_cast<char>(187), g.width), g.top - 1, g.left,
            colors.frameAttr);
  for (int row = g.top; row <= g.bottom; ++row) DrawItemRow(items, row, colors);
  PutTextAt(Border(static_cast<char>(200), static_cast<char>(188), g.width), g.bottom + 1, g.left,
            colors.frameAttr);
  PaintAttribute(g.top, g.right + 1, g.bottom + 1, g.right + 2, kShadowAttr);
  PaintAttribute(g.bottom + 2, g.left + 2, g.bottom + 2, g.right + 2, kShadowAttr);
  ShowPointer();
}

// Moves the bar (and the thumb) to the choice and puts the cursor on it.
void Highlight(int choice, const ScreenColors& colors) {
  const Geometry& g = g_menu.g;
  if (g.count == 0) return;
  const int row = g.top + choice - g_menu.offset - 1;
  if (g_menu.highlightRow != 0 && g_menu.highlightRow != row) {
    PaintAttribute(g_menu.highlightRow, g.left + 1, g_menu.highlightRow, g.left + g.width + 2,
                   colors.textAttr);
  }
  PaintAttribute(row, g.left + 1, row, g.left + g.width + 2, colors.highlightAttr);
  g_menu.highlightRow = row;
  if (g.scrolls) {
    const int thumb = ThumbRow(choice);
    if (thumb != g_menu.thumbRow) {
      if (g_menu.thumbRow != 0) {
        PutTextAt(std::string(1, kScrollTrack), g_menu.thumbRow, g.right,
                  ScrollAttr(colors.frameAttr));
      }
      if (thumb != 0) PutTextAt(std::string(1, kThumb), thumb, g.right, colors.frameAttr);
      g_menu.thumbRow = thumb;
    }
  }
  SetCursor(row, g.left + 2);
}

// Scrolls just enough to show the choice, then rewrites the item texts in their colours.
void RedrawItemColumn(const std::vector<std::string>& items, int choice) {
  const Geometry& g = g_menu.g;
  if (g.count == 0) return;
  if (choice <= g_menu.offset) g_menu.offset = choice - 1;
  if (choice > g_menu.offset + g.visible) g_menu.offset = choice - g.visible;
  SetCursor(g.top, g.left + 2);
  PutStringColumn(items, g_menu.offset + 1, g.visible, 1, g.width, kKeepAttribute);
}

void ShowChoice(const std::vector<std::string>& items, int choice, const ScreenColors& colors) {
  RedrawItemColumn(items, choice);
  Highlight(choice, colors);
}

// --- opening and closing

void CloseMenu() {
  if (!g_menu.open) return;
  const Geometry& g = g_menu.g;
  RestoreRectangle(g.top - 1, g.left, g.bottom + 2, g.right + 2, g_menu.covered);
  g_menu.covered.clear();
  g_menu.covered.shrink_to_fit();
  g_menu.open = false;
  // A menu closed by a key while the button was still down must not keep the pointer penned in.
  ConfineToWholeScreen();
}

int CorrectedChoice(int choice, int count) {
  if (count == 0) return 0;
  return choice < 1 || choice > count ? 1 : choice;
}

void OpenMenu(std::vector<std::string>& items, int& choice, int width, int& maxRow,
              const ScreenColors& colors) {
  // Only one menu is open at a time. A caller may leave a chosen list on the screen and remove
  // it by itself, so a new menu takes the save buffer over without putting anything back.
  g_menu.screenRows = ScreenRows();
  ConfineToWholeScreen();
  g_menu.rowUnit = RowUnit(g_menu.screenRows);
  maxRow = SettleMaxRow(maxRow, g_menu.screenRows);

  Geometry& g = g_menu.g;
  g.count = LastItem(items);
  g.width = std::max(width, 0);
  g.top = CursorRow() + 1;
  g.left = CursorColumn();
  g.bottom = g.top + g.count - 1;
  g.scrolls = g.count > 0 && g.bottom >= maxRow;
  if (g.scrolls) g.bottom = std::max(maxRow - 1, g.top);  // never less than one item row
  g.visible = g.bottom - g.top + 1;
  g.right = g.left + g.width + 3;

  SaveRectangle(g.top - 1, g.left, g.bottom + 2, g.right + 2, g_menu.covered);
  g_menu.open = true;

  g_menu.offset = 0;
  choice = CorrectedChoice(choice, g.count);
  if (choice > g_menu.offset + g.visible) g_menu.offset = choice - g.visible;
  g_menu.highlightRow = 0;
  g_menu.thumbRow = 0;

  ConvertSeparators(items, g.count, g.width);
  DrawMenu(items, colors);
  Highlight(choice, colors);
}

// --- keys

std::string ExtendedKey(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}
char LowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

int FindByFirstLetter(const std::vector<std::string>& items, int from, int to, char upper) {
  for (int i = from; i <= to; ++i) {
    const std::string& text = ItemText(items, i);
    if (!text.empty() && (text[0] == upper || text[0] == LowerCase(upper))) return i;
  }
  return 0;
}

// The next item after the choice that begins with the letter, wrapping round once.
bool SearchFirstLetter(const std::vector<std::string>& items, int& choice, char upper) {
  const int count = g_menu.g.count;
  int found = FindByFirstLetter(items, choice + 1, count, upper);
  if (found == 0 && choice >= 2) found = FindByFirstLetter(items, 1, count, upper);
  if (found == 0) return false;
  choice = found;
  return true;
}

void StepUp(const std::vector<std::string>& items, int& choice) {
  int target = 0;
  if (choice > 1) {
    target = PreviousSelectable(items, choice - 1);
  } else if (!g_menu.g.scrolls) {
    target = PreviousSelectable(items, g_menu.g.count);  // wraps to the last item
  }
  if (target != 0) choice = target;
}

void StepDown(const std::vector<std::string>& items, int& choice) {
  const int count = g_menu.g.count;
  int target = 0;
  if (choice < count) {
    target = NextSelectable(items, choice + 1, count);
  } else if (!g_menu.g.scrolls) {
    target = NextSelectable(items, 1, count);  // wraps to the first item
  }
  if (target != 0) choice = target;
}

// Paging keeps the bar on its screen row, so the choice moves with the window.
void PageUp(int& choice) {
  if (g_menu.offset <= 0) return;
  const int rowInWindow = choice - g_menu.offset;
  g_menu.offset = std::max(g_menu.offset - g_menu.g.visible, 0);
  choice = g_menu.offset + rowInWindow;
}

void PageDown(int& choice) {
  const Geometry& g = g_menu.g;
  const int rowInWindow = choice - g_menu.offset;
  g_menu.offset =
      g_menu.offset + 2 * g.visible < g.count ? g_menu.offset + g.visible : g.count - g.visible;
  choice = g_menu.offset + rowInWindow;
}

// Answers whether the key was one that moves the choice or the window.
bool MoveByExtendedKey(const std::vector<std::string>& items, int& choice, int scanCode) {
  const Geometry& g = g_menu.g;
  if (g.count == 0) return false;
  switch (scanCode) {
    case kScanUp:
      StepUp(items, choice);
      return true;
    case kScanDown:
      StepDown(items, choice);
      return true;
    case kScanPgUp:
      PageUp(choice);
      return true;
    case kScanPgDn:
      PageDown(choice);
      return true;
    case kScanHome:
      choice = 1;
      g_menu.offset = 0;
      return true;
    case kScanEnd:
      choice = g.count;
      g_menu.offset = g.count - g.visible;
      return true;
    default:
      return false;  // the caller's key, such as Left and Right
  }
}

// Acts on the key of this look; answers true when Enter or Esc ends the menu.
bool HandleKey(const std::vector<std::string>& items, int& choice, std::string& key,
               const ScreenColors& colors) {
  if (key.size() == 1) {
    const char c = key[0];
    if (c == kEnter || c == kEsc) return true;
    const auto code = static_cast<unsigned char>(c);
    if (code >= 33 && code <= 122) {
      key[0] = UpperCase(c);
      if (SearchFirstLetter(items, choice, key[0])) ShowChoice(items, choice, colors);
    }
    return false;
  }
  if (key.size() == 2 && key[0] == '\0') {
    if (MoveByExtendedKey(items, choice, static_cast<unsigned char>(key[1]))) {
      ShowChoice(items, choice, colors);
    }
  }
  return false;
}

// --- the mouse

struct MouseLook {
  int buttons = 0;
  int presses = 0;
  int row = 0;
  int col = 0;
  std::uint32_t now = 0;
};

bool PressInsideMenu(const MouseLook& look) {
  const Geometry& g = g_menu.g;
  const int rightLimit = g.scrolls ? g.right + 1 : g.right;
  return look.row >= g.top - 1 && look.row <= g.bottom + 1 && look.col > g.left &&
         look.col < rightLimit;
}

// A press outside belongs to the screen behind the menu: the driver is put back as it was before
// this look read it, so the same press is reported again. The second sighting is dropped.
void HandBackPress(const std::string& driverState, bool driverSaved) {
  MouseTrack& m = g_menu.mouse;
  if (m.handedBack) {
    m.handedBack = false;
    return;
  }
  HidePointer();
  if (driverSaved) RestoreMouseState(driverState);
  m.handedBack = true;
}

// A press on the scroll bar between its arrows; on the thumb it starts a drag.
void NotePress(const MouseLook& look) {
  const Geometry& g = g_menu.g;
  MouseTrack& m = g_menu.mouse;
  m.pressPending = true;
  if (g.scrolls && g_menu.thumbRow != 0 && look.col == g.right && look.row > g.top &&
      look.row < g.bottom) {
    m.scrollBarHeld = true;
    if (look.row == g_menu.thumbRow) {
      m.thumbDrag = true;
      ConfinePointer(g.top + 1, g.right, g.bottom - 1, g.right);
    }
  }
}

void FollowScrollBar(const std::vector<std::string>& items, int& choice, std::string& key,
                     const MouseLook& look, const ScreenColors& colors) {
  const Geometry& g = g_menu.g;
  MouseTrack& m = g_menu.mouse;
  if (look.buttons == 0) {
    if (g_menu.thumbRow < look.row) key = ExtendedKey(kScanPgDn);
    if (g_menu.thumbRow > look.row) key = ExtendedKey(kScanPgUp);
    m.scrollBarHeld = false;
    m.thumbDrag = false;
    m.pressPending = false;
    ConfineToWholeScreen();
  } else if (m.thumbDrag && look.row != m.previousRow) {
    const int t = std::clamp(look.row, g.top + 1, g.bottom - 1);
    choice = (t - g.top - 1) * (g.count - 1) / (g.visible - 3) + 1;
    g_menu.offset = std::min(choice - 1, g.count - g.visible);
    ShowChoice(items, choice, colors);
  }
}

// Holding the button repeats a key: the first repeat comes late, the next ones every 2 ticks.
bool RepeatDue(const MouseLook& look) {
  MouseTrack& m = g_menu.mouse;
  if (look.now <= m.repeatTime + 1) return false;
  m.repeatTime = look.presses > 0 ? look.now + kFirstRepeatDelay : look.now;
  return true;
}

void RepeatOnArrow(int& choice, std::string& key, const MouseLook& look) {
  const Geometry& g = g_menu.g;
  const int offset = g_menu.offset;
  if (!RepeatDue(look)) return;
  if (look.row == g.top) {
    if (choice > offset + 1) choice = offset + 2;  // the next Up then scrolls at once
    key = ExtendedKey(kScanUp);
  } else if (look.row == g.bottom) {
    if (choice < offset + g.visible - 1) choice = offset + g.visible - 1;
    key = ExtendedKey(kScanDown);
  }
}

void RepeatPastEnds(std::string& key, const MouseLook& look) {
  if (!RepeatDue(look)) return;
  key = ExtendedKey(look.row < g_menu.g.top ? kScanUp : kScanDown);
}

void DragOverItems(const std::vector<std::string>& items, int& choice, const MouseLook& look,
                   const ScreenColors& colors) {
  const MouseTrack& m = g_menu.mouse;
  const bool moved = look.row != m.previousRow || look.col != m.previousCol || look.presses > 0;
  if (!moved || !OnItemRow(look.row)) return;
  const int item = ItemOnRow(look.row);
  if (IsSeparator(items, item)) return;
  choice = item;
  Highlight(choice, colors);
}

// A release after a press in the menu: one click highlights, a second click on the same item
// within the double-click time chooses it. The item is the one under the pointer, not the
// highlight, which a click on a separator leaves where it was.
void FinishClick(const std::vector<std::string>& items, int& choice, std::string& key,
                 const MouseLook& look) {
  const Geometry& g = g_menu.g;
  MouseTrack& m = g_menu.mouse;
  if (!m.pressPending) return;
  if (OnItemRow(look.row) && look.col > g.left && look.col < g.right) {
    const int clicked = ItemOnRow(look.row);
    const bool secondClick = m.lastClickTime + kDoubleClickTicks > look.now &&
                             m.lastClickItem == clicked && !IsSeparator(items, clicked);
    if (secondClick) {
      key = std::string(1, kEnter);
      choice = clicked;
    } else {
      m.lastClickTime = look.now;
      m.lastClickItem = clicked;
    }
  }
  m.pressPending = false;
  ConfineToWholeScreen();
}

void FollowCapturedMouse(const std::vector<std::string>& items, int& choice, std::string& key,
                         const MouseLook& look, const ScreenColors& colors) {
  const Geometry& g = g_menu.g;
  MouseTrack& m = g_menu.mouse;
  if (look.presses > 0) NotePress(look);

  if (m.scrollBarHeld) {
    FollowScrollBar(items, choice, key, look, colors);
  } else if (look.col == g.right && look.buttons != 0 && g.scrolls) {
    RepeatOnArrow(choice, key, look);
  } else if (look.buttons == kLeftButton && g.scrolls &&
             (look.row < g.top || look.row > g.bottom)) {
    RepeatPastEnds(key, look);
  } else if (look.buttons != 0) {
    DragOverItems(items, choice, look, colors);
  } else {
    FinishClick(items, choice, key, look);
  }

  if (look.buttons != 0) {
    m.previousRow = look.row;
    m.previousCol = look.col;
  } else {
    m.previousRow = 0;
    m.previousCol = 0;
  }
}

// Reads the left button's presses (or the pointer's position when there was none) and turns
// what the mouse did into the choice or a key.
void FollowMouse(const std::vector<std::string>& items, int& choice, std::string& key,
                 const ScreenColors& colors) {
  std::string driverState(static_cast<std::size_t>(MouseStateSize()), '\0');
  const bool driverSaved = SaveMouseState(driverState) == 0;

  MouseLook look;
  int x = 0, y = 0;
  MousePresses(kLeftButton, look.buttons, look.presses, x, y);
  if (look.presses == 0) {
    int held = 0;
    MouseState(x, y, held);
  }
  look.row = y / g_menu.rowUnit + 1;
  look.col = x / 8 + 1;
  look.now = TickCount();

  MouseTrack& m = g_menu.mouse;
  // A press handed back shows up again at the very next look unless the screen behind the menu
  // took it; a look without a press means the next press outside is a new one, handed back too.
  if (look.presses == 0) m.handedBack = false;
  if (look.presses > 0) {
    m.captured = PressInsideMenu(look);
    if (m.captured) {
      const Geometry& g = g_menu.g;
      ConfinePointer(g.top - 1, g.left + 1, g.bottom + 1, g.scrolls ? g.right : g.right - 1);
    }
  }
  if (look.buttons & kRightButton) {
    key = std::string(1, kEsc);
    // Released before the menu goes, so the same click does not also cancel the list or the
    // menu bar that the caller shows next.
    WaitForMouseRelease(kRightButton);
  } else if (look.presses > 0 && !m.captured) {
    HandBackPress(driverState, driverSaved);
  } else if (m.captured) {
    FollowCapturedMouse(items, choice, key, look, colors);
  }
}

// One look at the keyboard and the mouse; true when Enter or Esc ended the menu.
bool LookAtInput(const std::vector<std::string>& items, int& choice, std::string& key,
                 const ScreenColors& colors) {
  key = PollKeyboard();
  PassThroughGlobalKeys(key);
  FollowMouse(items, choice, key, colors);
  return HandleKey(items, choice, key, colors);
}

}  // namespace

void PopupMenu(std::vector<std::string>& items, int& choice, int width, int& maxRow,
               std::string& key, int& mode, const ScreenColors& colors) {
  if (mode == kPopupClose) {
    CloseMenu();
    return;
  }
  const bool modal = mode == kPopupModal;
  if (mode == kPopupRedraw && g_menu.open) {
    choice = CorrectedChoice(choice, g_menu.g.count);
    ShowChoice(items, choice, colors);
  } else if (mode != kPopupPoll || !g_menu.open) {
    OpenMenu(items, choice, width, maxRow, colors);
  }

  for (;;) {
    if (LookAtInput(items, choice, key, colors)) {
      if (modal) {
        CloseMenu();
      } else {
        mode = kPopupDone;
      }
      SetCursorVisible(true);
      return;
    }
    if (!modal) {
      mode = kPopupPoll;
      return;
    }
  }
}

void ResetPopupMenuState() {
  g_menu = PopupState{};
}

}  // namespace gw
