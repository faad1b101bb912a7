// The Reports menu's screens: the week's bets (where an open bet may be deleted), the week's
// picks and the year-to-date betting results, viewed in a scrolling window or sent to the
// printer, which may be off line and be retried or given up.
#pragma once

#include <string>
#include <vector>

#include "domain/report_lines.h"
#include "shell/shared_state.h"

namespace gw {

// Builds the report of the kind and shows it (print false) or prints it (print true).
void ShowReport(ReportKind kind, bool print, SharedState& state);

// The year-to-date table in its window until a key, or on the printer.
void ShowYearToDate(bool print, SharedState& state);

// Prints lines 1 to `last` (CR LF after each, an extra empty line before line 3, a form feed
// after the last), telling the user at the cursor when the printer is not ready. Answers false
// when the user gave the report up.
bool PrintLines(const std::vector<std::string>& lines, int last, SharedState& state);

}  // namespace gw
