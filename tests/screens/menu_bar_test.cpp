/*
 * Exercises the pull-down menu bar: the titles on row 1, the boxes and shadows hung from them,
 * arrow, letter and Alt keys, mouse presses, drags and releases, and that closing puts back every
 * cell. The fixture plays the caller: each Run gets the texts, flags, key titles and the selection
 * held in menuIndex and menuItem, and the selection and key it returns are written back, so every
 * call goes on from where the last one left off. Open asks once with kOpen, then PollUntilDone
 * keeps looking until the script runs dry or the result is finished. FillScreen puts known content
 * under the bar, so cases compare whole screens before and after.
 */
#include "tui/menu_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "test_support.h"
#include "tui/screen.h"

namespace gw::test {
namespace {

// The bar's background (cyan) made bright, on black.
constexpr int kTitleAttr = 11;

// Lists menu by menu (title first) turned into the table indexed [item][menu].
MenuTexts TableOf(const std::vector<std::vector<std::string>>& byMenu, int items) {
  // Row 0 holds the titles and rows 1..items hold the entries, one column per menu. Eight items
  // give 9 rows, the same shape as the fixture's MenuFlags(9, 7).
  MenuTexts table(static_cast<std::size_t>(items + 1), std::vector<std::string>(byMenu.size()));
  for (std::size_t m = 0; m < byMenu.size(); ++m) {
    // Rows below a menu's last entry keep the empty string, as the F10=Quit column does.
    for (std::size_t i = 0; i < byMenu[m].size(); ++i) table[i][m] = byMenu[m][i];
  }
  return table;
}

MenuTexts ProgramMenus() {
  // The two toggles end in one NUL, their unchecked state; a checked one has a mark character in
  // that place.
  const std::string unchecked(1, '\0');
  return TableOf({{"F1=Help"},
                  {"Data", "Data Entry...", "Missing Data...", "Team Schedules...", "Turnovers...",
                   "View Database...", "-", "Import Data..."},
                  {"Prediction", "Picks..."},
                  {"Reports", "View...", "Print..."},
                  {"Settings", "Date Of Games...", "Vigorish...", "Home Field Advantage...",
                   "Previous Games Used...", "Last Year's Stats   " + unchecked,
                   "Delete Import File  " + unchecked, "Screen Colors...", "Current Settings"},
                  {"Misc", "Calculator", "Calendar", "DOS Access"},
                  {"F10=Quit"}},
                 8);
}

class MenuBarTest : public ConsoleTest {
 protected:
  MenuBarTest() {
    FillScreen();
    MouseReset();
    ShowPointer();
  }

