/*
 * Shows a popup list of five reports and keeps the help topic in step with the highlighted entry.
 * It remembers the choice in run.lastReport and sends it to be viewed or printed. Positions 1 to 3
 * go to ShowReport, while 4 and 5 go to the own-record and method-record screens. The list is
 * closed afterwards in every case.
 */
#include "screens/report_choice.h"

#include <array>
#include <string>
#include <vector>

#include "domain/backtest.h"
#include "domain/help_topics.h"
#include "screens/method_record.h"
#include "screens/reports.h"
#include "tui/keyboard.h"
#include "tui/lists.h"
#include "tui/screen.h"

namespace gw {

namespace {
// The user's own record and the method's follow the three reports of the week.
constexpr int kOwnRecordReport = 4;
constexpr int kMethodRecordReport = 5;
constexpr std::array<int, 5> kReportTopics = {kBetsReportTopic, kPicksReportTopic, kYearToDateTopic,
                                              kOwnRecordTopic, kMethodRecordTopic};

// Maps list positions 1 to 5 to their help topics; position 0 (the blank first item) or anything
// past 5 gets the general print-reports topic.
int ReportTopic(int choice) {
  return choice >= 1 && choice <= static_cast<int>(kReportTopics.size())
             ? kReportTopics[static_cast<std::size_t>(choice - 1)]
             : kPrintReportsTopic;
}

// The user's own record on the printer: a heading line, then the record's lines.
void PrintOwnRecord(RunState& run, const ScreenColors& colors) {
  const Window window = OpenPrintingWindow("Printing My Record Report...", colors);
  std::vector<std::string> lines = {"", "  Your Record", ""};
  for (const std::string& line : OwnRecordLines(ReadOwnRecord())) lines.push_back("  " + line);
  // PrintLines starts from index 1, so the leading empty entry is never printed, and the last
  // index, size minus 1, is the final record line.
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
      // Positions 1 to 3 are cast straight to ReportKind, so this list's order relies on matching
      // that enum's values.
      ShowReport(static_cast<ReportKind>(choice), print, run, tables, colors);
    }
  }
  reports.Close();
}

}  // namespace gw
