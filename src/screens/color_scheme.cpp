#include "screens/color_scheme.h"

#include <string>
#include <vector>

#include "tui/lists.h"
#include "tui/menu_bar.h"
#include "tui/screen.h"

namespace gw {

void ChooseColorScheme(Settings& settings, ScreenColors& colors) {
  std::vector<std::string> items = {""};
  for (int scheme = 1; scheme <= kColorSchemes; ++scheme) {
    items.emplace_back(kColorSchemeTable[static_cast<std::size_t>(scheme)].listText);
  }
  SetCursor(13, 45, false);
  // The scheme is the settings' only once it is chosen: one merely highlighted is never saved.
  const ListResult scheme = RunListToEnd(items, settings.colorScheme, 18, 24, colors);
  if (scheme.outcome == ListOutcome::kChosen) {
    settings.colorScheme = scheme.choice;
    ApplyColorScheme(colors, settings.colorScheme);
    BoundConsole().SetAttributeRoles(MenuAttributeRoles(colors));
  }
}

}  // namespace gw
