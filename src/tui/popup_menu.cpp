#include "tui/popup_menu.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "tui/keyboard.h"
#include "tui/screen.h"

namespace gw {

namespace {

constexpr std::uint32_t kDoubleClickTicks = 10;
constexpr std::uint32_t kFirstRepeatDelay = 4;
constexpr int kLeftButtonAlone = ButtonBit(MouseButton::kLeft);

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
  return !text.empty() && text[0] == kSingleHorizontal;
}

// A "-" item becomes a line in the list's own copy of the items, so later looks skip it by its
// first character.
void ConvertSeparators(std::vector<std::string>& items, int count, int width) {
  for (int i = 1; i <= count; ++i) {
    std::string& text = items[static_cast<std::size_t>(i)];
    if (text == "-") text.assign(static_cast<std::size_t>(std::max(width, 1)), kSingleHorizontal);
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

int FindByFirstLetter(const std::vector<std::string>& items, int from, int to, char upper) {
  for (int i = from; i <= to; ++i) {
    const std::string& text = ItemText(items, i);
    if (!text.empty() && (text[0] == upper || text[0] == LowerCase(upper))) return i;
  }
  return 0;
}

// --- colours and geometry

// The frame's colours exchanged: 49 (blue on cyan) gives 19 (cyan on blue).
int ScrollAttr(int frameAttr) {
  return (frameAttr % 8) * 16 + frameAttr / 16;
}

// 0 means the last row but one, and nothing lower is allowed, so the shadow fits below.
int SettleMaxRow(int maxRow) {
  const int lowest = kScreenRows - 1;
  return maxRow <= 0 || maxRow > lowest ? lowest : maxRow;
}

std::string Border(char leftCorner, char rightCorner, int width) {
  std::string line(static_cast<std::size_t>(width + 4), kDoubleHorizontal);
  line.front() = leftCorner;
  line.back() = rightCorner;
  return line;
}

std::string FitTo(const std::string& text, int cells) {
  std::string fitted = text.substr(0, static_cast<std::size_t>(cells));
  fitted.resize(static_cast<std::size_t>(cells), ' ');
  return fitted;
}

int CorrectedChoice(int choice, int count) {
  if (count == 0) return 0;
  return choice < 1 || choice > count ? 1 : choice;
}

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

// The mouse's story so far; it carries over from one opening to the next.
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

// One look at the mouse: the left button as PointerLook gives it, and the tick count.
struct MouseLook : PointerLook {
  std::uint32_t now = 0;
};

}  // namespace

struct PopupMenu::State {
  bool open = false;
  std::vector<std::string> items;  // the list's own copy, separators drawn as lines
  int choice = 0;                  // the highlighted item
  int maxRow = 0;                  // the lowest row the bottom border may use, as settled
  ScreenColors colors;
  Geometry g;
  int offset = 0;        // items scrolled off above the window
  int highlightRow = 0;  // 0: none yet
  int thumbRow = 0;      // 0: none drawn
  SavedArea covered;
  MouseTrack mouse;

  void ConfineToWholeScreen() { ConfinePointer(1, 1, kScreenRows, kScreenCols); }

  // The thumb's row for the choice; 0 when the bar is too short to carry one.
  int ThumbRow(int choice) const {
    if (g.visible < 4) return 0;
    const int row = g.top + 1 + (g.visible - 3) * choice / (g.count - 1);
    return std::clamp(row, g.top + 1, g.bottom - 1);
  }

  int ItemOnRow(int row) const { return row - g.top + offset + 1; }
  bool OnItemRow(int row) const { return row >= g.top && row <= g.bottom; }

  // --- drawing

  char ScrollBarCharacter(int row) const {
    if (row == g.top) return kArrowUp;
    if (row == g.bottom) return kArrowDown;
    return kDarkShade;
  }

  void DrawItemRow(int row) {
    PutTextAt(std::string{kDoubleVertical, ' '}, row, g.left, colors.frameAttr);
    PutTextAt(FitTo(ItemText(items, ItemOnRow(row)), g.width + 1), row, g.left + 2,
              colors.textAttr);
    if (g.scrolls) {
      PutTextAt(std::string(1, ScrollBarCharacter(row)), row, g.right,
                ScrollAttr(colors.frameAttr));
    } else {
      PutTextAt(std::string(1, kDoubleVertical), row, g.right, colors.frameAttr);
    }
  }

  void DrawMenu() {
    HidePointer();
    PutTextAt(Border(kDoubleTopLeft, kDoubleTopRight, g.width), g.top - 1, g.left,
              colors.frameAttr);
    for (int row = g.top; row <= g.bottom; ++row) DrawItemRow(row);
    PutTextAt(Border(kDoubleBottomLeft, kDoubleBottomRight, g.width), g.bottom + 1, g.left,
              colors.frameAttr);
    PaintAttribute(g.top, g.right + 1, g.bottom + 1, g.right + 2, kShadowAttr);
    PaintAttribute(g.bottom + 2, g.left + 2, g.bottom + 2, g.right + 2, kShadowAttr);
    ShowPointer();
  }

  // Moves the bar (and the thumb) to the choice and puts the cursor on it.
  void Highlight() {
    if (g.count == 0) return;
    const int row = g.top + choice - offset - 1;
    if (highlightRow != 0 && highlightRow != row) {
      PaintAttribute(highlightRow, g.left + 1, highlightRow, g.left + g.width + 2, colors.textAttr);
    }
    PaintAttribute(row, g.left + 1, row, g.left + g.width + 2, colors.highlightAttr);
    highlightRow = row;
    if (g.scrolls) {
      const int thumb = ThumbRow(choice);
      if (thumb != thumbRow) {
        if (thumbRow != 0) {
          PutTextAt(std::string(1, kDarkShade), thumbRow, g.right, ScrollAttr(colors.frameAttr));
        }
        if (thumb != 0) PutTextAt(std::string(1, kInverseBullet), thumb, g.right, colors.frameAttr);
        thumbRow = thumb;
      }
    }
    SetCursor(row, g.left + 2);
  }

  // Scrolls just enough to show the choice, then rewrites the item texts in their colours.
  void RedrawItemColumn() {
    if (g.count == 0) return;
    if (choice <= offset) offset = choice - 1;
    if (choice > offset + g.visible) offset = choice - g.visible;
    SetCursor(g.top, g.left + 2);
    PutStringColumn(items, offset + 1, g.visible, 1, g.width, kKeepAttribute);
  }

  void ShowChoice() {
    RedrawItemColumn();
    Highlight();
  }

  // --- opening and closing

  void CloseMenu() {
    if (!open) return;
    covered.Restore();
    open = false;
    // A menu closed by a key while the button was still down must not keep the pointer penned in.
    ConfineToWholeScreen();
  }

  void OpenMenu(int width) {
    CloseMenu();
    ConfineToWholeScreen();
    maxRow = SettleMaxRow(maxRow);

    g.count = LastItem(items);
    g.width = std::max(width, 0);
    g.top = CursorRow() + 1;
    g.left = CursorColumn();
    g.bottom = g.top + g.count - 1;
    g.scrolls = g.count > 0 && g.bottom >= maxRow;
    if (g.scrolls) g.bottom = std::max(maxRow - 1, g.top);  // never less than one item row
    g.visible = g.bottom - g.top + 1;
    g.right = g.left + g.width + 3;

    covered = SavedArea(Rect{g.top - 1, g.left, g.bottom + 2, g.right + 2});
    open = true;

    offset = 0;
    choice = CorrectedChoice(choice, g.count);
    if (choice > offset + g.visible) offset = choice - g.visible;
    highlightRow = 0;
    thumbRow = 0;

    ConvertSeparators(items, g.count, g.width);
    DrawMenu();
    Highlight();
  }

  // --- keys

  // The next item after the choice that begins with the letter, wrapping round once.
  bool SearchFirstLetter(char upper) {
    int found = FindByFirstLetter(items, choice + 1, g.count, upper);
    if (found == 0 && choice >= 2) found = FindByFirstLetter(items, 1, g.count, upper);
    if (found == 0) return false;
    choice = found;
    return true;
  }

  void StepUp() {
    int target = 0;
    if (choice > 1) {
      target = PreviousSelectable(items, choice - 1);
    } else if (!g.scrolls) {
      target = PreviousSelectable(items, g.count);  // wraps to the last item
    }
    if (target != 0) choice = target;
  }

  void StepDown() {
    int target = 0;
    if (choice < g.count) {
      target = NextSelectable(items, choice + 1, g.count);
    } else if (!g.scrolls) {
      target = NextSelectable(items, 1, g.count);  // wraps to the first item
    }
    if (target != 0) choice = target;
  }

  // Paging keeps the bar on its screen row, so the choice moves with the window.
  void PageUp() {
    if (offset <= 0) return;
    const int rowInWindow = choice - offset;
    offset = std::max(offset - g.visible, 0);
    choice = offset + rowInWindow;
  }

  void PageDown() {
    const int rowInWindow = choice - offset;
    offset = offset + 2 * g.visible < g.count ? offset + g.visible : g.count - g.visible;
    choice = offset + rowInWindow;
  }

  // Answers whether the key was one that moves the choice or the window.
  bool MoveByExtendedKey(int scanCode) {
    if (g.count == 0) return false;
    switch (scanCode) {
      case kScanUp:
        StepUp();
        return true;
      case kScanDown:
        StepDown();
        return true;
      case kScanPgUp:
        PageUp();
        return true;
      case kScanPgDn:
        PageDown();
        return true;
      case kScanHome:
        choice = 1;
        offset = 0;
        return true;
      case kScanEnd:
        choice = g.count;
        offset = g.count - g.visible;
        return true;
      default:
        return false;  // the caller's key, such as Left and Right
    }
  }

  // Acts on the key of this look; answers true when Enter or Esc ends the menu.
  bool HandleKey(std::string& key) {
    if (key.size() == 1) {
      const char c = key[0];
      if (c == kEnter || c == kEsc) return true;
      const auto code = static_cast<unsigned char>(c);
      if (code >= 33 && code <= 122) {
        key[0] = UpperCase(c);
        if (SearchFirstLetter(key[0])) ShowChoice();
      }
      return false;
    }
    if (const int scan = ScanCodeOf(key); scan >= 0 && MoveByExtendedKey(scan)) {
      ShowChoice();
    }
    return false;
  }

  // --- the mouse

  bool PressInsideMenu(const MouseLook& look) const {
    const int rightLimit = g.scrolls ? g.right + 1 : g.right;
    return look.row >= g.top - 1 && look.row <= g.bottom + 1 && look.col > g.left &&
           look.col < rightLimit;
  }

  // A press outside belongs to the screen behind the menu: the driver is put back as it was
  // before this look read it, so the same press is reported again. The second sighting is dropped.
  void HandBackPress(const std::string& driverState, bool driverSaved) {
    if (mouse.handedBack) {
      mouse.handedBack = false;
      return;
    }
    HidePointer();
    if (driverSaved) RestoreMouseState(driverState);
    mouse.handedBack = true;
  }

  // A press on the scroll bar between its arrows; on the thumb it starts a drag.
  void NotePress(const MouseLook& look) {
    mouse.pressPending = true;
    if (g.scrolls && thumbRow != 0 && look.col == g.right && look.row > g.top &&
        look.row < g.bottom) {
      mouse.scrollBarHeld = true;
      if (look.row == thumbRow) {
        mouse.thumbDrag = true;
        ConfinePointer(g.top + 1, g.right, g.bottom - 1, g.right);
      }
    }
  }

  void FollowScrollBar(std::string& key, const MouseLook& look) {
    if (look.buttons == 0) {
      if (thumbRow < look.row) key = kPgDnKey;
      if (thumbRow > look.row) key = kPgUpKey;
      mouse.scrollBarHeld = false;
      mouse.thumbDrag = false;
      mouse.pressPending = false;
      ConfineToWholeScreen();
    } else if (mouse.thumbDrag && look.row != mouse.previousRow) {
      const int t = std::clamp(look.row, g.top + 1, g.bottom - 1);
      choice = (t - g.top - 1) * (g.count - 1) / (g.visible - 3) + 1;
      offset = std::min(choice - 1, g.count - g.visible);
      ShowChoice();
    }
  }

  // Holding the button repeats a key: the first repeat comes late, the next ones every 2 ticks.
  bool RepeatDue(const MouseLook& look) {
    if (look.now <= mouse.repeatTime + 1) return false;
    mouse.repeatTime = look.presses > 0 ? look.now + kFirstRepeatDelay : look.now;
    return true;
  }

  void RepeatOnArrow(std::string& key, const MouseLook& look) {
    if (!RepeatDue(look)) return;
    if (look.row == g.top) {
      if (choice > offset + 1) choice = offset + 2;  // the next Up then scrolls at once
      key = kUpKey;
    } else if (look.row == g.bottom) {
      if (choice < offset + g.visible - 1) choice = offset + g.visible - 1;
      key = kDownKey;
    }
  }

  void RepeatPastEnds(std::string& key, const MouseLook& look) {
    if (!RepeatDue(look)) return;
    key = look.row < g.top ? kUpKey : kDownKey;
  }

  void DragOverItems(const MouseLook& look) {
    const bool moved =
        look.row != mouse.previousRow || look.col != mouse.previousCol || look.presses > 0;
    if (!moved || !OnItemRow(look.row)) return;
    const int item = ItemOnRow(look.row);
    if (IsSeparator(items, item)) return;
    choice = item;
    Highlight();
  }

  // A release after a press in the menu: one click highlights, a second click on the same item
  // within the double-click time chooses it. The item is the one under the pointer, not the
  // highlight, which a click on a separator leaves where it was.
  void FinishClick(std::string& key, const MouseLook& look) {
    if (!mouse.pressPending) return;
    if (OnItemRow(look.row) && look.col > g.left && look.col < g.right) {
      const int clicked = ItemOnRow(look.row);
      const bool secondClick = mouse.lastClickTime + kDoubleClickTicks > look.now &&
                               mouse.lastClickItem == clicked && !IsSeparator(items, clicked);
      if (secondClick) {
        key = kEnterKey;
        choice = clicked;
      } else {
        mouse.lastClickTime = look.now;
        mouse.lastClickItem = clicked;
      }
    }
    mouse.pressPending = false;
    ConfineToWholeScreen();
  }

  void FollowCapturedMouse(std::string& key, const MouseLook& look) {
    if (look.presses > 0) NotePress(look);

    if (mouse.scrollBarHeld) {
      FollowScrollBar(key, look);
    } else if (look.col == g.right && look.buttons != 0 && g.scrolls) {
      RepeatOnArrow(key, look);
    } else if (look.buttons == kLeftButtonAlone && g.scrolls &&
               (look.row < g.top || look.row > g.bottom)) {
      RepeatPastEnds(key, look);
    } else if (look.buttons != 0) {
      DragOverItems(look);
    } else {
      FinishClick(key, look);
    }

    if (look.buttons != 0) {
      mouse.previousRow = look.row;
      mouse.previousCol = look.col;
    } else {
      mouse.previousRow = 0;
      mouse.previousCol = 0;
    }
  }

  // Reads the left button's presses (or the pointer's position when there was none) and turns
  // what the mouse did into the choice or a key.
  void FollowMouse(std::string& key) {
    std::string driverState(static_cast<std::size_t>(MouseStateSize()), '\0');
    const bool driverSaved = SaveMouseState(driverState);

    MouseLook look;
    static_cast<PointerLook&>(look) = LookAtLeftButton();
    look.now = TickCount();

    // A press handed back shows up again at the very next look unless the screen behind the
    // menu took it; a look without a press means the next press outside is a new one, handed
    // back too.
    if (look.presses == 0) mouse.handedBack = false;
    if (look.presses > 0) {
      mouse.captured = PressInsideMenu(look);
      if (mouse.captured) {
        ConfinePointer(g.top - 1, g.left + 1, g.bottom + 1, g.scrolls ? g.right : g.right - 1);
      }
    }
    if (look.buttons & ButtonBit(MouseButton::kRight)) {
      key = kEscKey;
      // Released before the menu goes, so the same click does not also cancel the list or the
      // menu bar that the caller shows next.
      WaitForMouseRelease(ButtonBit(MouseButton::kRight));
    } else if (look.presses > 0 && !mouse.captured) {
      HandBackPress(driverState, driverSaved);
    } else if (mouse.captured) {
      FollowCapturedMouse(key, look);
    }
  }

  // One look at the keyboard and the mouse; true when Enter or Esc ended the menu.
  bool LookAtInput(std::string& key) {
    key = NextKey();
    FollowMouse(key);
    return HandleKey(key);
  }

  // One look at the open list, told as its caller sees it.
  ListResult LookOnce() {
    std::string key;
    if (!LookAtInput(key)) return {ListOutcome::kStillOpen, choice, key};
    SetCursorVisible(true);
    return {key == kEscKey ? ListOutcome::kCancelled : ListOutcome::kChosen, choice, key};
  }
};

PopupMenu::PopupMenu() : state_(std::make_unique<State>()) {}

// What the open list covered goes back as its save area goes.
PopupMenu::~PopupMenu() {
  if (state_->open) state_->ConfineToWholeScreen();
}

bool PopupMenu::IsOpen() const {
  return state_->open;
}

int PopupMenu::MaxRow() const {
  return state_->maxRow;
}

void PopupMenu::Close() {
  state_->CloseMenu();
}

SavedArea PopupMenu::Release() {
  State& s = *state_;
  if (!s.open) return {};
  s.open = false;
  s.ConfineToWholeScreen();
  return std::move(s.covered);
}

ListResult PopupMenu::Open(const std::vector<std::string>& items, int choice, int width, int maxRow,
                           const ScreenColors& colors) {
  State& s = *state_;
  s.items = items;
  s.choice = choice;
  s.maxRow = maxRow;
  s.colors = colors;
  s.OpenMenu(width);
  return s.LookOnce();
}

ListResult PopupMenu::Look() {
  State& s = *state_;
  if (!s.open) return {ListOutcome::kCancelled, s.choice, ""};
  return s.LookOnce();
}

ListResult PopupMenu::Redraw(int choice) {
  State& s = *state_;
  if (!s.open) return {ListOutcome::kCancelled, s.choice, ""};
  s.choice = CorrectedChoice(choice, s.g.count);
  s.ShowChoice();
  return s.LookOnce();
}

}  // namespace gw
