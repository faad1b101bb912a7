#include "screens/previous_games.h"

#include <string>
#include <vector>

#include "platform/keys.h"
#include "tui/lists.h"
#include "tui/screen.h"

namespace gw {

namespace {
// The first entry stands for 4 games.
constexpr int kEntryOffset = 3;
}  // namespace

void PreviousGamesUsed(Settings& settings, const ScreenColors& colors) {
  std::vector<std::string> items = {"", "4", "5", "6", "7", "8", "9", "10", "11"};
  int choice = settings.previousGamesUsed - kEntryOffset;
  SetCursor(6, 67, false);
  if (RunListToEnd(items, choice, 2, 18, colors) == kEnterKey) {
    settings.previousGamesUsed = choice + kEntryOffset;
  }
}

}  // namespace gw
