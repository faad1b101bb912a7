/*
 * Builds each report as a WeekReport of plain lines. ReportFrame lays out the notice, title,
 * headings and the "No ... For This Week..." placeholder; AddRecordLine then fills lines from 6
 * on, one per record of the week; EndReport keeps the empty line a printout ends with. Bet and
 * pick lines are assembled from fixed-width pieces (14-character names, and spreads and amounts
 * through FormatPicture pictures) so they fall under the heading columns. The Read functions load
 * every record of a wager file and hand them to the Build functions, which do the selecting. The
 * year-to-date report is a fixed list of ten lines.
 */
#include "domain/report_lines.h"

#include <cstddef>

#include "domain/pictures.h"
#include "domain/settlement.h"

namespace gw {

namespace {

constexpr const char* kProductName = "Gridwise";
constexpr const char* kBowlSeasonDate = "The Bowls";
constexpr std::size_t kNameWidth = 14;

constexpr const char* kBetsHeading1 =
    "        Amount  Team Bet       Spread  Other Team     U/O  Spread  W/L/T";
constexpr const char* kBetsHeading2 =
    "        ------  ---- ---       ------  ----- ----     ---  ------  -----";
constexpr const char* kPicksHeading1 = "Pick           Spread      Other Team      W/L/T";
constexpr const char* kPicksHeading2 = "----           ------      ----- ----      -----";
constexpr std::size_t kPicksIndent = 18;

constexpr const char* kYearToDateTitle = "Year To Date Betting Results";
constexpr const char* kYearToDateHeading1 = "            Won        Lost         Vig        Total";
constexpr const char* kYearToDateHeading2 = "            ---        ----         ---        -----";
constexpr const char* kYearToDateRule = "       ----------  ----------  ----------   ----------";

std::string Spaces(std::size_t n) {
  return std::string(n, ' ');
}

// The team's name as stored, 14 characters, in capitals for the home team. Only the letters
// a-z change, so the rest of the PC character set stays as it is.
std::string NameText(const TeamNames& names, int team, bool home) {
  std::string name = names.Name(team);
  // Pads a shorter name with spaces and cuts a longer one, so the columns after it stay aligned.
  name.resize(kNameWidth, ' ');
  if (home) {
    for (char& c : name) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return name;
}

std::string LineText(int tenths) {
  // The spread is stored in tenths: -35 becomes -3.5 before kSpreadPicture formats it.
  return FormatPicture(static_cast<float>(tenths) / 10.0f, kSpreadPicture);
}

std::string BetResultText(BetResult result) {
  switch (result) {
    case BetResult::kWon:
      return "    W";
    case BetResult::kLost:
      return "    L";
    case BetResult::kPush:
      return "    T";
    // Any other result, an open bet among them, leaves the W/L/T column empty.
    default:
      return "";
  }
}

// Both points 0 cannot be told from a game not yet played: the pick counts as open.
std::string PickOutcomeText(const PickRecord& pick) {
  if (pick.pickTeamPoints + pick.pickOpponentPoints == 0) return "";
  // Graded from the picked team's side: its points, the opponent's points and the spread it was
  // picked at.
  switch (GradeAgainstSpread(pick.pickTeamPoints, pick.pickOpponentPoints, pick.pickLineTenths)) {
    case PlayGrade::kWon:
      return "    W";
    case PlayGrade::kLost:
      return "    L";
    case PlayGrade::kPush:
      // A push falls through to the T after the switch.
      break;
  }
  return "    T";
}

// Lines 0-5 and the "No ... For This Week..." line that the first record replaces.
WeekReport ReportFrame(ReportKind kind, const ReportHeading& heading, const std::string& columns1,
                       const std::string& columns2) {
  const std::string name(ReportName(kind));
  WeekReport report;
  report.lines = {
      ReportPrintingLine(kind),
      Spaces(heading.printing ? 28 : 29) + kProductName,
      Spaces(26) + name + " For Weekend Of " +
          (heading.weekDate.empty() ? std::string(kBowlSeasonDate) : heading.weekDate),
      "",
      columns1,
      columns2,
      Spaces(12) + "No " + name + " For This Week...",
  };
  // Heading lines never carry an open bet, so openBet starts with a 0 per line and has the same
  // length as lines.
  report.openBet.assign(report.lines.size(), 0);
  return report;
}

void AddRecordLine(WeekReport& report, std::string line, std::int64_t openBet) {
  // Each call takes the line after the last record (6, 7, 8...); lines past the frame are added as
  // needed, so a long week is not cut.
  const auto index = static_cast<std::size_t>(++report.lastRecordLine);
  if (index >= report.lines.size()) {
    report.lines.resize(index + 1);
    report.openBet.resize(index + 1, 0);
  }
  report.lines[index] = std::move(line);
  report.openBet[index] = openBet;
}

// The empty line a printout of records ends with.
void EndReport(WeekReport& report) {
  const auto size = static_cast<std::size_t>(report.lastRecordLine) + 2;
  if (report.lines.size() < size) {
    report.lines.resize(size);
    report.openBet.resize(size, 0);
  }
}

std::string CategoryRow(const char* label, const YearToDateRow& row) {
  // Label, then won, lost and vig in kAmountPicture separated by two spaces, then the net in
  // kWinLossPicture with no separator.
  return std::string(label) + "  " + FormatPicture(row.won, kAmountPicture) + "  " +
         FormatPicture(row.lost, kAmountPicture) + "  " + FormatPicture(row.vig, kAmountPicture) +
         FormatPicture(row.Net(), kWinLossPicture);
}

}  // namespace

std::string_view ReportName(ReportKind kind) {
  switch (kind) {
    case ReportKind::kBets:
      return "Bets";
    case ReportKind::kPicks:
      return "Picks";
    case ReportKind::kYearToDate:
      return "YTD Bets";
  }
  return "";
}

std::string ReportPrintingLine(ReportKind kind) {
  return "Printing " + std::string(ReportName(kind)) + " Report...";
}

std::string BetReportLine(const BetRecord& bet, const TeamNames& names) {
  // Any side other than the visitor counts as home, so the bet team is in capitals unless it is
  // the visiting side; the other team takes the opposite case.
  const bool teamIsHome = bet.betSide != BetSide::kVisitor;
  std::string line = Spaces(7) +
                     FormatPicture(static_cast<int>(bet.betAmount), kWholeDollarPicture) + "  " +
                     NameText(names, bet.betTeam, teamIsHome);
  const std::string other = NameText(names, bet.betOpponent, !teamIsHome);
  switch (bet.betType) {
    case BetType::kSide:
      // A side bet: the spread follows the team, then the other team, then 12 spaces for the empty
      // U/O and totals columns.
      line += " " + LineText(bet.betLineTenths) + "  " + other + Spaces(12);
      break;
    case BetType::kUnder:
      // Totals bets put "vs." where the spread goes, and the totals line in the last spread column
      // after U or O.
      line += "    vs.  " + other + "  U   " + LineText(bet.betLineTenths);
      break;
    case BetType::kOver:
      line += "    vs.  " + other + "  O   " + LineText(bet.betLineTenths);
      break;
    // A type the switch does not name leaves only amount and team before the result.
    default:
      break;
  }
  return line + BetResultText(bet.betResult);
}

std::string PickReportLine(const PickRecord& pick, const TeamNames& names) {
  // The picked team is in capitals when it is home, and the opponent is in capitals when the pick
  // is the visitor, so a pick on neither side capitalises neither.
  const bool pickedHome = pick.pickSide == PickSide::kHome;
  return Spaces(kPicksIndent) + NameText(names, pick.pickTeam, pickedHome) + " " +
         LineText(pick.pickLineTenths) + "  vs. " +
         NameText(names, pick.pickOpponent, pick.pickSide == PickSide::kVisitor) +
         PickOutcomeText(pick);
}

WeekReport BuildBetsReport(std::span<const BetRecord> bets, const TeamNames& names,
                           const ReportHeading& heading) {
  WeekReport report = ReportFrame(ReportKind::kBets, heading, kBetsHeading1, kBetsHeading2);
  // Counts every record, skipped ones too, so an open bet's line carries its record number in the
  // file (element n - 1 is record n).
  std::int64_t number = 0;
  for (const BetRecord& bet : bets) {
    ++number;
    if (bet.betWeek != heading.week || bet.betType == BetType::kDeleted) continue;
    AddRecordLine(report, BetReportLine(bet, names),
                  bet.betResult == BetResult::kOpen ? number : 0);
  }
  EndReport(report);
  return report;
}

WeekReport BuildPicksReport(std::span<const PickRecord> picks, const TeamNames& names,
                            const ReportHeading& heading) {
  WeekReport report =
      ReportFrame(ReportKind::kPicks, heading, Spaces(kPicksIndent) + kPicksHeading1,
                  Spaces(kPicksIndent) + kPicksHeading2);
  for (const PickRecord& pick : picks) {
    // Other weeks and withdrawn picks are left out; pick lines carry no record number, since no
    // pick is deleted from here.
    if (pick.pickWeek != heading.week || pick.pickSide == PickSide::kWithdrawn) continue;
    AddRecordLine(report, PickReportLine(pick, names), 0);
  }
  EndReport(report);
  return report;
}

WeekReport ReadBetsReport(const TeamNames& names, const ReportHeading& heading) {
  std::vector<BetRecord> bets;
  const std::int64_t count = BetFile::CountBets();
  // Records are numbered from 1; every one is read, whatever its week, and BuildBetsReport does
  // the selecting.
  for (std::int64_t n = 1; n <= count; ++n) bets.push_back(BetFile::ReadBet(n));
  return BuildBetsReport(bets, names, heading);
}

WeekReport ReadPicksReport(const TeamNames& names, const ReportHeading& heading) {
  std::vector<PickRecord> picks;
  const std::int64_t count = PickFile::CountPicks();
  for (std::int64_t n = 1; n <= count; ++n) picks.push_back(PickFile::ReadPick(n));
  return BuildPicksReport(picks, names, heading);
}

std::vector<std::string> YearToDateLines(const YearToDate& sums) {
  // The total row uses kMoneyTotalPicture for won, lost and vig with no spacing between them,
  // unlike the category rows.
  const YearToDateRow& total = sums.Total();
  return {
      ReportPrintingLine(ReportKind::kYearToDate),
      Spaces(29) + kProductName,
      Spaces(26) + kYearToDateTitle,
      kYearToDateHeading1,
      kYearToDateHeading2,
      CategoryRow("Team ", sums.Side()),
      CategoryRow("Under", sums.Under()),
      CategoryRow("Over ", sums.Over()),
      kYearToDateRule,
      "Total" + FormatPicture(total.won, kMoneyTotalPicture) +
          FormatPicture(total.lost, kMoneyTotalPicture) +
          FormatPicture(total.vig, kMoneyTotalPicture) +
          FormatPicture(total.Net(), kWinLossPicture),
  };
}

}  // namespace gw
