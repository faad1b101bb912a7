#include "screens/reports.h"

#include <cstddef>

#include "domain/help_topics.h"
#include "domain/year_to_date.h"
#include "platform/keys.h"
#include "platform/mouse_driver.h"
#include "screens/date_of_games.h"
#include "screens/not_saved.h"
#include "tui/keyboard.h"
#include "tui/rect.h"
#include "tui/screen.h"
#include "tui/system.h"
#include "tui/windows.h"

namespace gw {

namespace {

constexpr const char* kPrinterNotReady = "Printer Is Not Ready...        ";
constexpr const char* kReportPrinted = "Report Printed ...  Press Any Key To Continue";
constexpr const char* kDeleteQuestion = " Delete Bet? (Y/N) ";
constexpr const char* kBetDeleted = "Bet Deleted...   ";

constexpr int kBlink = 0x80;
constexpr char kFormFeed = 12;

// The window "Printing ... Report..." stands in while a report prints.
constexpr int kPrintTop = 13, kPrintLeft = 16, kPrintBottom = 15, kPrintRight = 64;

// The scrolling view: headings on rows 10-14, record lines on rows 15-23, the bar across
// columns 4-76.
constexpr int kViewTop = 9, kViewLeft = 3, kViewBottom = 24, kViewRight = 77;
constexpr int kFirstListRow = 15, kLastListRow = 23;
constexpr int kListRows = kLastListRow - kFirstListRow + 1;
constexpr int kBarLeft = 4, kBarRight = 76;
constexpr int kTextColumn = 5;
// Each line is shown from its sixth character, 71 characters at most.
constexpr std::size_t kShownFrom = 5, kShownWidth = 71;

// The year-to-date window.
constexpr int kYtdTop = 10, kYtdLeft = 12, kYtdBottom = 18, kYtdRight = 69;

// The delete question's box and the shadow beside and under it.
constexpr int kBoxTop = 11, kBoxLeft = 30, kBoxBottom = 14, kBoxRight = 52;

std::string Upper(std::string key) {
  if (key.size() == 1) key[0] = UpperCase(key[0]);
  return key;
}

bool RightButtonHeld() {
  int x = 0, y = 0, buttons = 0;
  MouseState(x, y, buttons);
  return (buttons & ButtonBit(MouseButton::kRight)) != 0;
}

// Waits for a key other than F1 and F10 (served on the way), in capitals. With
// `rightButtonCancels` a held right button counts as Esc.
std::string ReadReportKey(bool rightButtonCancels) {
  for (;;) {
    std::string key = Upper(NextKey());
    if (rightButtonCancels && RightButtonHeld()) key = kEscKey;
    if (!key.empty()) return key;
  }
}

ReportHeading Heading(const RunState& run, const SeasonTables& tables, bool printing) {
  ReportHeading heading;
  heading.week = run.currentWeek;
  const int week = run.currentWeek;
  const std::int32_t date =
      week >= 0 && week <= kBowlWeek ? tables.weekDates[static_cast<std::size_t>(week)] : 0;
  if (date != 0) heading.weekDate = FormatWeekDate(date);
  heading.printing = printing;
  return heading;
}

WeekReport BuildReport(ReportKind kind, const RunState& run, const SeasonTables& tables,
                       bool printing) {
  const ReportHeading heading = Heading(run, tables, printing);
  return kind == ReportKind::kBets ? ReadBetsReport(tables.names, heading)
                                   : ReadPicksReport(tables.names, heading);
}

// The line as the view shows it, padded to the full width so that a shorter line scrolled over
// a longer one leaves nothing of it behind.
std::string ShownText(const WeekReport& report, int line) {
  std::string text;
  if (line >= 0 && line < static_cast<int>(report.lines.size())) {
    const std::string& whole = report.lines[static_cast<std::size_t>(line)];
    if (whole.size() > kShownFrom) text = whole.substr(kShownFrom, kShownWidth);
  }
  text.resize(kShownWidth, ' ');
  return text;
}

// Where the bar and the list stand; the bar's line is bar + offset - 9.
struct ViewPosition {
  int bar = kFirstListRow;
  int offset = 0;
};

// The bar's moves; `records` is the number of record lines.
void MoveBar(const std::string& key, int records, ViewPosition& view) {
  const int lastRowUsed = kFirstListRow - 1 + records;  // 14 when there are no records
  if (IsExtendedKey(key, kScanHome)) {
    view = ViewPosition{};
  } else if (IsExtendedKey(key, kScanEnd)) {
    if (records > kListRows) {
      view = {kLastListRow, records - kListRows};
    } else {
      view = {lastRowUsed, 0};
    }
  } else if (IsExtendedKey(key, kScanPgUp)) {
    if (view.offset > kListRows - 1) {
      view.offset -= kListRows;
    } else {
      view = ViewPosition{};
    }
  } else if (IsExtendedKey(key, kScanPgDn)) {
    if (view.offset < records - 2 * kListRows) {
      view.offset += kListRows;
    } else if (records >= kListRows) {
      view = {kLastListRow, records - kListRows};
    } else {
      view = {lastRowUsed, 0};
    }
  } else if (IsExtendedKey(key, kScanUp)) {
    if (view.bar == kFirstListRow && view.offset > 0) --view.offset;
    if (view.bar > kFirstListRow) --view.bar;
  } else if (IsExtendedKey(key, kScanDown)) {
    if (view.bar < lastRowUsed) {
      if (view.bar == kLastListRow && view.offset + kListRows < records) ++view.offset;
      if (view.bar < kLastListRow) ++view.bar;
    }
  }
}

// Asks "Delete Bet? (Y/N)" over the view; Y deletes the open bet of the line and blanks it.
void DeleteBetOfLine(WeekReport& report, int line, const ScreenColors& colors) {
  if (line < 0 || line >= static_cast<int>(report.openBet.size())) return;
  const auto index = static_cast<std::size_t>(line);
  const std::int64_t record = report.openBet[index];
  if (record == 0) return;  // settled, or not a bet at all

  const int alert = colors.alertAttr;
  SavedArea covered(Rect{kBoxTop, kBoxLeft, kBoxBottom, kBoxRight});
  const std::string rule(19, static_cast<char>(205));
  PutTextAt(static_cast<char>(201) + rule + static_cast<char>(187), kBoxTop, kBoxLeft, alert);
  PutTextAt(static_cast<char>(186) + std::string(kDeleteQuestion) + static_cast<char>(186),
            kBoxTop + 1, kBoxLeft, alert);
  PutTextAt(static_cast<char>(200) + rule + static_cast<char>(188), kBoxTop + 2, kBoxLeft, alert);
  PaintAttribute(kBoxTop + 1, kBoxRight - 1, kBoxTop + 2, kBoxRight, kShadowAttr);
  PaintAttribute(kBoxBottom, kBoxLeft + 2, kBoxBottom, kBoxRight, kShadowAttr);

  if (ReadReportKey(false) == "Y") {
    if (BetFile::DeleteBet(record)) {
      report.openBet[index] = 0;
      std::string& text = report.lines[index];
      text.assign(text.size(), ' ');
      PutTextAt(kBetDeleted, kBoxTop + 1, kBoxLeft + 2, alert);
      WaitTicks(18);
    } else {
      // A bet the file would not let go of stays listed, and the user is told why.
      SayNotSaved(NotSaved::kBetDeletion, colors);
    }
  }
  covered.Restore();
}

void ViewReport(ReportKind kind, const RunState& run, const SeasonTables& tables,
                const ScreenColors& colors) {
  WeekReport report = BuildReport(kind, run, tables, false);
  Window window = OpenWindow(kViewTop, kViewLeft, kViewBottom, kViewRight, colors);
  for (int line = 1; line <= 5; ++line) {
    PutTextAt(ShownText(report, line), kViewTop + line, kTextColumn, colors.frameAttr);
  }
  const int records = report.RecordLines();
  ViewPosition view;
  int previousBar = kFirstListRow - 1;
  for (;;) {
    PaintAttribute(previousBar, kBarLeft, previousBar, kBarRight, colors.frameAttr);
    for (int row = kFirstListRow; row <= kLastListRow; ++row) {
      PutTextAt(ShownText(report, row - 9 + view.offset), row, kTextColumn, colors.frameAttr);
    }
    PaintAttribute(view.bar, kBarLeft, view.bar, kBarRight, colors.highlightAttr);

    const std::string key = ReadReportKey(true);
    previousBar = view.bar;
    if (key == kEscKey) break;
    if (key == kEnterKey) {
      if (kind == ReportKind::kBets) DeleteBetOfLine(report, view.bar + view.offset - 9, colors);
    } else {
      MoveBar(key, records, view);
    }
  }
  window.Close();
}

void PrintReport(ReportKind kind, RunState& run, const SeasonTables& tables,
                 const ScreenColors& colors) {
  const Window window = OpenPrintingWindow(ReportPrintingLine(kind), colors);
  if (kind == ReportKind::kYearToDate) {
    ShowYearToDate(true, run, colors);
  } else {
    const WeekReport report = BuildReport(kind, run, tables, true);
    // One line past the records: the "No ..." line of an empty week, else a closing empty line.
    PrintLines(report.lines, report.lastRecordLine + 1, run, colors);
  }
}

// Waits after a refused character: false when the user gives the report up (Esc or the right
// button), true to try again.
bool WaitForPrinter() {
  for (;;) {
    const std::string key = NextKey();
    if (RightButtonHeld()) return false;
    if (key.empty()) continue;
    return key != kEscKey;
  }
}

}  // namespace

Window OpenPrintingWindow(const std::string& printingLine, const ScreenColors& colors) {
  Window window = OpenWindow(kPrintTop, kPrintLeft, kPrintBottom, kPrintRight, colors);
  SetCursor(kPrintTop + 1, kPrintLeft + 2, false);
  PutTextAtCursor(printingLine, colors.textAttr);
  // Shown before the printer is waited for, so a slow printer does not look like a frozen menu.
  BoundConsole().Present();
  return window;
}

void ShowReport(ReportKind kind, bool print, RunState& run, const SeasonTables& tables,
                const ScreenColors& colors) {
  if (print) {
    PrintReport(kind, run, tables, colors);
  } else if (kind == ReportKind::kYearToDate) {
    ShowYearToDate(false, run, colors);
  } else {
    ViewReport(kind, run, tables, colors);
  }
}

void ShowYearToDate(bool print, RunState& run, const ScreenColors& colors) {
  std::vector<std::string> lines = YearToDateLines(SumYearToDate());
  if (print) {
    for (int line = 3; line <= 9; ++line) {
      lines[static_cast<std::size_t>(line)].insert(0, 12, ' ');
    }
    PrintLines(lines, 9, run, colors);
    return;
  }
  Window window = OpenWindow(kYtdTop, kYtdLeft, kYtdBottom, kYtdRight, colors);
  SetCursor(kYtdTop + 1, kYtdLeft + 2, false);
  for (int line = 3; line <= 9; ++line) {
    PutTextAt(lines[static_cast<std::size_t>(line)], kYtdTop + line - 2, kYtdLeft + 2,
              colors.textAttr);
  }
  WaitForKey();
  window.Close();
}

bool PrintLines(const std::vector<std::string>& lines, int last, RunState& run,
                const ScreenColors& colors) {
  const int textAttr = colors.textAttr;
  for (int t = 1; t <= last; ++t) {
    std::string text = t == 3 ? "\r\n" : "";
    if (t < static_cast<int>(lines.size())) text += lines[static_cast<std::size_t>(t)];
    text += "\r\n";
    if (t == last) text += kFormFeed;
    for (;;) {
      const std::size_t accepted = PrintText(text);
      if (accepted == text.size()) break;
      Tone(750, 2);
      Tone(480, 2);
      PutTextAtCursor(kPrinterNotReady, textAttr | kBlink);
      run.helpTopic = kPrinterNotReadyTopic;
      if (!WaitForPrinter()) return false;
      // What the printer took is not sent again.
      text.erase(0, accepted);
    }
  }
  PutTextAtCursor(kReportPrinted, textAttr);
  WaitForKey();
  return true;
}

}  // namespace gw
