#include "screens/color_scheme.h"

#include <string>
#include <vector>

#include "platform/keys.h"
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
  const int previous = settings.colorScheme;
  const std::string key = RunListToEnd(items, settings.colorScheme, 18, 24, colors);
  if (key == kEnterKey) {
    ApplyColorScheme(colors, settings.colorScheme);
    BoundConsole().SetAttributeRoles(MenuAttributeRoles(colors));
  } else {
    settings.colorScheme = previous;
  }
}

}  // namespace gw
