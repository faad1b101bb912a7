#include "screens/method_record.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "domain/help_topics.h"
#include "domain/numbers.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/mouse_driver.h"
#include "screens/reports.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace gw {

namespace {

constexpr char kFullBlock = static_cast<char>(219);
constexpr char kLowerHalfBlock = static_cast<char>(220);
constexpr char kUpperHalfBlock = static_cast<char>(223);
constexpr char kSingleCross = static_cast<char>(197);

// The windows: their frames, and the rows and columns of the text inside. The method's table
// fills the text's 75 columns, so its window reaches one column further for a blank column
// before the right frame; its shadow on the right is the screen's last column.
constexpr Rect kOwnRecordFrame{2, 1, 24, 78};
constexpr Rect kMethodFrame{2, 1, 24, 79};
constexpr int kFirstRow = 3;
constexpr int kLastRow = 23;
constexpr int kPageRows = kLastRow - kFirstRow + 1;
constexpr int kTextColumn = 3;
constexpr int kTextWidth = 75;
constexpr const char* kKeysText = " Up Down PgUp PgDn Home End  Esc=Leave  F1=Help ";

constexpr int kAxisWidth = 8;    // the value, then a blank
constexpr int kWeekColumns = 4;  // a blank, the two columns of the bar, a blank

std::string AxisLabel(const std::string& value) {
  return RightAligned(value, kAxisWidth - 1) + ' ';
}

// The bar's two cells on a row k (from 1) away from the zero line, for a bar `halves` half rows
// long: full below its end, half a block at an odd end.
std::string BarCells(int halves, int k, char halfBlock) {
  const char c = halves >= 2 * k ? kFullBlock : halves == 2 * k - 1 ? halfBlock : ' ';
  return std::string(1, ' ') + c + c + ' ';
}

// Shows the lines in the window, scrolling with the keys of the report view, until Esc (or the
// right mouse button).
void ShowScrollingLines(const Rect& frame, const std::string& title,
                        const std::vector<std::string>& lines, int helpTopic, RunState& run,
                        const ScreenColors& colors) {
  const int cursorRow = CursorRow();
  const int cursorCol = CursorColumn();
  SetCursor(std::nullopt, std::nullopt, false);
  Window window(frame, colors);
  const std::string framedTitle = ' ' + title + ' ';
  PutTextAt(framedTitle, frame.top, (frame.left + frame.right + 1 - framedTitle.size()) / 2,
            colors.frameAttr);
  PutTextAt(kKeysText, frame.bottom,
            (frame.left + frame.right + 1 - static_cast<int>(std::string(kKeysText).size())) / 2,
            colors.frameAttr);

  const int count = static_cast<int>(lines.size());
  const int lastOffset = std::max(0, count - kPageRows);
  int offset = 0;
  for (;;) {
    for (int r = 0; r < kPageRows; ++r) {
      const int n = offset + r;
      std::string text = n < count ? lines[static_cast<std::size_t>(n)] : std::string();
      text.resize(kTextWidth, ' ');
      PutTextAt(text, kFirstRow + r, kTextColumn, colors.frameAttr);
    }
    // Arrows on the right border tell that there is more above or below.
    PutTextAt(std::string(1, offset > 0 ? kArrowUp : kDoubleVertical), kFirstRow, frame.right,
              colors.frameAttr);
    PutTextAt(std::string(1, offset < lastOffset ? kArrowDown : kDoubleVertical), kLastRow,
              frame.right, colors.frameAttr);

    run.helpTopic = helpTopic;
    std::string key;
    while (key.empty()) {
      key = NextKey();
      int x = 0, y = 0, buttons = 0;
      MouseState(x, y, buttons);
      if (buttons & ButtonBit(MouseButton::kRight)) key = kEscKey;
    }
    if (key == kEscKey) break;
    switch (ScanCodeOf(key)) {
      case kScanHome:
        offset = 0;
        break;
      case kScanEnd:
        offset = lastOffset;
        break;
      case kScanPgUp:
        offset = std::max(0, offset - kPageRows);
        break;
      case kScanPgDn:
        offset = std::min(lastOffset, offset + kPageRows);
        break;
      case kScanUp:
        offset = std::max(0, offset - 1);
        break;
      case kScanDown:
        offset = std::min(lastOffset, offset + 1);
        break;
      default:
        break;
    }
  }
  window.Close();
  SetCursor(cursorRow, cursorCol);
}

}  // namespace

