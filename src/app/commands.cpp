/*
 * Binds each entry of the menu bar to a small function that hands the right parts of the Program
 * to its screen, and lays the bar out as one constant table of MenuCommand rows that MenuCommands
 * exposes. A menu's title row carries no command of its own. An entry names its command and says
 * whether the bar is drawn afresh after it. It may also name predicates, read from the Program
 * each time they are asked, that decide its availability or its check mark. The two toggle entries
 * flip a flag in place and keep the bar.
 */
#include "app/commands.h"

#include <array>
#include <string>
#include <vector>

#include "app/exit_program.h"
#include "app/main_menu.h"
#include "domain/help_topics.h"
#include "screens/calculator.h"
#include "screens/calendar.h"
#include "screens/color_scheme.h"
#include "screens/current_settings.h"
#include "screens/date_of_games.h"
#include "screens/dos_shell.h"
#include "screens/help_viewer.h"
#include "screens/home_field.h"
#include "screens/import_data.h"
#include "screens/method_record.h"
#include "screens/opening_screen.h"
#include "screens/picks_screen.h"
#include "screens/previous_games.h"
#include "screens/report_choice.h"
#include "screens/season_database_views.h"
#include "screens/team_chooser.h"
#include "screens/team_schedule.h"
#include "screens/turnover_table.h"
#include "screens/vigorish.h"
#include "screens/weekly_data_entry.h"
#include "tui/screen.h"