  // The next case's bar: a bar of its own, with nothing remembered.
  void NewBar() { bar = std::make_unique<MenuBar>(); }
  // Copying the selection back is what lets a test move menuIndex or menuItem between calls and
  // see the bar follow, as FollowsTheCallersChanges does.
  void Call(MenuRequest request) {
    result = bar->Run(request, {text, disabled, keyTitle}, {menuIndex, menuItem}, colors);
    menuIndex = result.selection.menu;
    menuItem = result.selection.item;
    menuKey = result.key;
  }
  // Opens the bar on a menu and item and looks once.
  void Open(int index, int item) {
    menuIndex = index;
    menuItem = item;
    Call(MenuRequest::kOpen);
  }
  // A still-open result does not end the loop, so a case whose keys leave the bar open stops only
  // when the script is done.
  void PollUntilDone() {
    while (!console.ScriptDone() && !result.Finished()) Call(MenuRequest::kLook);
  }
  void Close() { bar->Close(); }
  // Whether any cell of the rectangle carries the highlight.
  bool AnyHighlight(int top, int left, int bottom, int right) {
    for (int r = top; r <= bottom; ++r) {
      for (int c = left; c <= right; ++c) {
        if (console.Attr(r, c) == colors.highlightAttr) return true;
      }
    }
    return false;
  }
  // The bar is built with the fixture, so a test with one case needs no NewBar.
  std::unique_ptr<MenuBar> bar = std::make_unique<MenuBar>();
  ScreenColors colors = SchemeColors();
  MenuTexts text = ProgramMenus();
  MenuFlags disabled = MenuFlags(9, std::vector<bool>(7, false));
  std::vector<bool> keyTitle = {true, false, false, false, false, false, true};  // F1 and F10
  // The bar starts on Data's first entry unless a test opens elsewhere.
  int menuIndex = 1;
  int menuItem = 1;
  std::string menuKey;
  MenuResult result;
};

// Each title starts two columns after the previous one ends: 2 + 7 = 9, plus 2 is 11; 11 + 4 + 2 =
// 17; and so on to 54. "F10=Quit" ends at 61, leaving columns 62..80 blank. Drawing the bar leaves
// the cursor where it was.
TEST_F(MenuBarTest, TitlesAreTwoColumnsApart) {
  SetCursor(12, 34);
  DrawMenuBar(text, colors.barAttr);
  const struct {
    std::string title;
    int column;
  } titles[] = {{"F1=Help", 2},   {"Data", 11}, {"Prediction", 17}, {"Reports", 29},
                {"Settings", 38}, {"Misc", 48}, {"F10=Quit", 54}};
  for (const auto& t : titles) {
    EXPECT_EQ(console.Text(1, t.column, static_cast<int>(t.title.size())), t.title);
    EXPECT_EQ(console.Char(1, t.column - 1), ' ') << t.title;
  }
  EXPECT_EQ(console.Text(1, 62, 19), std::string(19, ' '));
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(console.Attr(1, col), colors.barAttr) << col;
  EXPECT_EQ(CursorRow(), 12);
  EXPECT_EQ(CursorColumn(), 34);
}

// Item 0 is raised to the first selectable item. The open title is lit one column on each side of
// "Data", from 10 to 15.
TEST_F(MenuBarTest, DataMenuBoxHangsFromItsTitle) {
  Open(1, 0);
  EXPECT_EQ(menuItem, 1);  // the first selectable item
  for (int col = 10; col <= 15; ++col) EXPECT_EQ(console.Attr(1, col), kTitleAttr) << col;
  EXPECT_EQ(console.Attr(1, 9), colors.barAttr);
  EXPECT_EQ(console.Attr(1, 16), colors.barAttr);

  // W = 17: the box runs from column 10 to 30; its shadow keeps the characters under it.
  EXPECT_EQ(AreaText(console, 2, 10, 11, 32), Lines({"╒═══════════════════╕bb",  //
                                                     "│ Data Entry...     │cc",  //
                                                     "│ Missing Data...   │dd",  //
                                                     "│ Team Schedules... │ee",  //
                                                     "│ Turnovers...      │ff",  //
                                                     "│ View Database...  │gg",  //
                                                     "├───────────────────┤hh",  //
                                                     "│ Import Data...    │ii",  //
                                                     "└───────────────────┘jj",  //
                                                     FilledRow(11, 23)}));
  // The right shadow is two columns wide and starts one row below the top border. The bottom
  // shadow starts two columns in, at 12.
  for (int row = 3; row <= 11; ++row) {
    EXPECT_EQ(console.Attr(row, 31), kShadowAttr) << row;
    EXPECT_EQ(console.Attr(row, 32), kShadowAttr) << row;
  }
  EXPECT_EQ(console.Attr(2, 31), FillAttr(2));
  EXPECT_EQ(console.Attr(11, 11), FillAttr(11));
  EXPECT_EQ(console.Attr(11, 12), kShadowAttr);

  for (int col = 11; col <= 29; ++col) EXPECT_EQ(console.Attr(3, col), colors.highlightAttr);
  EXPECT_EQ(console.Attr(4, 12), colors.textAttr);
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(CursorColumn(), 11);
  EXPECT_FALSE(CursorVisible());
}

// Item 6 is the separator, so Down from 5 lands on 7 and Up from 7 on 5. Moving past either end
// wraps, and Ins moves nothing.
TEST_F(MenuBarTest, ArrowsStepOverTheSeparatorAndWrap) {
  struct Case {
    int start;
    std::vector<std::string> keys;
    int expected;
  } cases[] = {
      {5, {kDown}, 7}, {7, {kDown}, 1}, {1, {kUp}, 7},  {7, {kUp}, 5},
      {3, {kHome}, 1}, {1, {kEnd}, 7},  {2, {kIns}, 2},
  };
  for (const Case& c : cases) {
    NewBar();
    Open(1, c.start);
    console.Keys(c.keys);
    PollUntilDone();
    EXPECT_EQ(menuItem, c.expected) << c.start;
    EXPECT_EQ(result.outcome, MenuOutcome::kStillOpen);
    // Item n sits on row n + 2, under the title row and the top border.
    EXPECT_EQ(console.Attr(c.expected + 2, 12), colors.highlightAttr) << c.start;
    EXPECT_EQ(menuKey, c.keys.back());  // the caller receives the key too
    Close();
  }
}

// Menus 0 and 6 have no items: they are reached with item 0, no box is drawn, and Enter on one
// chooses it with item 0. From Data to Prediction the first entry is kept.
TEST_F(MenuBarTest, LeftAndRightWrapBetweenTheKeyTitles) {
  struct Case {
    int start;
    std::string key;
    int expectedMenu, expectedItem;
  } cases[] = {
      {6, kRight, 0, 0},
      {0, kLeft, 6, 0},
      {1, kRight, 2, 1},
      {2, kLeft, 1, 1},
  };
  for (const Case& c : cases) {
    NewBar();
    const auto before = console.Cells();
    Open(c.start, 0);
    console.Key(c.key);
    PollUntilDone();
    EXPECT_EQ(menuIndex, c.expectedMenu) << c.start;
    EXPECT_EQ(menuItem, c.expectedItem) << c.start;
    if (c.expectedItem == 0) {
      for (int row = 2; row <= 25; ++row) {
        EXPECT_EQ(console.RowText(row), FilledRow(row));
      }
      console.Key(kEnter);
      PollUntilDone();
      EXPECT_EQ(result.outcome, MenuOutcome::kChosen);
      EXPECT_EQ(menuItem, 0);
    }
    Close();
    EXPECT_EQ(console.Cells(), before);
  }
}

// For the 23-character case, 69 + 23 + 3 = 95 is past the edge, so the box is moved to start at 80
// - 26 = 54. "Seven77" ends at 69 + 10 = 79, where it fits, but its two shadow columns would not,
// so only the bottom shadow is drawn.
TEST_F(MenuBarTest, BoxesNearTheRightEdge) {
  // The third title starts at column 70 (2 + 7 + 2 + 57 + 2), so its box would start at 69.
  struct Case {
    std::string longest;
    int left;
  } cases[] = {
      {"Twenty-three characters", 54},  // shifted so that the right border is on column 80
      {"Seven77", 69},                  // fits, but its right shadow would not
  };
  for (const Case& c : cases) {
    NewBar();
    // Box rows: top border on 2, the two entries on 3 and 4, the bottom border on 5, and the
    // bottom shadow on 6.
    text = TableOf({{"F1=Help"}, {std::string(57, 'X'), "Item"}, {"Wide", c.longest, "Short"}}, 2);
    disabled = MenuFlags(3, std::vector<bool>(3, false));
    const int width = static_cast<int>(c.longest.size());
    const int right = c.left + width + 3;
    const auto before = console.Cells();
    Open(2, 0);
    EXPECT_EQ(console.Text(1, 70, 4), "Wide");
    EXPECT_EQ(console.Char(2, c.left), 213) << c.longest;
    EXPECT_EQ(console.Char(2, right), 184) << c.longest;
    EXPECT_EQ(console.Text(3, c.left + 2, width), c.longest);
    EXPECT_EQ(console.Char(4, right), 179);
    for (int col = c.left + 2; col <= right; ++col) {
      EXPECT_EQ(console.Attr(6, col), kShadowAttr) << col;
    }
    // Nothing is painted beside the box: only its bottom shadow.
    for (int row = 2; row <= 25; ++row) {
      for (int col = 1; col <= 80; ++col) {
        const bool box = row <= 5 && col >= c.left && col <= right;
        const bool bottomShadow = row == 6 && col >= c.left + 2 && col <= right;
        if (box || bottomShadow) continue;
        EXPECT_EQ(console.Cells()[(row - 1) * 80 + col - 1], before[(row - 1) * 80 + col - 1])
            << c.longest << " " << row << "," << col;
      }
    }
    Close();
    EXPECT_EQ(console.Cells(), before);
  }
}

// A typed letter moves to the next item that begins with it, wrapping from the end: "d" from item
// 4 comes round to "Data Entry..." at 1. The key comes back as a capital. An Alt letter that names
// a title opens that title. Otherwise it highlights an item, and releasing Alt chooses that item
// as Enter. A letter that names neither a title nor an item comes back as the key itself.
TEST_F(MenuBarTest, HotLettersAndAltCombinations) {
  // Each letter is one look (typed, or with Alt down); then one look after Alt is released.
  struct Case {
    std::string name;
    int start;
    bool alt;
    std::string letters;
    int expectedMenu, expectedItem;
    std::string expectedKey;
    MenuOutcome expectedOutcome;
  } cases[] = {
      {"typed M highlights", 1, false, "M", 1, 2, "M", MenuOutcome::kStillOpen},
      {"typed m highlights", 1, false, "m", 1, 2, "M", MenuOutcome::kStillOpen},
      {"typed t highlights without choosing", 1, false, "t", 1, 3, "T", MenuOutcome::kStillOpen},
      {"the search wraps round", 4, false, "d", 1, 1, "D", MenuOutcome::kStillOpen},
      {"a letter no item begins with", 2, false, "q", 1, 2, "Q", MenuOutcome::kStillOpen},
      {"Alt+T then release chooses", 1, true, "t", 1, 3, kEnter, MenuOutcome::kChosen},
      {"Alt held over V and T chooses T", 1, true, "vt", 1, 3, kEnter, MenuOutcome::kChosen},
      {"Alt+R opens Reports", 1, true, "r", 3, 1, "", MenuOutcome::kStillOpen},
      {"Alt+D on Data changes nothing", 1, true, "d", 1, 1, "", MenuOutcome::kStillOpen},
      {"Alt+F is the hot letter F", 1, true, "f", 1, 1, "F", MenuOutcome::kStillOpen},
      {"Alt+2 is the key 2", 1, true, "2", 1, 1, "2", MenuOutcome::kStillOpen},
  };
  for (const Case& c : cases) {
    NewBar();
    Open(1, c.start);
    std::string lastLetterKey;
    for (char letter : c.letters) {
      if (c.alt) {
        console.AltKeyPress(AltKey(letter));
      } else {
        console.Type(std::string(1, letter));
      }
      Call(MenuRequest::kLook);
      lastLetterKey = menuKey;
    }
    // The pause lets one look see Alt released, which is when a held Alt letter is chosen.
    console.Wait(1);
    PollUntilDone();
    EXPECT_EQ(menuIndex, c.expectedMenu) << c.name;
    EXPECT_EQ(menuItem, c.expectedItem) << c.name;
    EXPECT_EQ(result.outcome, c.expectedOutcome) << c.name;
    // A case still open is judged by the key that the last letter's look returned.
    EXPECT_EQ(result.Finished() ? menuKey : lastLetterKey, c.expectedKey) << c.name;
    Close();
  }
}

// Which titles are commands of their own (help, quit) is the table's to say, wherever they stand.
TEST_F(MenuBarTest, AltOpensEveryTitleButTheKeyTitlesTheTableNames) {
  // Key titles are left out of the Alt search. With none left out, F finds "F1=Help"; with that
  // one left out, the next F title is "F10=Quit". R, with Reports left out, falls back to a hot
  // letter in Data.
  const std::vector<bool> none(7, false);
  const std::vector<bool> helpOnly = {true, false, false, false, false, false, false};
  const std::vector<bool> reportsToo = {true, false, false, true, false, false, true};
  struct Case {
    std::string name;
    const std::vector<bool>& keyTitles;
    char letter;
    int expectedMenu;
    std::string expectedKey;  // "" when a menu opened, else the hot letter
  } cases[] = {
      {"no key titles: F opens F1=Help", none, 'f', 0, ""},
      {"F1=Help a key title: F opens F10=Quit", helpOnly, 'f', 6, ""},
      {"Reports a key title: R is a hot letter", reportsToo, 'r', 1, "R"},
      {"Prediction still opens by P", reportsToo, 'p', 2, ""},
  };
  for (const Case& c : cases) {
    NewBar();
    keyTitle = c.keyTitles;
    Open(1, 1);
    console.AltKeyPress(AltKey(c.letter));
    Call(MenuRequest::kLook);
    EXPECT_EQ(menuIndex, c.expectedMenu) << c.name;
    EXPECT_EQ(menuKey, c.expectedKey) << c.name;
    Close();
  }
}

// Alt with the letter of the title already open neither redraws nor moves anything.
TEST_F(MenuBarTest, AltWithAnOpenTitleLeavesTheScreenAlone) {
  Open(1, 1);
  const auto drawn = console.Cells();
  console.AltKeyPress(AltKey('d'));
  PollUntilDone();
  EXPECT_EQ(console.Cells(), drawn);
}

// Opening Reports puts back what the Data box covered (row 7) and returns "Data" to the bar
// colour. "Reports" is lit from column 28, one before its text.
TEST_F(MenuBarTest, AltOpensAnotherMenuAndPutsBackTheOldArea) {
  const auto before = console.Cells();
  Open(1, 1);
  console.AltKeyPress(AltKey('r'));
  PollUntilDone();
  EXPECT_EQ(console.Text(7, 12, 17), FilledRow(7, 17));
  EXPECT_EQ(console.Text(3, 30, 7), "View...");
  EXPECT_EQ(console.Attr(1, 10), colors.barAttr);
  EXPECT_EQ(console.Attr(1, 28), kTitleAttr);
  Close();
  EXPECT_EQ(console.Cells(), before);
}

// A disabled entry is drawn dim, stepped over by the arrows, not matched by its letter, and
// ignored by a press or release on its row.
TEST_F(MenuBarTest, UnavailableItemsAreDimmedAndSkipped) {
  disabled[2][1] = true;  // "Missing Data..."
  Open(1, 1);
  EXPECT_EQ(console.Attr(4, 12), colors.disabledAttr);
  EXPECT_EQ(console.Attr(3, 12), colors.highlightAttr);
  EXPECT_EQ(console.Attr(5, 12), colors.textAttr);
  console.Key(kDown);
  PollUntilDone();
  EXPECT_EQ(menuItem, 3);
  console.Key(kUp);
  PollUntilDone();
  EXPECT_EQ(menuItem, 1);
  console.Type("M");
  PollUntilDone();
  EXPECT_EQ(menuItem, 1);
  console.MousePress(4, 15).Wait(1);
  PollUntilDone();
  EXPECT_EQ(menuItem, 1);
  console.MouseRelease(4, 15);
  PollUntilDone();
  EXPECT_EQ(menuItem, 1);
  // The press chose nothing, so the release does nothing.
  EXPECT_EQ(result.outcome, MenuOutcome::kStillOpen);
  EXPECT_EQ(menuKey, "");
}

// A finished bar stays on screen until Close. Closing a second time finds the bar shut and changes
// nothing.
TEST_F(MenuBarTest, CloseAfterTheEndRestoresExactly) {
  const std::vector<std::vector<std::string>> scripts = {
      {kDown, kEnter}, {kRight, kRight, kLeft, kEsc}, {kRight, kRight, kRight, kRight, kEnter}};
  for (const auto& keys : scripts) {
    NewBar();
    const auto before = console.Cells();
    Open(1, 1);
    console.Keys(keys);
    PollUntilDone();
    EXPECT_EQ(result.outcome, keys.back() == kEsc ? MenuOutcome::kCancelled : MenuOutcome::kChosen);
    EXPECT_EQ(menuKey, keys.back());
    EXPECT_NE(console.Cells(), before);  // still drawn
    Close();
    EXPECT_FALSE(bar->IsOpen());
    EXPECT_EQ(console.Cells(), before) << keys.size();
    Close();  // the bar is not open: nothing happens
    EXPECT_EQ(console.Cells(), before);
  }
}

TEST_F(MenuBarTest, LookedAtUntilEscThenClosedRestores) {
  const auto before = console.Cells();
  console.Keys({kRight, kDown, kEsc});
  // The keys are queued before Open, so the opening look already takes Right: Settings on item 1,
  // then Down to 2. Esc cancels but keeps that selection.
  Open(3, 1);
  PollUntilDone();
  EXPECT_EQ(result.outcome, MenuOutcome::kCancelled);
  EXPECT_EQ(menuKey, kEsc);
  EXPECT_EQ(menuIndex, 4);
  EXPECT_EQ(menuItem, 2);
  Close();
  EXPECT_EQ(console.Cells(), before);
}

// The redraw paints the box and highlight again over what a command drew. It must not save that
// drawing as the area underneath, or Close would put it back instead of the original cells.
TEST_F(MenuBarTest, RedrawOverItselfSavesNothingAgain) {
  const auto before = console.Cells();
  Open(1, 1);
  console.Keys({kDown, kEnter});
  PollUntilDone();
  ClearRectangle(2, 10, 11, 32, 0x07);  // a command drew over the box
  Call(MenuRequest::kRedraw);
  EXPECT_EQ(result.outcome, MenuOutcome::kStillOpen);
  EXPECT_EQ(console.Text(4, 12, 15), "Missing Data...");
  EXPECT_EQ(console.Attr(4, 12), colors.highlightAttr);
  Close();
  EXPECT_EQ(console.Cells(), before);
}

TEST_F(MenuBarTest, FollowsTheCallersChanges) {
  const auto before = console.Cells();
  Open(1, 1);
  // The caller moves to Reports item 2. The bar closes the Data box (row 9 is filled again) and
  // draws Reports with "Print..." lit.
  menuIndex = 3;
  menuItem = 2;
  Call(MenuRequest::kLook);
  EXPECT_EQ(console.Text(4, 30, 8), "Print...");
  EXPECT_EQ(console.Attr(4, 30), colors.highlightAttr);
  EXPECT_EQ(console.Attr(3, 30), colors.textAttr);
  EXPECT_EQ(console.Text(9, 12, 17), FilledRow(9, 17));
  menuItem = 1;
  Call(MenuRequest::kLook);
  EXPECT_EQ(console.Attr(3, 30), colors.highlightAttr);
  EXPECT_EQ(console.Attr(4, 30), colors.textAttr);
  menuIndex = 4;
  // Settings has eight items, so item 9 comes back as 1.
  menuItem = 9;  // past the last item: nothing highlighted below the box
  Call(MenuRequest::kLook);
  EXPECT_EQ(menuItem, 1);
  EXPECT_FALSE(AnyHighlight(11, 1, 25, 80));
  Close();
  EXPECT_EQ(console.Cells(), before);
}

// --- the mouse

TEST_F(MenuBarTest, PressOnATitleOpensItWithNothingHighlighted) {
  // "Settings" spans columns 38..45. While the button is held the menu opens on item 0; releasing
  // on the title lights item 1 and returns no key.
  Open(1, 1);
  console.MousePress(1, 40);
  PollUntilDone();
  EXPECT_EQ(menuIndex, 4);
  EXPECT_EQ(menuItem, 0);
  EXPECT_EQ(console.Text(3, 39, 16), "Date Of Games...");
  EXPECT_FALSE(AnyHighlight(2, 1, 25, 80));
  EXPECT_EQ(console.Attr(1, 40), kTitleAttr);
  EXPECT_EQ(console.Attr(1, 12), colors.barAttr);
  console.MouseRelease(1, 40);
  PollUntilDone();
  EXPECT_EQ(result.outcome, MenuOutcome::kStillOpen);
  EXPECT_EQ(menuKey, "");
  EXPECT_EQ(menuItem, 1);
  EXPECT_EQ(console.Attr(3, 39), colors.highlightAttr);
}

// Row 5 of the Settings box is item 3. Releasing outside the box after a drag over an item cancels
// and keeps that item; a drag that leaves the box leaves item 0. Releasing on "F1=Help", which has
// no items, chooses it.
TEST_F(MenuBarTest, MouseDragAndRelease) {
  // Pressed on the title "Settings", dragged to a cell with the button held, released at another.
  struct Case {
    std::string name;
    int dragRow, dragCol, releaseRow, releaseCol;
    std::string expectedKey;
    int expectedMenu, expectedItem;
  } cases[] = {
      {"released on an item chooses it", 5, 45, 5, 45, kEnter, 4, 3},
      {"released below the box", 5, 45, 20, 45, kEsc, 4, 3},
      {"dragged off the box", 20, 45, 20, 45, kEsc, 4, 0},
      {"released on a title without items", 1, 4, 1, 4, kEnter, 0, 0},
  };
  for (const Case& c : cases) {
    NewBar();
    const auto before = console.Cells();
    Open(1, 1);
    console.MousePress(1, 40)
        .MouseMove(c.dragRow, c.dragCol)
        .Wait(1)
        .MouseRelease(c.releaseRow, c.releaseCol);
    PollUntilDone();
    EXPECT_EQ(result.outcome,
              c.expectedKey == kEnter ? MenuOutcome::kChosen : MenuOutcome::kCancelled)
        << c.name;
    EXPECT_EQ(menuKey, c.expectedKey) << c.name;
    EXPECT_EQ(menuIndex, c.expectedMenu) << c.name;
    EXPECT_EQ(menuItem, c.expectedItem) << c.name;
    Close();
    EXPECT_EQ(console.Cells(), before) << c.name;
  }
}

TEST_F(MenuBarTest, DragAcrossTitlesFollowsThePointer) {
  Open(1, 1);
  // Column 30 falls in "Reports" and column 50 in "Misc", so the drag ends on Misc with nothing
  // highlighted.
  console.MousePress(1, 12).MouseMove(1, 30).Wait(1).MouseMove(1, 50).Wait(1);
  PollUntilDone();
  EXPECT_EQ(menuIndex, 5);
  EXPECT_EQ(menuItem, 0);
  EXPECT_EQ(console.Text(3, 49, 10), "Calculator");
  // Column 75 is past "F10=Quit", which ends at 61, so no other title is found and Misc stays
  // open.
  console.MouseMove(1, 75).Wait(1);  // past the last title: the open menu stays
  PollUntilDone();
  EXPECT_EQ(menuIndex, 5);
}

// One look takes the whole right-button press, the wait and the release. It returns Esc only once
// the button is up.
TEST_F(MenuBarTest, RightButtonIsEscOnceReleased) {
  Open(1, 1);
  console.MousePress(12, 60, MouseButton::kRight).Wait(3).MouseRelease(12, 60, MouseButton::kRight);
  Call(MenuRequest::kLook);
  EXPECT_EQ(result.outcome, MenuOutcome::kCancelled);
  EXPECT_EQ(menuKey, kEsc);
  EXPECT_TRUE(console.ScriptDone());  // it waited for the release
}

// With the mouse reported missing, presses and releases change neither the selection nor the
// outcome.
TEST_F(MenuBarTest, WithoutAMouseTheBarIgnoresThePointer) {
  console.SetMouseAvailable(false);
  MouseReset();
  Open(1, 1);
  console.MousePress(1, 40).MouseRelease(1, 40);
  PollUntilDone();
  EXPECT_EQ(menuIndex, 1);
  EXPECT_EQ(menuItem, 1);
  EXPECT_EQ(result.outcome, MenuOutcome::kStillOpen);
}

}  // namespace
}  // namespace gw::test