std::vector<std::string> RunningUnitsChart(const std::vector<BacktestWeek>& weeks, int barRows) {
  double high = 0;
  double low = 0;
  int lastWeek = 0;
  for (const BacktestWeek& w : weeks) {
    high = std::max(high, w.runningUnits);
    low = std::min(low, w.runningUnits);
    lastWeek = std::max(lastWeek, w.week);
  }
  // The rows are shared out between gains and losses in proportion, at least one to a side
  // that has any; one scale serves both.
  int above = 0;
  int below = 0;
  if (high > 0 && low < 0) {
    above = std::clamp(RoundToInt(barRows * high / (high - low)), 1, barRows - 1);
    below = barRows - above;
  } else if (high > 0) {
    above = barRows;
  } else if (low < 0) {
    below = barRows;
  }
  const double perRow = std::max(above > 0 ? high / above : 0.0, below > 0 ? -low / below : 0.0);
  std::vector<int> halves(static_cast<std::size_t>(lastWeek + 1), 0);  // signed, by week
  for (const BacktestWeek& w : weeks) {
    if (w.runningUnits == 0 || perRow == 0) continue;
    // A week off zero by less than half a row still shows half a block.
    const int h = std::max(1, RoundToInt(std::abs(w.runningUnits) / perRow * 2));
    halves[static_cast<std::size_t>(w.week)] = w.runningUnits > 0 ? h : -h;
  }

  std::vector<std::string> rows;
  for (int k = above; k >= 1; --k) {
    std::string row = AxisLabel(k == above ? SignedUnits(above * perRow) : "") + kSingleVertical;
    for (int week = 1; week <= lastWeek; ++week) {
      row += BarCells(std::max(0, halves[static_cast<std::size_t>(week)]), k, kLowerHalfBlock);
    }
    rows.push_back(row);
  }
  const char zeroAxis = above > 0 && below > 0 ? kSingleCross
                        : above > 0            ? kSingleBottomLeft
                        : below > 0            ? kSingleTopLeft
                                               : kSingleHorizontal;
  rows.push_back(AxisLabel(SignedUnits(0)) + zeroAxis +
                 std::string(static_cast<std::size_t>(lastWeek * kWeekColumns), kSingleHorizontal));
  for (int k = 1; k <= below; ++k) {
    std::string row = AxisLabel(k == below ? SignedUnits(-below * perRow) : "") + kSingleVertical;
    for (int week = 1; week <= lastWeek; ++week) {
      row += BarCells(std::max(0, -halves[static_cast<std::size_t>(week)]), k, kUpperHalfBlock);
    }
    rows.push_back(row);
  }
  std::string weekNumbers(kAxisWidth + 1, ' ');
  for (int week = 1; week <= lastWeek; ++week) {
    weekNumbers += ' ' + RightAligned(std::to_string(week), 2) + ' ';
  }
  rows.push_back(weekNumbers);
  return rows;
}

MethodRecordText BuildMethodRecord(const Settings& settings, bool lastYearStats) {
  const BacktestSettings wanted{settings.previousGamesUsed, lastYearStats, settings.vigTenths};
  MethodRecordText record;
  std::vector<std::string>& lines = record.lines;
  const std::optional<BacktestSeasons> seasons = LoadBacktestSeasons(Season::kCurrent);
  if (!seasons) {
    lines.push_back("The season's games cannot be read.");
    return record;
  }
  const SeasonGames* earlier = seasons->earlier ? &*seasons->earlier : nullptr;
  Backtest backtest = RunBacktest(seasons->season, earlier, wanted);
  lines.push_back(BacktestTitle(1994, wanted));
  lines.emplace_back();
  for (std::string& line : BacktestTableLines(backtest)) lines.push_back(std::move(line));
  lines.emplace_back();
  for (std::string& line : BacktestNoteLines(backtest)) lines.push_back(std::move(line));
  lines.emplace_back();
  lines.push_back("Previous Games Used");
  for (std::string& line :
       SweepLines(SweepBacktest(seasons->season, earlier, wanted), wanted.previousGamesUsed)) {
    lines.push_back(std::move(line));
  }
  record.weeks = std::move(backtest.weeks);
  return record;
}

void ShowMethodRecord(const Settings& settings, RunState& run, const ScreenColors& colors) {
  MethodRecordText record = BuildMethodRecord(settings, run.lastYearStats);
  std::vector<std::string>& lines = record.lines;
  if (lines.size() > 1) {
    lines.emplace_back();
    lines.push_back("Running Units By Week");
    // The chart fills the window when scrolled to the end: its title, the bars, the zero line
    // and the week numbers.
    for (std::string& line : RunningUnitsChart(record.weeks, kPageRows - 3)) {
      lines.push_back(std::move(line));
    }
  }
  ShowScrollingLines(kMethodFrame, "Method Record", lines, kMethodRecordTopic, run, colors);
}

void PrintMethodRecord(const Settings& settings, RunState& run, const ScreenColors& colors) {
  const Window window = OpenPrintingWindow("Printing Method Report...", colors);
  // A heading line, then the record's lines; line 0 is not printed.
  std::vector<std::string> lines = {"", "  Method Record", ""};
  for (const std::string& line : BuildMethodRecord(settings, run.lastYearStats).lines) {
    lines.push_back(line.empty() ? line : "  " + line);
  }
  PrintLines(lines, static_cast<int>(lines.size()) - 1, run, colors);
}

void ShowOwnRecord(RunState& run, const ScreenColors& colors) {
  ShowScrollingLines(kOwnRecordFrame, "Your Record", OwnRecordLines(ReadOwnRecord()),
                     kOwnRecordTopic, run, colors);
}

}  // namespace gw
