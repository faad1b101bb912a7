/*
 * Holds the main menu: the tables of texts, help topics and disabled flags, the loop that runs
 * each command, and the small commands that have no screen of their own. BuildMainMenu turns the
 * per-menu constant tables into MainMenu's [item][menu] tables. RunMainMenu then calls
 * MainMenuPass for ever. Each pass calls MenuBar once with the state kept in MainMenu, sets the
 * help topic from the highlight, lets the global keys act, and passes a finished choice to
 * RunMenuCommand. Commands that draw over the bar set redrawBar, so the bar is closed and opened
 * again on the next pass.
 */
#include "shell/main_menu.h"

#include <algorithm>

#include "screens/reports.h"
#include "season/season_file.h"
#include "shell/exit_program.h"
#include "shell/help_viewer.h"
#include "shell/keyboard.h"
#include "shell/list_runs.h"
#include "shell/settings_screens.h"
#include "shell/windows.h"
#include "tui/popup_menu.h"
#include "tui/screen.h"

namespace gw {

namespace {

constexpr const char* kDateOfGamesText = "Date Of Games...";
constexpr const char* kVigorishText = "Vigorish...";
constexpr const char* kPreviousGamesText = "Previous Games Used...";
constexpr const char* kWeekNumberText = "Week Number...";
constexpr const char* kNotAvailableYet = " This Command Is Not Available Yet";
constexpr const char* kShellPrompt = "Type EXIT to return to Gridwise...";

constexpr char kCheckMark = static_cast<char>(251);
constexpr char kNoMark = '\0';  // shown as a blank

// Entries by (menu, item).
enum Menu {
  // The values are menuIndex positions on the bar, left to right, and the row numbers of kMenuTree
  // and kMenuTopics.
  kHelpMenu = 0,
  kDataMenu,
  kPredictionMenu,
  kReportsMenu,
  kSettingsMenu,
  kMiscMenu,
  kQuitMenu
};
// Item numbers within their menus (2 under Data, 5-7 under Settings), used as the first index of
// menuText and menuDisabled.
constexpr int kMissingDataItem = 2;
constexpr int kLastYearStatsItem = 5;
constexpr int kDeleteImportItem = 6;
constexpr int kScreenColorsItem = 7;

// The title box start-up draws: " Gridwise (tm) 1994 " in a one-line box 18 wide, centred.
constexpr int kTitleLeft = 29;
constexpr int kTitleRight = 50;

// The team chooser's list and what it covers.
constexpr int kTeamListTop = 3, kTeamListLeft = 34, kTeamListBottom = 22, kTeamListRight = 53;

// The texts of the menu tree by menu; element 0 of each is the title.
const std::array<std::array<const char*, kMenuItems>, kMenus> kMenuTree = {{
    {"F1=Help", "", "", "", "", "", "", "", ""},
    {"Data", "Data Entry...", "Missing Data...", "Team Schedules...", "Turnovers...",
     "View Database...", "-", "Import Data...", ""},
    {"Prediction", "Picks...", "", "", "", "", "", "", ""},
    {"Reports", "View...", "Print...", "", "", "", "", "", ""},
    {"Settings", kDateOfGamesText, kVigorishText, "Home Field Advantage...", kPreviousGamesText,
     "Last Year's Stats   ", "Delete Import File  ", "Screen Colors...", "Current Settings"},
    {"Misc", "Calculator", "Calendar", "DOS Access", "", "", "", "", ""},
    {"F10=Quit", "", "", "", "", "", "", "", ""},
}};

// The help topic of each entry by menu; entries not listed are 0.
const std::array<std::array<int, kMenuItems>, kMenus> kMenuTopics = {{
    {10, 10, 0, 0, 0, 0, 0, 0, 0},
    {10, 20, 30, 40, 50, 60, 0, 150, 0},
    {10, 220, 0, 0, 0, 0, 0, 0, 0},
    {10, 230, 240, 0, 0, 0, 0, 0, 0},
    {10, 80, 90, 100, 105, 107, 106, 108, 109},
    {10, 110, 120, 130, 0, 0, 0, 0, 0},
    {260, 0, 0, 0, 0, 0, 0, 0, 0},
}};

// Non-negative numbers get a leading blank in place of a sign, so the columns line up: 11 gives "
// 11" and -3 gives "-3".
std::string NumberText(int n) {
  std::string text = std::to_string(n);
  if (n >= 0) text.insert(text.begin(), ' ');
  return text;
}

// A check-mark entry: its first 20 characters and the mark.
void SetCheckMark(std::string& text, bool on) {
  // Cutting or padding to 20 characters drops any mark already appended, so repeated calls replace
  // the mark instead of adding another; "Last Year's Stats   " is already 20 long.
  text.resize(20, ' ');
  text.push_back(on ? kCheckMark : kNoMark);
}

// Stands in for a command whose screen the program does not have yet.
void CommandNotAvailableYet(SharedState& state) {
  // The cursor is saved first and put back last, so the command leaves it where the menu had it;
  // the box opens on row 15 and keeps the current column.
  const int row = CursorRow();
  const int col = CursorColumn();
  SetCursor(15, std::nullopt);
  OpenMessageBox(1, 34, state.screenColors);
  PutTextAtCursor(kNotAvailableYet, state.screenColors.textAttr);
  WaitForKey(state);
  CloseMessageBox();
  SetCursor(row, col);
}

// The weekly data entry takes the team list away before it starts.
void WeeklyDataEntryNotAvailableYet(SharedState& state) {
  // ChooseTeam left the chosen list on the screen, so the list is removed from the save area
  // before the message box opens.
  RestoreRectangle(kTeamListTop, kTeamListLeft, kTeamListBottom, kTeamListRight,
                   state.teamListSave);
  CommandNotAvailableYet(state);
}

void CallMenuBar(MainMenu& menu, SharedState& state) {
  MenuBar(menu.menuText, menu.menuDisabled, menu.menuIndex, menu.menuItem, menu.menuKey,
          menu.menuMode, state.screenColors);
}

// Takes the bar off so that the next pass draws it afresh over what the command left.
void RemoveMenuBar(MainMenu& menu, SharedState& state) {
  // Ends in kPopupOpen, so the next CallMenuBar in MainMenuPass draws the bar from scratch.
  menu.menuMode = kPopupClose;
  CallMenuBar(menu, state);
  menu.menuMode = kPopupOpen;
}

void ChooseReport(MainMenu& menu, SharedState& state, bool print) {
  std::vector<std::string> items = {"", "Bets", "Picks", "YTD Bets"};
  // The list opens on the report chosen last time. Positions 1-3 in items are report kinds;
  // element 0 is the empty title.
  int choice = menu.lastReport;
  int maxRow = 7;
  std::string key;
  int mode = kPopupOpen;
  SetCursor(3, 43);
  do {
    PopupMenu(items, choice, 8, maxRow, key, mode, state.screenColors);
    HandleGlobalKeys(key, state);
    // The topic follows the highlight on every pass: "Picks" (choice 2) gives topic 250.
    state.helpTopic = 240 + 5 * choice;
  } while (mode != kPopupDone);
  // Esc shows no report and leaves lastReport as it was; Enter or a mouse choice remembers the
  // choice and shows or prints it.
  if (key != kEscKey) {
    menu.lastReport = choice;
    ShowReport(static_cast<ReportKind>(choice), print, state);
  }
  // The list is closed only after the report has run.
  mode = kPopupClose;
  PopupMenu(items, choice, 8, maxRow, key, mode, state.screenColors);
}

void DateOfGames(MainMenu& menu, SharedState& state) {
  // ChooseWeek puts currentWeek back when Esc is pressed, so a change here means a week was really
  // chosen.
  const int previous = state.currentWeek;
  ChooseWeek(state);
  // The missing-data report marks its entry unavailable for a week without missing data.
  if (state.currentWeek != previous) menu.menuDisabled[kMissingDataItem][kDataMenu] = 0;
  // Early in the season the figures always lean on last season's games.
  if (state.currentWeek < 4) {
    // Weeks 1-3 switch last year's stats on and set the check mark; ToggleLastYearStats refuses to
    // switch them off for those weeks.
    state.lastYearStats = true;
    SetCheckMark(menu.menuText[kLastYearStatsItem][kSettingsMenu], true);
  }
}

void PreviousGamesUsed(SharedState& state) {
  std::vector<std::string> items = {"", "4", "5", "6", "7", "8", "9", "10", "11"};
  // Entries "4".."11" sit at positions 1-8, so the position is the count minus 3: 11 games gives
  // position 8. Enter adds 3 back; any other ending key leaves the setting unchanged.
  int choice = state.previousGamesUsed - 3;
  SetCursor(6, 67, false);
  if (RunListToEnd(items, choice, 2, 18, state.screenColors) == kEnterKey) {
    state.previousGamesUsed = choice + 3;
  }
}

void ToggleLastYearStats(MainMenu& menu, SharedState& state) {
  if (state.currentWeek <= 3) return;  // weeks 1-3 always use them
  state.lastYearStats = !state.lastYearStats;
  SetCheckMark(menu.menuText[kLastYearStatsItem][kSettingsMenu], state.lastYearStats);
}

void ToggleDeleteImportFile(MainMenu& menu, SharedState& state) {
  state.deleteImportFile = !state.deleteImportFile;
  SetCheckMark(menu.menuText[kDeleteImportItem][kSettingsMenu], state.deleteImportFile);
}

void ScreenColorsCommand(MainMenu& menu, SharedState& state) {
  // BuildMainMenu marks this entry -1 on a monochrome screen, and then the command does nothing.
  if (menu.menuDisabled[kScreenColorsItem][kSettingsMenu] != 0) return;
  ChooseColorScheme(state);
  // The bar is closed so the repaint can run and the next pass draws it in the new colours.
  menu.menuMode = kPopupClose;
  CallMenuBar(menu, state);
  // Rows 6-23 take the new desktop attribute and row 25 the new bar attribute, so areas drawn in
  // the old scheme do not stay visible.
  PaintAttribute(6, 1, 23, 80, state.screenColors.desktopAttr);
  PaintAttribute(25, 1, 25, 80, state.screenColors.barAttr);
  menu.menuMode = kPopupOpen;
}

}  // namespace

MainMenu BuildMainMenu(const SharedState& state) {
  MainMenu menu;
  // The constant tables are [menu][item], while the bar takes [item][menu], so the loop below
  // transposes them.
  menu.menuText.assign(kMenuItems, std::vector<std::string>(kMenus));
  menu.menuDisabled.assign(kMenuItems, std::vector<int>(kMenus, 0));
  for (int m = 0; m < kMenus; ++m) {
    for (int i = 0; i < kMenuItems; ++i) {
      menu.menuText[i][m] = kMenuTree[m][i];
      menu.menuHelpTopic[i][m] = kMenuTopics[m][i];
    }
  }
  SetCheckMark(menu.menuText[kLastYearStatsItem][kSettingsMenu], state.lastYearStats);
  SetCheckMark(menu.menuText[kDeleteImportItem][kSettingsMenu], state.deleteImportFile);
  // The colour schemes cannot be chosen on a monochrome screen.
  if (!state.colorDisplay) menu.menuDisabled[kScreenColorsItem][kSettingsMenu] = -1;
  // The loop starts with the bar opening on "F1=Help" and its first entry.
  menu.menuMode = kPopupOpen;
  menu.menuIndex = 0;
  menu.menuItem = 1;
  return menu;
}

void EndWelcome(SharedState& state) {
  WaitForKey(state);
  // The title's shadow stays: the desktop under it is the opening screen's. The box is wiped
  // out here, so nothing of it is put back later.
  ClearRectangle(2, kTitleLeft, 4, kTitleRight, 0);
  // Drops the title box without putting back what it covered; the line above already cleared that
  // area.
  DropMessageBox();
  // Closes the welcome window over rows 7-15, columns 13-68.
  CloseWindow(7, 13, 15, 68);
}

void RunMainMenu(SharedState& state) {
  MainMenu menu = BuildMainMenu(state);
  // Each run starts the vigorish mode list on "Auto Vig".
  ResetVigorishModeMemory();
  EndWelcome(state);
  for (;;) MainMenuPass(menu, state);
}

void MainMenuPass(MainMenu& menu, SharedState& state) {
  CallMenuBar(menu, state);
  // The indices are clamped so the help-topic lookup stays inside the 9 by 7 table, even for
  // values the bar has not set to an entry.
  const int item = std::clamp(menu.menuItem, 0, kMenuItems - 1);
  const int index = std::clamp(menu.menuIndex, 0, kMenus - 1);
  state.helpTopic = menu.menuHelpTopic[item][index];
  // F1 and F10 are served here and come back empty, so they never count as a choice of entry.
  HandleGlobalKeys(menu.menuKey, state);
  if (menu.menuMode != kPopupDone) return;
  // Once a choice is finished, the next pass calls the bar in redraw mode and does not keep it in
  // the done state.
  menu.menuMode = kPopupRedraw;
  // Esc finishes the bar without a command.
  if (menu.menuKey == kEscKey) return;
  RunMenuCommand(menu, state);
}

void RunMenuCommand(MainMenu& menu, SharedState& state) {
  // Set by the commands whose windows cover the bar; the bar is then closed after the command.
  bool redrawBar = false;
  switch (menu.menuIndex) {
    case kHelpMenu:
      ShowHelp(state);
      break;
    case kDataMenu:
      switch (menu.menuItem) {
        case 1: {
          // The team list opens at the cursor, so it lands on the rectangle that ChooseTeam saves
          // and WeeklyDataEntryNotAvailableYet restores.
          SetCursor(kTeamListTop, kTeamListLeft, false);
          std::vector<std::string> teams = TeamNameList(state);
          ChooseTeam(teams, state);
          // A selected team of 0 means Esc, and ChooseTeam has already removed the list.
          if (state.selectedTeam != 0) WeeklyDataEntryNotAvailableYet(state);
          redrawBar = true;
          break;
        }
        case 2:  // the missing-data report
        case 3:  // the team schedules
          CommandNotAvailableYet(state);
          redrawBar = true;
          break;
        case 4:  // the turnover table
        case 5:  // the database view
          CommandNotAvailableYet(state);
          break;
        // "Import Data..." shows help only; the help topic set by MainMenuPass for this entry is
        // 150.
        case 7:
          ShowHelp(state);
          break;
        default:
          break;
      }
      break;
    case kPredictionMenu:
      if (menu.menuItem == 1) {  // game selection, pick and bets
        CommandNotAvailableYet(state);
        redrawBar = true;
      }
      break;
    case kReportsMenu:
      // Item 2 is "Print...", so it prints the report; item 1 views it.
      if (menu.menuItem == 1 || menu.menuItem == 2) ChooseReport(menu, state, menu.menuItem == 2);
      break;
    case kSettingsMenu:
      switch (menu.menuItem) {
        case 1:
          DateOfGames(menu, state);
          redrawBar = true;
          break;
        case 2:
          ChooseVigorish(state);
          redrawBar = true;
          break;
        case 3:
          SetHomeFieldAdvantage(state);
          redrawBar = true;
          break;
        case 4:
          PreviousGamesUsed(state);
          break;
        case kLastYearStatsItem:
          ToggleLastYearStats(menu, state);
          break;
        case kDeleteImportItem:
          ToggleDeleteImportFile(menu, state);
          break;
        case kScreenColorsItem:
          ScreenColorsCommand(menu, state);
          break;
        case 8:
          ShowCurrentSettings(state);
          break;
        default:
          break;
      }
      break;
    case kMiscMenu:
      switch (menu.menuItem) {
        case 1:  // the calculator
          CommandNotAvailableYet(state);
          break;
        case 2:  // the calendar
          CommandNotAvailableYet(state);
          redrawBar = true;
          break;
        case 3:
          OpenDosShell();
          break;
        default:
          break;
      }
      break;
    case kQuitMenu:
      ExitProgram(state);
    default:
      break;
  }
  if (redrawBar) RemoveMenuBar(menu, state);
}

std::vector<std::string> TeamNameList(const SharedState& state) {
  // Element 0 is the empty title entry, so list position n is team n for teams 1-80.
  std::vector<std::string> list = {""};
  for (int team = 1; team <= 80; ++team)
    list.push_back(state.names.teamNames[static_cast<std::size_t>(team)]);
  return list;
}

void ChooseTeam(std::vector<std::string>& list, SharedState& state) {
  // The rectangle is saved before the list draws over it; the save area lives in SharedState, so a
  // later command can remove the list.
  SaveRectangle(kTeamListTop, kTeamListLeft, kTeamListBottom, kTeamListRight, state.teamListSave);
  // Help topic 33 stays in force while the list runs.
  state.helpTopic = 33;
  const std::string key =
      RunListToEnd(list, state.selectedTeam, 14, 21, state.screenColors, ListEnd::kKeepPicture);
  // On Esc the list is removed here and selectedTeam is set to 0. Otherwise the list stays and
  // selectedTeam is the highlighted position.
  if (key == kEscKey) {
    RestoreRectangle(kTeamListTop, kTeamListLeft, kTeamListBottom, kTeamListRight,
                     state.teamListSave);
    state.selectedTeam = 0;
  }
}

void ShowCurrentSettings(SharedState& state) {
  const ScreenColors& colors = state.screenColors;
  OpenWindow(14, 40, 19, 68, colors);
  const int week = state.currentWeek;
  // A week outside 0..kBowlWeek reads as date 0, and week 16's date stays 0, so both show "Bowls".
  const std::int32_t date =
      week >= 0 && week <= kBowlWeek ? state.weekDates[static_cast<std::size_t>(week)] : 0;
  PutTextAt(std::string(kDateOfGamesText) + (date == 0 ? "Bowls" : FormatWeekDate(date)), 15, 42,
            colors.textAttr);
  PutTextAt(std::string(kWeekNumberText) + NumberText(week), 16, 42, colors.textAttr);
  PutTextAt(
      std::string(kVigorishText) +
          (state.autoVig ? "Auto  (" + std::to_string(state.vigTenths / 10) + "%)" : "Manual"),
      17, 42, colors.textAttr);
  PutTextAt(std::string(kPreviousGamesText) + NumberText(state.previousGamesUsed), 18, 42,
            colors.textAttr);
  WaitForKey(state);
  CloseWindow(14, 40, 19, 68);
}

void OpenDosShell() {
  Console& console = BoundConsole();
  CellBuffer screen;
  // The whole screen and the cursor are kept, because the shell may write anywhere on the
  // terminal.
  SaveRectangle(1, 1, kScreenRows, kScreenCols, screen);
  const CursorState cursor = console.Cursor();
  ClearScreen();
  SetCursor(25, 1);
  // The prompt goes on the bottom row, in attribute 2, on a cleared screen.
  PutTextAtCursor(kShellPrompt, 2);
  // Presented before RunShell, so the cleared screen and the prompt are out before the shell
  // starts.
  console.Present();
  console.RunShell();
  // The screen and the cursor are put back once RunShell returns.
  RestoreRectangle(1, 1, kScreenRows, kScreenCols, screen);
  console.Cursor() = cursor;
}

}  // namespace gw
