#include "screens/vigorish.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tui/lists.h"
#include "tui/popup_menu.h"
#include "tui/screen.h"

namespace gw {

namespace {


// The vigorish percent list and the tenths each entry stands for.
constexpr std::array<const char*, 7> kPercentTexts = {"10%", " 9%", " 8%", " 7%",
                                                      " 6%", " 5%", " 0%"};
constexpr std::array<int, 7> kPercentTenths = {100, 90, 80, 70, 60, 50, 0};
constexpr int kAutoVigEntry = 1;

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

void ChooseVigorish(Settings& settings, RunState& run, const ScreenColors& colors) {
  std::vector<std::string> modes = {
      "", std::string("Auto Vig   ") + (settings.autoVig ? kCheckMark : kNoCheckMark),
      std::string("Manual Vig ") + (settings.autoVig ? kNoCheckMark : kCheckMark)};
  std::vector<std::string> percents = {""};
  for (const char* text : kPercentTexts) percents.emplace_back(text);
  int percent = PercentEntryFor(settings.vigTenths);

  // The mode list stays in sight while the percent list beside it runs.
  PopupMenu modeList;
  bool chosen = false;
  for (;;) {
    SetCursor(13, 45, false);
    const ListResult mode = RunList(modeList, modes, run.vigorishModeChoice, 12, 16, colors);
    run.vigorishModeChoice = mode.choice;
    chosen = mode.outcome == ListOutcome::kChosen;
    if (!chosen || run.vigorishModeChoice != kAutoVigEntry) break;
    SetCursor(13, 64, false);
    const ListResult percentEntry = RunListToEnd(percents, percent, 3, 24, colors);
    percent = percentEntry.choice;
    chosen = percentEntry.outcome == ListOutcome::kChosen;
    if (chosen) break;
    // Esc in the percent list goes back to the mode list.
  }

  if (chosen) {
    if (run.vigorishModeChoice == kAutoVigEntry) {
      settings.autoVig = true;
      settings.vigTenths = kPercentTenths[static_cast<std::size_t>(percent - 1)];
    } else {
      settings.autoVig = false;
    }
  }
  modeList.Close();
}

}  // namespace gw
