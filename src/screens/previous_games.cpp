/*
 * Offers 4 to 11 previous games in a list starting on the current setting, and stores the chosen
 * count; list positions are the count minus 3.
 */
#include "screens/previous_games.h"

#include <string>
#include <vector>

#include "tui/lists.h"
#include "tui/screen.h"

namespace gw {

namespace {
// The first entry stands for 4 games.
constexpr int kEntryOffset = 3;
}  // namespace

void PreviousGamesUsed(Settings& settings, const ScreenColors& colors) {
  const std::vector<std::string> items = {"", "4", "5", "6", "7", "8", "9", "10", "11"};
  SetCursor(6, 67, false);
  const ListResult games =
      RunListToEnd(items, settings.previousGamesUsed - kEntryOffset, 2, 18, colors);
  if (games.outcome == ListOutcome::kChosen) {
    // Position 3 ("6") gives 3 + 3 = 6.
    settings.previousGamesUsed = games.choice + kEntryOffset;
  }
}

}  // namespace gw
