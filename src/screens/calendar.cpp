/*
 * Shows a month grid in a framed window and moves it by key. Up and Down step a month forward or
 * back, Left and Right a year, and Enter returns to today's month. After each key the lower three
 * week rows are cleared, and DrawMonth rewrites the title, the weekday header and every day; today
 * is highlighted only when its month is shown. Esc or a lone right mouse button closes the window
 * and puts the cursor back.
 */
#include "screens/calendar.h"

#include <string>

#include "domain/calendar_math.h"
#include "platform/keys.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace gw {

namespace {

constexpr int kTop = 4, kLeft = 16, kBottom = 15, kRight = 39;
constexpr int kTitleRow = 5, kTitleColumn = 19;
constexpr int kHeaderRow = 7;
constexpr int kFirstWeekRow = 9;
constexpr int kDayColumn = 17;  // the Sunday cell
constexpr int kCellWidth = 3;
constexpr int kRightButtonAlone = ButtonBit(MouseButton::kRight);

constexpr const char* kWeekdayHeader = " Su Mo Tu We Th Fr Sa";

const std::string kSeparator = std::string(1, static_cast<char>(199)) +
                               std::string(22, static_cast<char>(196)) + static_cast<char>(182);

// The day number is right-aligned in three cells: 7 gives "  7", 23 gives " 23".
std::string DayCell(int day) {
  std::string cell = "   ";
  if (day >= 10) cell[1] = static_cast<char>('0' + day / 10);
  cell[2] = static_cast<char>('0' + day % 10);
  return cell;
}

void DrawMonth(const CalendarMonth& shown, const CalendarDate& today, const ScreenColors& colors) {
  PutTextAt(CalendarTitle(shown), kTitleRow, kTitleColumn, colors.textAttr);
  PutTextAt(kWeekdayHeader, kHeaderRow, kDayColumn, colors.textAttr);
  const MonthGrid grid = BuildMonthGrid(shown.month, shown.year);
  // The cells before day 1 are blanked, so no day of the month drawn before stays there; a
  // firstCell of 3 writes 9 spaces.
  if (grid.firstCell != 0) {
    PutTextAt(std::string(static_cast<std::size_t>(kCellWidth * grid.firstCell), ' '),
              kFirstWeekRow, kDayColumn, colors.frameAttr);
  }
  const bool todaysMonth = shown.month == today.month && shown.year == today.year;
  for (int day = 1; day <= grid.days; ++day) {
    // Cells count from the first week's Sunday. With firstCell 5, day 10 is cell 14: row 11,
    // column 17.
    const int cell = grid.firstCell + day - 1;
    const int row = kFirstWeekRow + cell / kCalendarColumns;
    // Days that fall past the grid's last row are not drawn.
    if (row >= kFirstWeekRow + kCalendarRows) break;
    const int col = kDayColumn + kCellWidth * (cell % kCalendarColumns);
    PutTextAt(DayCell(day), row, col,
              todaysMonth && day == today.day ? colors.highlightAttr : colors.textAttr);
  }
}

}  // namespace

void ShowCalendar(const ScreenColors& colors) {
  const int row = CursorRow();
  const int col = CursorColumn();
  // The full year of the system date, so that the calendar opens on this century's month.
  const CalendarDate today = BoundConsole().Today();
  const CalendarMonth todaysMonth{today.month, today.year};

  Window window = OpenWindow(kTop, kLeft, kBottom, kRight, colors);
  PutTextAt(kSeparator, kTitleRow + 1, kLeft, colors.frameAttr);
  PutTextAt(kSeparator, kHeaderRow + 1, kLeft, colors.frameAttr);

  CalendarMonth shown = todaysMonth;
  DrawMonth(shown, today, colors);
  for (;;) {
    const std::string key = NextKey();
    int x = 0, y = 0, buttons = 0;
    MouseState(x, y, buttons);
    // The mouse is checked before the empty-key test, so the button closes the window even when no
    // key came.
    if (buttons == kRightButtonAlone) {
      WaitForMouseRelease(kRightButtonAlone);
      break;
    }
    if (key.empty()) continue;
    if (key == std::string(1, kEsc)) break;
    switch (ScanCodeOf(key)) {
      case kScanUp:
        shown = NextMonth(shown);
        break;
      case kScanDown:
        shown = PreviousMonth(shown);
        break;
      case kScanLeft:
        shown = YearEarlier(shown);
        break;
      case kScanRight:
        shown = YearLater(shown);
        break;
      default:
        // Enter is matched in the default branch.
        if (key == std::string(1, kEnter)) shown = todaysMonth;
        break;
    }
    // The first three weeks are always written whole; the last three may be left over.
    ClearRectangle(kFirstWeekRow + 3, kDayColumn, kFirstWeekRow + 5, kRight - 1, colors.textAttr);
    DrawMonth(shown, today, colors);
  }

  window.Close();
  SetCursor(row, col, false);
}

}  // namespace gw
