/*
 * Checks a popup menu on a scripted console: where it draws, which item it highlights, how keys
 * and the mouse move the highlight and end it, and that closing it puts the screen back cell for
 * cell. The fixture keeps the caller's side of the exchange: the item vector, the choice, the
 * width, the bottom row and the last ListResult. Open and RunToEnd set the cursor first, because
 * the menu opens at the cursor. Take copies every result back into choice and key, so the next
 * call starts where the list left off. PollUntilDone stands in for a screen that keeps looking
 * until the script runs dry or the list ends.
 */
#include "tui/popup_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "test_support.h"
#include "tui/lists.h"
#include "tui/screen.h"

namespace gw::test {
namespace {

// The character a "-" item is drawn with, repeated across the whole text width.
constexpr int kLine = 196;

// Element 0 unused; items "Item 1" .. "Item n", then `spare` empty elements.
std::vector<std::string> NumberedItems(int n, int spare = 0) {
  // Starts with one empty string so that item k sits at index k, matching the list's 1-based
  // choice.
  std::vector<std::string> items(1);
  for (int i = 1; i <= n; ++i) items.push_back("Item " + std::to_string(i));
  // Trailing empty strings are not counted as items: NumberedItems(12, 68) opens as a list of 12
  // (see TwelveFilledOfEightyShowTwelve).
  items.resize(items.size() + static_cast<std::size_t>(spare));
  return items;
}

class PopupMenuTest : public ConsoleTest {
 protected:
  // Fills the screen so that anything the menu leaves behind, or fails to put back, shows up when
  // Cells() is compared; the mouse is reset so no press or click count carries in from another
  // test.
  PopupMenuTest() {
    FillScreen();
    MouseReset();
    ShowPointer();
  }

  // The next case's list: a list of its own, with nothing remembered.
  void NewList() { list = std::make_unique<PopupMenu>(); }

  // Opens the menu with its top-left corner at (row, col) and looks once.
  void Open(int row, int col) {
    // The menu opens where the cursor stands, so the cursor must be placed before Open.
    SetCursor(row, col);
    Take(list->Open(items, choice, width, maxRow, colors));
  }
  void Look() { Take(list->Look()); }
  // Runs the list from its opening at (row, col) until the user has finished, as a screen does,
  // and closes it.
  void RunToEnd(int row, int col) {
    SetCursor(row, col);
    // RunList does not close the list itself (see ARunFollowsTheHighlight...), so the Close below
    // is what gives the screen back.
    Take(RunList(*list, items, choice, width, maxRow, colors));
    list->Close();
  }
  // Copies the whole result back, so the next Open, Look or RunList starts from the choice the
  // list ended on, as a real caller would keep it.
  void Take(const ListResult& r) {
    result = r;
    choice = r.choice;
    key = r.key;
  }
  // Looks until the script has run dry or the menu has ended.
  void PollUntilDone() {
    while (!console.ScriptDone() && !result.Finished()) Look();
  }
  // The item text shown on a row of a menu opened at column `col`.
  std::string Shown(int row, int col) { return console.Text(row, col + 2, width); }
  // Item text is shown space-padded to the full width: at width 10, "Item 1" becomes "Item 1" plus
  // four spaces.
  std::string Padded(const std::string& text) {
    std::string padded = text;
    padded.resize(static_cast<std::size_t>(width), ' ');
    return padded;
  }
  // Reads the column just inside the left border, which carries the highlight attribute only on
  // the chosen row.
  bool Highlighted(int row, int col) { return console.Attr(row, col + 1) == colors.highlightAttr; }

