/*
 * Shows four lines of the current settings in a window until any key: the current week's date (or
 * "Bowls"), the week number, the vigorish (Auto with its whole percent, or Manual), and the
 * previous games used.
 */
#include "screens/current_settings.h"

#include <string>

#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace gw {

namespace {

constexpr const char* kWeekNumberText = "Week Number...";

std::string NumberText(int n) {
  std::string text = std::to_string(n);
  // A leading blank takes the place of a minus sign: 5 gives " 5", -1 gives "-1".
  if (n >= 0) text.insert(text.begin(), ' ');
  return text;
}

}  // namespace

void ShowCurrentSettings(const Settings& settings, int currentWeek, const WeekDates& weekDates,
                         const ScreenColors& colors) {
  Window window = OpenWindow(14, 40, 19, 68, colors);
  const int week = currentWeek;
  const std::int32_t date =
      week >= 0 && week <= kBowlWeek ? weekDates[static_cast<std::size_t>(week)] : 0;
  PutTextAt(std::string(kDateOfGamesText) + (date == 0 ? "Bowls" : FormatWeekDate(date)), 15, 42,
            colors.textAttr);
  PutTextAt(std::string(kWeekNumberText) + NumberText(week), 16, 42, colors.textAttr);
  PutTextAt(std::string(kVigorishText) +
                (settings.autoVig ? "Auto  (" + std::to_string(settings.vigTenths / 10) + "%)"
                                  : "Manual"),
            17, 42, colors.textAttr);
  PutTextAt(std::string(kPreviousGamesText) + NumberText(settings.previousGamesUsed), 18, 42,
            colors.textAttr);
  WaitForKey();
  window.Close();
}

}  // namespace gw