namespace gw {

namespace {

using C = CommandContext;
// Short names that keep each row of the table on one line.
constexpr AfterCommand kRedraw = AfterCommand::kRedrawBar;
constexpr AfterCommand kKeep = AfterCommand::kKeepBar;
constexpr bool kKeyTitle = true;

void Help(C& c) {
  ShowHelp(c.program.run.helpTopic, c.program.tables.helpIndex, c.program.colors);
}

// The weekly data entry starts from a team of the team list, which it takes away once the week
// is chosen.
void DataEntry(C& c) {
  Program& p = c.program;
  SetCursor(3, 34, false);
  std::vector<std::string> teams = TeamNameList(p.tables.names);
  SavedArea underList = ChooseTeam(teams, p.run, p.colors);
  // selectedTeam stays 0 when the chooser was left without a team, and then no week entry is
  // opened.
  if (p.run.selectedTeam == 0) return;
  EnterWeeklyData(p.run, p.tables.names, p.colors, underList);
}

void MissingData(C& c) {
  ReportMissingData(c.program.run, c.program.tables, c.program.colors);
}

void Database(C& c) {
  ViewDatabase(c.program.run, c.program.tables, c.program.colors);
}

void TeamSchedules(C& c) {
  ChooseSchedule(c.program.run, c.program.tables, c.program.colors);
}

void Turnovers(C& c) {
  ShowTurnoverTable(c.program.run, c.program.tables, c.program.colors);
}

void Picks(C& c) {
  RunPicks(c.program.run, c.program.settings, c.program.tables, c.program.colors);
}

void ImportDataCommand(C& c) {
  Program& p = c.program;
  ImportData(p.settings, p.run, p.tables.names, p.tables.helpIndex, p.colors);
}

void MethodRecord(C& c) {
  ShowMethodRecord(c.program.settings, c.program.run, c.program.colors);
}

void ViewReport(C& c) {
  ChooseReport(c.program.settings, c.program.run, c.program.tables, c.program.colors, false);
}

void PrintReport(C& c) {
  ChooseReport(c.program.settings, c.program.run, c.program.tables, c.program.colors, true);
}

void DateOfGamesCommand(C& c) {
  DateOfGames(c.program.run, c.program.tables.weekDates, c.program.colors);
}

void Vigorish(C& c) {
  ChooseVigorish(c.program.settings, c.program.run, c.program.colors);
}

void HomeField(C& c) {
  SetHomeFieldAdvantage(c.program.run, c.program.tables.names, c.program.colors);
}

void PreviousGames(C& c) {
  PreviousGamesUsed(c.program.settings, c.program.colors);
}

void LastYearsStats(C& c) {
  ToggleLastYearStats(c.program.run);
}

void DeleteImportFile(C& c) {
  // Flips the setting in place; DeletingImportFile reads the same flag back, so the check mark
  // follows the flag as soon as the entry is chosen.
  c.program.settings.deleteImportFile = !c.program.settings.deleteImportFile;
}

// The new colours reach the desktop and the status row; the bar comes back in them.
void ScreenColorsCommand(C& c) {
  ChooseColorScheme(c.program.settings, c.program.colors);
  RemoveMenuBar(c.menu);
  PaintDesktopAndStatusRow(c.program.colors);
}

void CurrentSettings(C& c) {
  const Program& p = c.program;
  ShowCurrentSettings(p.settings, p.run.currentWeek, p.tables.weekDates, p.colors);
}

// The numeric keypad types digits and operators while the calculator is open.
void CalculatorCommand(C& c) {
  // Num Lock is set off afterwards whatever state it was in before the calculator opened.
  SetNumLock(true);
  Calculator(c.program.colors);
  SetNumLock(false);
}

void CalendarCommand(C& c) {
  ShowCalendar(c.program.colors);
}

void DosAccess(C& c) {
  OpenDosShell(c.program.colors);
}

void Quit(C& c) {
  ExitProgram(c.program);
}

// The missing-data report marks its entry unavailable for a week without missing data.
bool WeekHasDataToEnter(const Program& p) {
  return !p.run.weekDataComplete;
}
// The colour schemes cannot be chosen on a monochrome screen.
bool ColorScreen(const Program& p) {
  return p.colorDisplay;
}
// These two only decide whether a check mark shows; both entries have no availability predicate
// and can always be chosen.
bool UsingLastYearsStats(const Program& p) {
  return p.run.lastYearStats;
}
bool DeletingImportFile(const Program& p) {
  return p.settings.deleteImportFile;
}

// Rows are grouped by menu in bar order, each title first. A row that gives only menu, text and
// topic runs nothing when chosen. Fields left out take MenuCommand's defaults: keep the bar,
// always available, no check mark. F1=Help and F10=Quit are the only key titles and the only rows
// of their menus. Missing Data is available only while weekDataComplete is false, and Screen
// Colors only on a colour display. Settings fills all nine slots of kMenuItems. The two check-mark
// texts are padded with blanks to exactly 20 characters.
const MenuCommand kMenuCommands[] = {
    // menu, text, help topic, command, bar after it, available, check mark, key title
    {Menu::kHelp, "F1=Help", kMainMenuTopic, Help, kKeep, nullptr, nullptr, kKeyTitle},
    {Menu::kData, "Data", kMainMenuTopic},
    {Menu::kData, "Data Entry...", kDataEntryTopic, DataEntry, kRedraw},
    {Menu::kData, "Missing Data...", kMissingDataTopic, MissingData, kRedraw, WeekHasDataToEnter},
    {Menu::kData, "Team Schedules...", kTeamSchedulesTopic, TeamSchedules, kRedraw},
    {Menu::kData, "Turnovers...", kTurnoversTopic, Turnovers, kKeep},
    {Menu::kData, "View Database...", kViewDatabaseTopic, Database, kKeep},
    {Menu::kData, "-", kNoTopic},
    {Menu::kData, "Import Data...", kImportDataTopic, ImportDataCommand},
    {Menu::kPrediction, "Prediction", kMainMenuTopic},
    {Menu::kPrediction, "Picks...", kGameListTopic, Picks, kRedraw},
    {Menu::kPrediction, "Method Record...", kMethodRecordTopic, MethodRecord},
    {Menu::kReports, "Reports", kMainMenuTopic},
    {Menu::kReports, "View...", kViewReportsTopic, ViewReport},
    {Menu::kReports, "Print...", kPrintReportsTopic, PrintReport},
    {Menu::kSettings, "Settings", kMainMenuTopic},
    {Menu::kSettings, kDateOfGamesText, kDateOfGamesTopic, DateOfGamesCommand, kRedraw},
    {Menu::kSettings, kVigorishText, kVigorishTopic, Vigorish, kRedraw},
    {Menu::kSettings, "Home Field Advantage...", kHomeFieldTopic, HomeField, kRedraw},
    {Menu::kSettings, kPreviousGamesText, kPreviousGamesTopic, PreviousGames},
    {Menu::kSettings, "Last Year's Stats   ", kLastYearsStatsTopic, LastYearsStats, kKeep, nullptr,
     UsingLastYearsStats},
    {Menu::kSettings, "Delete Import File  ", kDeleteImportFileTopic, DeleteImportFile, kKeep,
     nullptr, DeletingImportFile},
    {Menu::kSettings, "Screen Colors...", kScreenColorsTopic, ScreenColorsCommand, kKeep,
     ColorScreen},
    {Menu::kSettings, "Current Settings", kCurrentSettingsTopic, CurrentSettings},
    {Menu::kMisc, "Misc", kMainMenuTopic},
    {Menu::kMisc, "Calculator", kCalculatorTopic, CalculatorCommand, kKeep},
    {Menu::kMisc, "Calendar", kCalendarTopic, CalendarCommand, kRedraw},
    {Menu::kMisc, "DOS Access", kDosAccessTopic, DosAccess},
    {Menu::kQuit, "F10=Quit", kQuitTopic, Quit, kKeep, nullptr, nullptr, kKeyTitle},
};

}  // namespace

// The span takes its length from the array, so a row added to the table is handed out with the
// rest.
std::span<const MenuCommand> MenuCommands() {
  return kMenuCommands;
}

}  // namespace gw