  std::unique_ptr<PopupMenu> list = std::make_unique<PopupMenu>();
  ScreenColors colors = SchemeColors();
  std::vector<std::string> items;
  // 1-based; after every call Take overwrites it with the list's own choice.
  int choice = 1;
  int width = 10;
  // 0 leaves the bottom to the list (opened at row 3 it reports MaxRow() 24); otherwise it is the
  // row of the bottom border, so 21 with a top border on row 3 gives item rows 4 to 20, 17 in all.
  int maxRow = 0;
  std::string key;
  ListResult result;
};

TEST_F(PopupMenuTest, FiveItemsFitWithShadowAndWrapUpward) {
  items = NumberedItems(5);
  Open(3, 20);
  // 20 + 10 + 3 = 33, the right border's column: left border, a blank, 10 text columns, a blank,
  // then the border.
  const int right = 20 + width + 3;
  EXPECT_EQ(list->MaxRow(), 24);
  // The shadow keeps the characters under it.
  EXPECT_EQ(AreaText(console, 3, 20, 10, right + 2), Lines({"╔════════════╗cc",  //
                                                            "║ Item 1     ║dd",  //
                                                            "║ Item 2     ║ee",  //
                                                            "║ Item 3     ║ff",  //
                                                            "║ Item 4     ║gg",  //
                                                            "║ Item 5     ║hh",  //
                                                            "╚════════════╝ii",  //
                                                            FilledRow(10, 16)}));
  // Item rows 4 to 8 have two shadow columns, 34 and 35, beside the right border.
  for (int row = 4; row <= 8; ++row) {
    EXPECT_EQ(console.Attr(row, right), colors.frameAttr) << row;
    EXPECT_EQ(console.Attr(row, right + 1), kShadowAttr) << row;
    EXPECT_EQ(console.Attr(row, right + 2), kShadowAttr) << row;
  }
  // The bottom border row 9 is checked only at column 35.
  EXPECT_EQ(console.Attr(9, right + 2), kShadowAttr);
  EXPECT_EQ(console.Attr(3, right + 1), FillAttr(3));  // no shadow beside the top border
  // The shadow row 10 starts two columns right of the left border, at column 22, and runs to
  // column 35.
  EXPECT_EQ(console.Attr(10, 21), FillAttr(10));
  for (int col = 22; col <= right + 2; ++col) EXPECT_EQ(console.Attr(10, col), kShadowAttr) << col;
  EXPECT_EQ(console.Attr(11, 22), FillAttr(11));

  EXPECT_TRUE(Highlighted(4, 20));
  EXPECT_EQ(console.Attr(4, 20 + width + 2), colors.highlightAttr);
  EXPECT_EQ(console.Attr(4, 20), colors.frameAttr);
  // The cursor rests on the first text column of the highlighted item: row 4, column 20 + 2.
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(CursorColumn(), 22);

  // In a list that fits, Up from the first item wraps to the last.
  console.Key(kUp);
  PollUntilDone();
  EXPECT_EQ(choice, 5);
  EXPECT_TRUE(Highlighted(8, 20));
  EXPECT_EQ(console.Attr(4, 21), colors.textAttr);
  EXPECT_EQ(result.outcome, ListOutcome::kStillOpen);
}

TEST_F(PopupMenuTest, EightyItemsScrollWithABar) {
  items = NumberedItems(80);
  // Bottom border on row 21 leaves 17 item rows for 80 items, so the list scrolls and the right
  // border column 43 becomes the bar.
  maxRow = 21;
  Open(3, 30);
  const int right = 30 + width + 3;
  EXPECT_EQ(Shown(4, 30), Padded("Item 1"));
  EXPECT_EQ(Shown(20, 30), Padded("Item 17"));
  EXPECT_EQ(console.Char(21, 30), 200);
  // The bar's two ends sit on the first and last item rows, 4 and 20; the thumb starts on row 5 in
  // the frame attribute, and the track rows use attribute 19.
  EXPECT_EQ(console.Char(4, right), 24);
  EXPECT_EQ(console.Char(20, right), 25);
  EXPECT_EQ(console.Attr(4, right), 19);
  EXPECT_EQ(console.Char(5, right), 8);  // the thumb
  EXPECT_EQ(console.Attr(5, right), colors.frameAttr);
  EXPECT_EQ(console.Char(6, right), 178);
  EXPECT_EQ(console.Attr(6, right), 19);

  // End shows the last 17 items, 80 - 17 + 1 = 64 through 80, and moves the thumb to row 19, just
  // above the bar's lower end.
  console.Key(kEnd);
  PollUntilDone();
  EXPECT_EQ(choice, 80);
  EXPECT_EQ(Shown(4, 30), Padded("Item 64"));
  EXPECT_EQ(Shown(20, 30), Padded("Item 80"));
  EXPECT_TRUE(Highlighted(20, 30));
  EXPECT_EQ(console.Char(19, right), 8);
  EXPECT_EQ(console.Char(5, right), 178);

  // Down on the last item of a scrolling list stays put.
  console.Key(kDown);
  PollUntilDone();
  EXPECT_EQ(choice, 80);
  EXPECT_EQ(Shown(20, 30), Padded("Item 80"));

  console.Keys({kHome, kUp});
  PollUntilDone();
  EXPECT_EQ(choice, 1);  // a scrolling list stops at its ends
  EXPECT_EQ(Shown(4, 30), Padded("Item 1"));
}

TEST_F(PopupMenuTest, OpeningChoiceAndWindow) {
  // given 0 and 81 lie outside 1..80 and fall back to 1; 30 lies past the first window, so the
  // window shows 14..30 (30 - 17 + 1) with the highlight on the bottom row 20; 17 still fits with
  // item 1 on top; 6 of 5 falls back to 1; with 68 empty spares, 12 is the last item and sits on
  // row 4 + 11 = 15.
  struct Case {
    int filled, spare, given, expectedChoice, firstShown, highlightRow;
  } cases[] = {
      {80, 0, 0, 1, 1, 4},    {80, 0, 81, 1, 1, 4}, {80, 0, 30, 30, 14, 20},
      {80, 0, 17, 17, 1, 20}, {5, 0, 6, 1, 1, 4},   {12, 68, 12, 12, 1, 15},
  };
  for (const Case& c : cases) {
    // A fresh list for each case, so no mouse or window state carries between cases.
    NewList();
    items = NumberedItems(c.filled, c.spare);
    choice = c.given;
    maxRow = 21;
    Open(3, 30);
    EXPECT_EQ(choice, c.expectedChoice) << c.given;
    EXPECT_EQ(Shown(4, 30), Padded("Item " + std::to_string(c.firstShown))) << c.given;
    EXPECT_TRUE(Highlighted(c.highlightRow, 30)) << c.given;
    list->Close();
  }
}

TEST_F(PopupMenuTest, TwelveFilledOfEightyShowTwelve) {
  items = NumberedItems(12, 68);
  maxRow = 21;
  Open(3, 30);
  EXPECT_EQ(Shown(15, 30), Padded("Item 12"));
  // Twelve item rows 4 to 15 put the bottom border on row 16.
  EXPECT_EQ(console.Char(16, 30), 200);
  EXPECT_EQ(console.Char(15, 30 + width + 3), 186);  // fits: no scroll bar
}

TEST_F(PopupMenuTest, FirstLetterSearchWrapsAround) {
  // Starting on Beta (2), a letter moves to the next item after the highlight that begins with it,
  // wrapping: "b" gives Bravo (3), "bb" wraps back to Beta, "bbb" Bravo again. "z" and "1" match
  // nothing and leave 2. The key comes back uppercased ("z" gives "Z").
  struct Case {
    std::string typed;
    int expectedChoice;
    std::string lastKey;
  } cases[] = {
      {"b", 3, "B"}, {"bb", 2, "B"}, {"bbb", 3, "B"}, {"c", 4, "C"},
      {"A", 1, "A"}, {"z", 2, "Z"},  {"1", 2, "1"},
  };
  for (const Case& c : cases) {
    NewList();
    items = {"", "Alpha", "Beta", "Bravo", "Charlie"};
    choice = 2;
    Open(5, 10);
    console.Type(c.typed);
    PollUntilDone();
    EXPECT_EQ(choice, c.expectedChoice) << c.typed;
    EXPECT_EQ(key, c.lastKey) << c.typed;
    // Opened at row 5, item k is on row 5 + k.
    EXPECT_TRUE(Highlighted(5 + c.expectedChoice, 10)) << c.typed;
    list->Close();
  }
}

TEST_F(PopupMenuTest, SeparatorIsALineSkippedByArrowsAndMouse) {
  // Item 2 is the separator; opened at row 5 it is drawn on row 7.
  items = {"", "One", "-", "Three"};
  Open(5, 10);
  EXPECT_EQ(items[2], "-");  // the line is drawn from the list's own copy
  EXPECT_EQ(Shown(7, 10), std::string(static_cast<std::size_t>(width), static_cast<char>(kLine)));
  // Down from One steps over the line to Three, and Up steps back over it.
  console.Key(kDown);
  PollUntilDone();
  EXPECT_EQ(choice, 3);
  console.Key(kUp);
  PollUntilDone();
  EXPECT_EQ(choice, 1);
  // A click on the separator row leaves the highlight on One.
  console.Click(7, 14);
  PollUntilDone();
  EXPECT_EQ(choice, 1);
  EXPECT_TRUE(Highlighted(6, 10));
}

TEST_F(PopupMenuTest, PagingKeepsTheBarOnItsRow) {
  // Each page is the 17 visible rows: one PgDn from 1 gives 18, three give 52, and a fourth stops
  // at 64 because 64..80 is the last window. PgUp from 64 gives 47. From 3, PgDn and PgUp come
  // back to 3 with item 1 on top again.
  struct Case {
    std::vector<std::string> keys;
    int expectedChoice, firstShown;
  } cases[] = {
      {{kPgDn}, 18, 18},
      {{kPgDn, kPgDn, kPgDn}, 52, 52},
      {{kPgDn, kPgDn, kPgDn, kPgDn}, 64, 64},
      {{kPgDn, kPgDn, kPgDn, kPgDn, kPgUp}, 47, 47},
      {{kDown, kDown, kPgDn, kPgUp}, 3, 1},
      {{kPgUp}, 1, 1},
  };
  for (const Case& c : cases) {
    NewList();
    items = NumberedItems(80);
    choice = 1;
    maxRow = 21;
    Open(3, 30);
    console.Keys(c.keys);
    PollUntilDone();
    EXPECT_EQ(choice, c.expectedChoice) << c.keys.size();
    EXPECT_EQ(Shown(4, 30), Padded("Item " + std::to_string(c.firstShown)));
    list->Close();
  }
}

TEST_F(PopupMenuTest, PageDownInAListThatFitsChangesNothing) {
  items = NumberedItems(5);
  choice = 3;
  Open(3, 20);
  // A snapshot of every cell, to show that PgDn redraws nothing when all items fit.
  const auto drawn = console.Cells();
  console.Key(kPgDn);
  PollUntilDone();
  EXPECT_EQ(choice, 3);
  EXPECT_EQ(console.Cells(), drawn);
}

TEST_F(PopupMenuTest, PolledEnterLeavesTheMenuUntilClose) {
  items = NumberedItems(5);
  const auto before = console.Cells();
  // The cursor is hidden before opening; the menu that has ended has it visible.
  SetCursorVisible(false);
  Open(3, 20);
  console.Keys({kDown, kEnter});
  PollUntilDone();
  EXPECT_EQ(result.outcome, ListOutcome::kChosen);
  EXPECT_EQ(key, kEnter);
  EXPECT_EQ(choice, 2);
  EXPECT_TRUE(CursorVisible());
  EXPECT_EQ(console.Char(3, 20), 201);  // still drawn
  // Close puts back both the cells and the cursor the menu found.
  list->Close();
  EXPECT_FALSE(list->IsOpen());
  EXPECT_EQ(console.Cells(), before);
  list->Close();  // nothing is open: nothing happens
  EXPECT_EQ(console.Cells(), before);
}

TEST_F(PopupMenuTest, ListsKeptBesideEachOtherCloseInTurn) {
  const auto before = console.Cells();
  items = NumberedItems(5);
  Open(3, 20);
  console.Key(kEnter);
  PollUntilDone();  // chosen; the caller keeps the list on the screen for now
  const auto withList = console.Cells();
  // The reference stays valid because kept now owns the object.
  PopupMenu& first = *list;
  std::unique_ptr<PopupMenu> kept = std::move(list);
  NewList();
  std::vector<std::string> second = NumberedItems(8);
  // The second list gets eight items of its own while the first keeps drawing from its own copy.
  items.swap(second);
  Open(8, 28);  // over a corner of the first
  // The inner list restores the first list's picture, not the empty desktop; only closing the
  // outer list brings back the screen from before both.
  list->Close();
  EXPECT_EQ(console.Cells(), withList);
  first.Close();
  EXPECT_EQ(console.Cells(), before);
}

TEST_F(PopupMenuTest, AListReleasedStaysDrawnAndHandsOverWhatItCovered) {
  const auto before = console.Cells();
  items = NumberedItems(5);
  Open(3, 20);
  console.Key(kEnter);
  PollUntilDone();
  const auto withList = console.Cells();
  // Release ends the list's ownership of the covered cells and hands them to the caller, who
  // restores them later.
  SavedArea under = list->Release();
  EXPECT_FALSE(list->IsOpen());
  list.reset();  // the list's object goes; its picture stays
  EXPECT_EQ(console.Cells(), withList);
  // Matches rows 3 to 10 and columns 20 to 35: the frame of five items plus its shadow row and two
  // shadow columns.
  EXPECT_EQ(under.Area(), (Rect{3, 20, 10, 35}));
  under.Restore();
  EXPECT_EQ(console.Cells(), before);
}

TEST_F(PopupMenuTest, AnOpenListGoesWithItsObject) {
  const auto before = console.Cells();
  items = NumberedItems(5);
  Open(3, 20);
  // Destroying a list that is still open closes it and restores the screen.
  list.reset();
  EXPECT_EQ(console.Cells(), before);
}

TEST_F(PopupMenuTest, ARunGoesUntilEnterOrEscAndPutsTheScreenBack) {
  struct Case {
    std::vector<std::string> keys;
    std::string endKey;
    ListOutcome outcome;
    int expectedChoice;
  } cases[] = {
      {{kDown, kDown, kEnter}, kEnter, ListOutcome::kChosen, 3},
      {{kDown, kEsc}, kEsc, ListOutcome::kCancelled, 2},
      {{"x", kLeft, kEnter}, kEnter, ListOutcome::kChosen, 1},
  };
  for (const Case& c : cases) {
    NewList();
    items = NumberedItems(5);
    choice = 1;
    const auto before = console.Cells();
    console.Keys(c.keys);
    RunToEnd(3, 20);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(key, c.endKey);
    EXPECT_EQ(choice, c.expectedChoice);
    EXPECT_EQ(console.Cells(), before);
  }
}

// The one run from opening to choice: a caller may keep something in step with the highlight
// (F1's topic) and refuse items that cannot be chosen (a week without a game), which leaves the
// list open.
TEST_F(PopupMenuTest, ARunFollowsTheHighlightAndEndsOnlyOnWhatTheCallerTakes) {
  // With item 2 refused: Down, F1 (topic 102), Enter on 2 is refused and the list stays open;
  // Down, F1 (topic 103), Enter chooses 3. Esc on 2 cancels even though 2 cannot be chosen.
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    ListOutcome outcome;
    int expectedChoice;
    std::vector<int> helpTopics;  // the topic each F1 found
  } cases[] = {
      {"Enter on a refused item",
       {kDown, kF1, kEnter, kDown, kF1, kEnter},
       ListOutcome::kChosen,
       3,
       {102, 103}},
      {"Esc on a refused item", {kDown, kEsc}, ListOutcome::kCancelled, 2, {}},
  };
  int topic = 0;
  std::vector<int> helpTopics;
  // Clears F1 after noting the topic, so the list never sees the key.
  SetGlobalKeyHandler([&](std::string& k) {
    if (k == kF1) {
      helpTopics.push_back(topic);
      k.clear();
    }
  });
  ListRules rules;
  rules.followHighlight = [&topic](int highlighted) { topic = 100 + highlighted; };
  rules.choosable = [](int item) { return item != 2; };
  for (const Case& c : cases) {
    NewList();
    items = NumberedItems(5);
    helpTopics.clear();
    console.Keys(c.keys);
    SetCursor(3, 20);
    // Passes rules, so RunList calls followHighlight as the highlight moves and asks choosable
    // before it ends on Enter.
    Take(RunList(*list, items, 1, width, maxRow, colors, rules));
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    EXPECT_EQ(choice, c.expectedChoice) << c.name;
    EXPECT_EQ(helpTopics, c.helpTopics) << c.name;
    // The topic always ends in step with the last highlighted item.
    EXPECT_EQ(topic, 100 + c.expectedChoice) << c.name;
    EXPECT_EQ(console.Char(3, 20), 201) << c.name;  // left on the screen for its owner
    list->Close();
  }
}

TEST_F(PopupMenuTest, RedrawFollowsTheCallersChoice) {
  items = NumberedItems(80);
  maxRow = 21;
  Open(3, 30);
  // Redraw moves the highlight to a choice the caller set without reopening.
  Take(list->Redraw(50));
  EXPECT_EQ(result.outcome, ListOutcome::kStillOpen);
  EXPECT_EQ(choice, 50);
  // 50 lies past the first window, so the window scrolls to 50 - 17 + 1 = 34..50 and the highlight
  // sits on the bottom row 20.
  EXPECT_EQ(Shown(4, 30), Padded("Item 34"));
  EXPECT_TRUE(Highlighted(20, 30));
  EXPECT_EQ(console.Attr(4, 31), colors.textAttr);
}

TEST_F(PopupMenuTest, GlobalKeysAreServedFirst) {
  int served = 0;
  // A handler that clears the key it serves, so the list sees an empty key and keeps its choice.
  SetGlobalKeyHandler([&served](std::string& k) {
    if (k == kF1 || k == kF10) {
      ++served;
      k.clear();
    }
  });
  items = NumberedItems(5);
  Open(3, 20);
  console.Keys({kF1, kF10});
  PollUntilDone();
  EXPECT_EQ(served, 2);
  EXPECT_EQ(key, "");
  EXPECT_EQ(choice, 1);
}

TEST_F(PopupMenuTest, AWindowTooShortForAThumbStaysSafe) {
  // The bottom border lands on maxRow but never above the cursor row + 2, so at least one item row
  // exists: 7 and 6 give three and two rows, 5 one row; at row 20 with maxRow 21 it moves down to
  // 22; at row 24 with the default bottom it would be 26.
  struct Case {
    int cursorRow, givenMaxRow, expectedBottomBorder;
  } cases[] = {{3, 7, 7}, {3, 6, 6}, {3, 5, 5}, {20, 21, 22}, {24, 0, 26}};
  for (const Case& c : cases) {
    NewList();
    items = NumberedItems(10);
    choice = 10;
    maxRow = c.givenMaxRow;
    const auto before = console.Cells();
    Open(c.cursorRow, 30);
    // A border below row 25 is off the screen and is not looked for.
    if (c.expectedBottomBorder <= 25) {
      EXPECT_EQ(console.Char(c.expectedBottomBorder, 30), 200) << c.givenMaxRow;
    }
    // The keys end with End and Down, so in any window the choice must be back on 10.
    console.Keys({kUp, kPgUp, kPgDn, kHome, kEnd, kDown});
    PollUntilDone();
    EXPECT_EQ(choice, 10) << c.givenMaxRow;
    list->Close();
    EXPECT_EQ(console.Cells(), before) << c.givenMaxRow;
  }
}

TEST_F(PopupMenuTest, AnEmptyListOpensAndClosesSafely) {
  items = {"", "", ""};
  choice = 3;
  const auto before = console.Cells();
  Open(5, 10);
  // With no filled items the choice becomes 0 and the frame has no item rows: top border on row 5,
  // bottom on row 6.
  EXPECT_EQ(choice, 0);
  EXPECT_EQ(console.Char(5, 10), 201);
  EXPECT_EQ(console.Char(6, 10), 200);
  console.Keys({kDown, kUp, kEnd, kPgDn, "a", kEnter});
  PollUntilDone();
  EXPECT_EQ(choice, 0);
  // Enter still ends the list, as chosen, with choice 0.
  EXPECT_EQ(result.outcome, ListOutcome::kChosen);
  list->Close();
  EXPECT_EQ(console.Cells(), before);
}

// --- the mouse

TEST_F(PopupMenuTest, ClickHighlightsAndDoubleClickChooses) {
  items = NumberedItems(5);
  Open(3, 20);
  // Rows 4 to 8 hold items 1 to 5, so row 6 is item 3.
  console.Click(6, 25);
  PollUntilDone();
  EXPECT_EQ(choice, 3);
  EXPECT_TRUE(Highlighted(6, 20));
  EXPECT_EQ(result.outcome, ListOutcome::kStillOpen);
  // A second quick click on the same item is a double click and ends the list as if Enter were
  // pressed.
  console.Click(6, 25);
  PollUntilDone();
  EXPECT_EQ(result.outcome, ListOutcome::kChosen);
  EXPECT_EQ(key, kEnter);
  EXPECT_EQ(choice, 3);
}

TEST_F(PopupMenuTest, SlowOrDifferentSecondClicksDoNotChoose) {
  struct Case {
    int pause, secondRow, expectedChoice;
  } cases[] = {{10, 6, 3}, {0, 7, 4}};
  for (const Case& c : cases) {
    NewList();
    items = NumberedItems(5);
    choice = 1;
    Open(3, 20);
    console.Click(6, 25).Wait(c.pause).Click(c.secondRow, 25);
    PollUntilDone();
    EXPECT_EQ(result.outcome, ListOutcome::kStillOpen) << c.pause;
    EXPECT_EQ(choice, c.expectedChoice) << c.pause;
    list->Close();
  }
}

TEST_F(PopupMenuTest, QuickClicksOnASeparatorNeverChoose) {
  // Rows 6, 7 and 8 hold "One", the line and "Three"; the line leaves the highlight on "One".
  struct Case {
    int firstRow, secondRow;
  } cases[] = {{6, 7}, {7, 7}, {7, 6}};
  for (const Case& c : cases) {
    NewList();
    items = {"", "One", "-", "Three"};
    choice = 1;
    Open(5, 10);
    console.Click(c.firstRow, 14).Click(c.secondRow, 14);
    PollUntilDone();
    EXPECT_EQ(result.outcome, ListOutcome::kStillOpen) << c.firstRow << "," << c.secondRow;
    EXPECT_EQ(key, "") << c.firstRow << "," << c.secondRow;
    EXPECT_EQ(choice, 1);
    list->Close();
  }
}

TEST_F(PopupMenuTest, RightButtonCancelsOnceItIsReleased) {
  items = NumberedItems(5);
  const auto before = console.Cells();
  // A right press and release anywhere, here outside the menu, cancels it; the queued Down and
  // Enter stay in the script for the next run.
  console.MousePress(10, 70, MouseButton::kRight).Wait(3).MouseRelease(10, 70, MouseButton::kRight);
  console.Key(kDown).Key(kEnter);
  RunToEnd(3, 20);
  EXPECT_EQ(result.outcome, ListOutcome::kCancelled);
  EXPECT_EQ(key, kEsc);
  EXPECT_EQ(console.Cells(), before);
  // The list shown next is not cancelled by the same click.
  choice = 1;
  // The next run starts clean: Down and Enter choose item 2.
  RunToEnd(3, 20);
  EXPECT_EQ(key, kEnter);
  EXPECT_EQ(choice, 2);
}

TEST_F(PopupMenuTest, PressInsideCapturesThePointerUntilRelease) {
  items = NumberedItems(5);
  Open(3, 20);
  const int right = 20 + width + 3;
  // A press on item 2 followed by a move far outside the menu.
  console.MousePress(5, 25).MouseMove(24, 79).Wait(1);
  PollUntilDone();
  int x = 0, y = 0, buttons = 0;
  MouseState(x, y, buttons);
  // MouseState reports pixels; dividing by 8 and adding 1 gives the text row and column.
  EXPECT_EQ(y / 8 + 1, 9);          // the bottom border row
  // While the button is held, the pointer is kept within the frame: no lower than the bottom
  // border row 9, no further right than column 32.
  EXPECT_EQ(x / 8 + 1, right - 1);  // inside the right border
  EXPECT_EQ(choice, 2);
  console.MouseRelease(24, 79).MouseMove(24, 79).Wait(1);
  PollUntilDone();
  MouseState(x, y, buttons);
  // Once released, the pointer may go anywhere again.
  EXPECT_EQ(y / 8 + 1, 24);
  EXPECT_EQ(x / 8 + 1, 79);
}

TEST_F(PopupMenuTest, DraggingOverItemsMovesTheHighlight) {
  // Opened at row 3, One to Five lie on rows 4 to 8 with the line on row 6.
  items = {"", "One", "Two", "-", "Four", "Five"};
  Open(3, 20);
  console.MousePress(5, 25).MouseMove(6, 25).Wait(1);
  PollUntilDone();
  EXPECT_EQ(choice, 2);  // the separator row leaves the highlight where it was
  EXPECT_TRUE(Highlighted(5, 20));
  console.MouseMove(8, 25).Wait(1);
  PollUntilDone();
  EXPECT_EQ(choice, 5);
  EXPECT_TRUE(Highlighted(8, 20));
  EXPECT_EQ(console.Attr(5, 21), colors.textAttr);
}

TEST_F(PopupMenuTest, PressOutsideIsHandedBackOnce) {
  items = NumberedItems(5);
  Open(3, 20);
  // A press outside the frame does not move the highlight; it is left for the screen behind.
  console.MousePress(15, 60);
  PollUntilDone();
  EXPECT_EQ(choice, 1);
  int buttons = 0, count = 0, x = 0, y = 0;
  MousePresses(MouseButton::kLeft, buttons, count, x, y);
  EXPECT_EQ(count, 1);  // the screen behind the menu sees the press
  EXPECT_EQ(y / 8 + 1, 15);
  EXPECT_EQ(x / 8 + 1, 60);
}

TEST_F(PopupMenuTest, EveryPressOutsideAPolledMenuReachesTheScreenBehind) {
  items = NumberedItems(5);
  Open(3, 20);
  for (int click = 1; click <= 3; ++click) {
    console.Click(15, 60 + click).Wait(1);
    int buttons = 0, count = 0, x = 0, y = 0, seen = 0;
    // The caller looks at the mouse after every Look, as a polling screen would, so a press
    // counted twice would show.
    while (!console.ScriptDone()) {
      Look();
      MousePresses(MouseButton::kLeft, buttons, count, x, y);  // the caller's own look at the mouse
      seen += count;
    }
    EXPECT_EQ(seen, 1) << "click " << click;
  }
  EXPECT_EQ(choice, 1);
}

// RunList does not leave a press from outside for anyone to find after it returns.
TEST_F(PopupMenuTest, ARunDropsAPressItHandedBack) {
  items = NumberedItems(5);
  console.MousePress(15, 60).Key(kEsc);
  RunToEnd(3, 20);
  EXPECT_EQ(key, kEsc);
  int buttons = 0, count = 0, x = 0, y = 0;
  MousePresses(MouseButton::kLeft, buttons, count, x, y);
  EXPECT_EQ(count, 0);
}

TEST_F(PopupMenuTest, HoldingAnArrowRepeats) {
  // The first repeat comes 6 ticks after the press, the next ones every 2 ticks; dragging past
  // the bottom border repeats from the first look there.
  struct Case {
    bool onArrow;
    int held, expectedChoice, firstShown;
  } cases[] = {
      {true, 0, 17, 1},  {true, 5, 17, 1},  {true, 6, 18, 2},  {true, 8, 19, 3},
      {true, 10, 20, 4}, {false, 1, 18, 2}, {false, 6, 20, 4},
  };
  for (const Case& c : cases) {
    NewList();
    items = NumberedItems(80);
    choice = 1;
    maxRow = 21;
    Open(3, 30);
    const int right = 30 + width + 3;
    if (c.onArrow) {
      // The lower end of the bar: row 20, column 43.
      console.MousePress(20, right).Wait(c.held).MouseRelease(20, right);
    } else {
      // The press lands on item 17 (row 20); the drag goes to row 22, below the bottom border on
      // row 21.
      console.MousePress(20, 35).MouseMove(22, 35).Wait(c.held).MouseRelease(22, 35);
    }
    PollUntilDone();
    EXPECT_EQ(choice, c.expectedChoice) << c.onArrow << " " << c.held;
    EXPECT_EQ(Shown(4, 30), Padded("Item " + std::to_string(c.firstShown)));
    list->Close();
  }
}

TEST_F(PopupMenuTest, HoldingTheUpArrowScrollsBack) {
  items = NumberedItems(80);
  choice = 40;
  maxRow = 21;
  // Choice 40 puts the window at 40 - 17 + 1 = 24.
  Open(3, 30);  // items 24..40 shown
  const int right = 30 + width + 3;
  // The press moves the highlight to the top row's item 24 and the repeat at 6 ticks scrolls one
  // line, to 23.
  console.MousePress(4, right).Wait(6).MouseRelease(4, right);
  PollUntilDone();
  EXPECT_EQ(choice, 23);
  EXPECT_EQ(Shown(4, 30), Padded("Item 23"));
}

TEST_F(PopupMenuTest, ClickOnTheBarPages) {
  items = NumberedItems(80);
  maxRow = 21;
  Open(3, 30);
  const int right = 30 + width + 3;
  // A click on the track below the thumb (on row 5) pages down by 17 to item 18, and the thumb
  // moves to row 8.
  console.Click(12, right);
  PollUntilDone();
  EXPECT_EQ(choice, 18);
  EXPECT_EQ(Shown(4, 30), Padded("Item 18"));
  EXPECT_EQ(console.Char(8, right), 8);
  // A click above the thumb, now on row 8, pages back up to item 1.
  console.Click(6, right);
  PollUntilDone();
  EXPECT_EQ(choice, 1);
  EXPECT_EQ(console.Char(5, right), 8);
}

TEST_F(PopupMenuTest, DraggingTheThumbScrolls) {
  items = NumberedItems(80);
  maxRow = 21;
  Open(3, 30);
  const int right = 30 + width + 3;
  // Dragging the thumb from row 5 to row 12 scrolls in proportion, to item 40, and the thumb
  // follows the pointer.
  console.MousePress(5, right).MouseMove(12, right).Wait(1).MouseRelease(12, right);
  PollUntilDone();
  EXPECT_EQ(choice, 40);
  EXPECT_EQ(Shown(4, 30), Padded("Item 40"));
  EXPECT_EQ(console.Char(12, right), 8);
  EXPECT_EQ(key, "");  // released on the thumb: no page
  // A drag past the bar's lower end goes to the last item.
  console.MousePress(12, right).MouseMove(24, right).Wait(1).MouseRelease(24, right);
  PollUntilDone();
  EXPECT_EQ(choice, 80);
  EXPECT_EQ(Shown(20, 30), Padded("Item 80"));
}

TEST_F(PopupMenuTest, MouseStateCarriesOverToTheNextOpening) {
  items = NumberedItems(5);
  Open(3, 20);
  // The first click of a double click, which is remembered after Close.
  console.Click(6, 25);
  PollUntilDone();
  list->Close();
  choice = 1;
  Open(3, 20);
  console.Click(6, 25);  // the second click of a double click begun in the last menu
  PollUntilDone();
  EXPECT_EQ(key, kEnter);
  EXPECT_EQ(choice, 3);
}

}  // namespace
}  // namespace gw::test
