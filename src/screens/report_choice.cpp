#include "screens/report_choice.h"

#include <string>
#include <vector>

#include "platform/keys.h"
#include "screens/reports.h"
#include "tui/keyboard.h"
#include "tui/popup_menu.h"
#include "tui/screen.h"

namespace gw {

namespace {
constexpr int kFirstReportTopic = 240;
}  // namespace

void ChooseReport(RunState& run, const SeasonTables& tables, const ScreenColors& colors,
                  bool print) {
  std::vector<std::string> items = {"", "Bets", "Picks", "YTD Bets"};
  int choice = run.lastReport;
  int maxRow = 7;
  std::string key;
  PopupMode mode = PopupMode::kOpen;
  PopupMenu reports;
  SetCursor(3, 43);
  do {
    reports.Run(items, choice, 8, maxRow, key, mode, colors);
    HandleGlobalKeys(key);
    run.helpTopic = kFirstReportTopic + 5 * choice;
  } while (mode != PopupMode::kDone);
  if (key != kEscKey) {
    run.lastReport = choice;
    ShowReport(static_cast<ReportKind>(choice), print, run, tables, colors);
  }
  reports.Close();
}

}  // namespace gw
