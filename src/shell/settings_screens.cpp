#include "shell/settings_screens.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "season/season_file.h"
#include "shell/list_runs.h"
#include "tui/menu_bar.h"
#include "tui/screen.h"

namespace gw {

namespace {

constexpr char kCheckMark = static_cast<char>(251);
constexpr char kNoMark = '\0';  // shown as a blank

// The vigorish percent list and the tenths each entry stands for.
constexpr std::array<const char*, 7> kPercentTexts = {"10%", " 9%", " 8%", " 7%",
                                                      " 6%", " 5%", " 0%"};
constexpr std::array<int, 7> kPercentTenths = {100, 90, 80, 70, 60, 50, 0};

int g_vigModeChoice = 1;

// The percent entry a vigorish starts the list on: its own, or the nearest one for a value the
// list does not hold (the first of two equally near).
int PercentEntryFor(int vigTenths) {
  int best = 0;
  for (std::size_t i = 1; i < kPercentTenths.size(); ++i) {
    if (std::abs(kPercentTenths[i] - vigTenths) <
        std::abs(kPercentTenths[static_cast<std::size_t>(best)] - vigTenths)) {
      best = static_cast<int>(i);
    }
  }
  return best + 1;
}

}  // namespace

std::string FormatWeekDate(std::int32_t yymmdd) {
  const long value = std::labs(static_cast<long>(yymmdd)) % 1000000;
  char text[16];
  std::snprintf(text, sizeof text, "%02ld/%02ld/%02ld", value / 100 % 100, value % 100,
                value / 10000);
  return text;
}

void ResetVigorishModeMemory() {
  g_vigModeChoice = 1;
}

void ChooseColorScheme(SharedState& state) {
  std::vector<std::string> items = {""};
  for (int scheme = 1; scheme <= kColorSchemes; ++scheme)
    items.emplace_back(kColorSchemeTable[static_cast<std::size_t>(scheme)].listText);

  SetCursor(13, 45, false);
  const int previous = state.colorScheme;
  const std::string key = RunListToEnd(items, state.colorScheme, 18, 24, state.screenColors);
  if (key == kEnterKey) {
    ApplyColorScheme(state);
    BoundConsole().SetAttributeRoles(MenuAttributeRoles(state.screenColors));
  } else {
    state.colorScheme = previous;
  }
}

void ChooseVigorish(SharedState& state) {
  std::vector<std::string> modes = {
      "", std::string("Auto Vig   ") + (state.autoVig ? kCheckMark : kNoMark),
      std::string("Manual Vig ") + (state.autoVig ? kNoMark : kCheckMark)};
  std::vector<std::string> percents = {""};
  for (const char* text : kPercentTexts) percents.emplace_back(text);

  CellBuffer save;
  SaveRectangle(13, 45, 17, 80, save);
  int percent = PercentEntryFor(state.vigTenths);

  std::string key;
  for (;;) {
    SetCursor(13, 45, false);
    // The mode list stays in sight while the percent list beside it runs.
    key = RunListToEnd(modes, g_vigModeChoice, 12, 16, state.screenColors, ListEnd::kKeepPicture);
    if (key != kEnterKey || g_vigModeChoice != 1) break;
    SetCursor(13, 64, false);
    key = RunListToEnd(percents, percent, 3, 24, state.screenColors);
    if (key == kEnterKey) break;
    // Esc in the percent list goes back to the mode list.
  }

  if (key == kEnterKey) {
    if (g_vigModeChoice == 1) {
      state.autoVig = true;
      state.vigTenths = kPercentTenths[static_cast<std::size_t>(percent - 1)];
    } else {
      state.autoVig = false;
    }
  }
  RestoreRectangle(13, 45, 17, 80, save);
}

void ChooseWeek(SharedState& state) {
  std::vector<std::string> items = {""};
  for (int week = 1; week <= kWeeks; ++week) {
    items.push_back(FormatWeekDate(state.weekDates[static_cast<std::size_t>(week)]));
  }
  items.emplace_back("Bowls");

  SetCursor(13, 45);
  const int previous = state.currentWeek;
  const std::string key = RunListToEnd(items, state.currentWeek, 8, 22, state.screenColors);
  if (key == kEscKey) state.currentWeek = previous;
}

void SetHomeFieldAdvantage(SharedState& state) {
  CellBuffer save(492);
  SaveRectangle(3, 4, 22, 23, save, 0);
  SaveRectangle(7, 26, 19, 32, save, 400);

  std::vector<std::string> teams = {""};
  for (int team = 1; team <= kDatabaseTeams; ++team) {
    teams.push_back(state.names.teamNames[static_cast<std::size_t>(team)]);
  }
  SetCursor(3, 4);
  std::string key =
      RunListToEnd(teams, state.selectedTeam, 14, 21, state.screenColors, ListEnd::kKeepPicture);
  if (key == kEscKey) {
    RestoreRectangle(3, 4, 22, 23, save, 0);
    return;
  }
  const int team = state.selectedTeam;

  int stored = 0;
  if (auto season = SeasonFile::Open(Season::kCurrent))
    stored = season->ReadHomeFieldAdvantage(team);

  std::vector<std::string> values = {""};
  for (char digit = '0'; digit <= '9'; ++digit) values.emplace_back(1, digit);
  // A stored value the list does not hold starts it on "0".
  const int start = stored >= 0 && stored <= 9 ? stored + 1 : 1;
  int entry = start;
  SetCursor(7, 26, false);
  key = RunListToEnd(values, entry, 1, 18, state.screenColors);

  // Esc keeps the value the highlight was moved to; Esc without a move changes nothing.
  const int value = entry - 1;
  const bool untouched = key == kEscKey && entry == start;
  if (value != stored && !untouched) {
    if (auto season = SeasonFile::Open(Season::kCurrent, true))
      season->WriteHomeFieldAdvantage(team, value);
  }
  RestoreRectangle(3, 4, 22, 23, save, 0);
  RestoreRectangle(7, 26, 19, 32, save, 400);
}

}  // namespace gw
