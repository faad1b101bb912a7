// The Reports menu's screens: the week's bets (where an open bet may be deleted), the week's
// picks and the year-to-date betting results, viewed in a scrolling window or sent to the
// printer, which may be off line and be retried or given up.
#pragma once

#include <string>
#include <vector>

#include "domain/report_lines.h"
#include "domain/run_state.h"
#include "tui/colors.h"
#include "tui/windows.h"

namespace gw {

// Builds the report of the kind for the current week and shows it (print false) or prints it
// (print true). The run gives the week and takes the help topic of a printer not ready.
void ShowReport(ReportKind kind, bool print, RunState& run, const SeasonTables& tables,
                const ScreenColors& colors);

// The year-to-date table in its window until a key, or on the printer.
void ShowYearToDate(bool print, RunState& run, const ScreenColors& colors);

// The window that stands in while a report prints: its line ("Printing Bets Report...") at the
// cursor, where the printer's messages and "Report Printed" then take its place. Every report
// prints in it, so that nothing of those messages stays on the screen.
[[nodiscard]] Window OpenPrintingWindow(const std::string& printingLine,
                                        const ScreenColors& colors);

// Prints lines 1 to `last` (CR LF after each, an extra empty line before line 3, a form feed
// after the last), telling the user at the cursor when the printer is not ready. Answers false
// when the user gave the report up.
bool PrintLines(const std::vector<std::string>& lines, int last, RunState& run,
                const ScreenColors& colors);

}  // namespace gw
