#include "screens/report_choice.h"

#include <string>
#include <vector>

#include "platform/keys.h"
#include "screens/method_record.h"
#include "screens/not_available.h"
#include "tui/keyboard.h"
#include "tui/popup_menu.h"
#include "tui/screen.h"

namespace gw {

namespace {

constexpr int kFirstReportTopic = 240;
// The user's own record follows the three reports of the week; its topic is its own, since 260
// is taken.
constexpr int kOwnRecordReport = 4;

void ShowReportNotAvailableYet(int /*report*/, bool /*print*/, const ScreenColors& colors) {
  CommandNotAvailableYet(colors);
}

}  // namespace

void ChooseReport(RunState& run, const ScreenColors& colors, bool print) {
  std::vector<std::string> items = {"", "Bets", "Picks", "YTD Bets", "My Record"};
  int choice = run.lastReport;
  int maxRow = 8;
  std::string key;
  PopupMode mode = PopupMode::kOpen;
  PopupMenu reports;
  SetCursor(3, 43);
  do {
    reports.Run(items, choice, 9, maxRow, key, mode, colors);
    HandleGlobalKeys(key);
    run.helpTopic = choice == kOwnRecordReport ? kOwnRecordTopic : kFirstReportTopic + 5 * choice;
  } while (mode != PopupMode::kDone);
  if (key != kEscKey) {
    run.lastReport = choice;
    if (choice == kOwnRecordReport && !print) {
      ShowOwnRecord(run, colors);
    } else {
      ShowReportNotAvailableYet(choice, print, colors);
    }
  }
  reports.Close();
}

}  // namespace gw
