// The texts of the reports: the week's bets with their results, the week's picks with their
// outcomes and the year-to-date betting results, built as plain lines before anything is shown
// or printed, so the screen, the printer and any other reader share the same texts.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/year_to_date.h"
#include "season/team_files.h"
#include "wagers/wager_files.h"

namespace gw {

enum class ReportKind { kBets = 1, kPicks = 2, kYearToDate = 3 };

// "Bets", "Picks" or "YTD Bets".
std::string_view ReportName(ReportKind kind);
// Line 0 of a report, shown while it prints: "Printing Bets Report...".
std::string ReportPrintingLine(ReportKind kind);

// The first record line and the line it holds when the week has no records.
constexpr int kFirstRecordLine = 6;

// A built report. Line 0 is the printing notice, 1-2 the title, 3 empty, 4-5 the headings, then
// one line per record from line 6 (or the "No ... For This Week..." line). There is always one
// empty line after the last record line, which a printout ends with. A week with many records
// gets as many lines as it needs.
struct WeekReport {
  std::vector<std::string> lines;
  // Per line: the record number of an open bet, which may still be deleted; 0 otherwise.
  std::vector<std::int64_t> openBet;
  int lastRecordLine = kFirstRecordLine - 1;  // 5 when there are no records

  int RecordLines() const { return lastRecordLine - (kFirstRecordLine - 1); }
};

struct ReportHeading {
  int week = 1;          // the week whose records are listed
  std::string weekDate;  // MM/DD/YY; empty in the bowl season
  bool printing = false;
};

// One bet's line: amount, team bet (home team in capitals), spread or totals line, other team,
// and W, L or T once settled.
std::string BetReportLine(const BetRecord& bet, const TeamNames& names);
// One pick's line: team picked, spread, other team (home team in capitals), and W, L or T once
// the game's points are in.
std::string PickReportLine(const PickRecord& pick, const TeamNames& names);

// The reports over records in file order; record n of the file is element n - 1.
WeekReport BuildBetsReport(std::span<const BetRecord> bets, const TeamNames& names,
                           const ReportHeading& heading);
WeekReport BuildPicksReport(std::span<const PickRecord> picks, const TeamNames& names,
                            const ReportHeading& heading);
// The same from BETS94C.DAT and PICKS94C.DAT (a missing file lists nothing).
WeekReport ReadBetsReport(const TeamNames& names, const ReportHeading& heading);
WeekReport ReadPicksReport(const TeamNames& names, const ReportHeading& heading);

// The year-to-date report, lines 1-9 (element 0 is the printing notice): title, headings, the
// side, under and over rows, a rule and the total row, each row 54 characters wide.
std::vector<std::string> YearToDateLines(const YearToDate& sums);

}  // namespace gw
