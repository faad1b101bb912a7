#include "screens/report_choice.h"

#include <string>
#include <vector>

#include "domain/backtest.h"
#include "screens/method_record.h"
#include "screens/reports.h"
#include "tui/keyboard.h"
#include "tui/lists.h"
#include "tui/screen.h"

namespace gw {

namespace {
constexpr int kFirstReportTopic = 240;
// The user's own record and the method's follow the three reports of the week, each with its
// own topic, since 260 is taken.
constexpr int kOwnRecordReport = 4;
constexpr int kMethodRecordReport = 5;

int ReportTopic(int choice) {
  if (choice == kOwnRecordReport) return kOwnRecordTopic;
  if (choice == kMethodRecordReport) return kMethodRecordTopic;
  return kFirstReportTopic + 5 * choice;
}

// The user's own record on the printer: a heading line, then the record's lines.
void PrintOwnRecord(RunState& run, const ScreenColors& colors) {
  const Window window = OpenPrintingWindow("Printing My Record Report...", colors);
  std::vector<std::string> lines = {"", "  Your Record", ""};
  for (const std::string& line : OwnRecordLines(ReadOwnRecord())) lines.push_back("  " + line);
  PrintLines(lines, static_cast<int>(lines.size()) - 1, run, colors);
}

}  // namespace

void ChooseReport(const Settings& settings, RunState& run, const SeasonTables& tables,
                  const ScreenColors& colors, bool print) {
  const std::vector<std::string> items = {"", "Bets", "Picks", "YTD Bets", "My Record", "Method"};
  PopupMenu reports;
  SetCursor(3, 43);
  ListRules rules;
  rules.followHighlight = [&run](int choice) { run.helpTopic = ReportTopic(choice); };
  const ListResult chosen = RunList(reports, items, run.lastReport, 9, 9, colors, rules);
  if (chosen.outcome == ListOutcome::kChosen) {
    const int choice = chosen.choice;
    run.lastReport = choice;
    if (choice == kOwnRecordReport) {
      if (print) {
        PrintOwnRecord(run, colors);
      } else {
        ShowOwnRecord(run, colors);
      }
    } else if (choice == kMethodRecordReport) {
      if (print) {
        PrintMethodRecord(settings, run, colors);
      } else {
        ShowMethodRecord(settings, run, colors);
      }
    } else {
      ShowReport(static_cast<ReportKind>(choice), print, run, tables, colors);
    }
  }
  reports.Close();
}

}  // namespace gw
