#include "tui/keyboard.h"

namespace gw {

std::string ReadKey() {
  return PollKeyboard();
}

void HandleGlobalKeys(std::string& key) {
  PassThroughGlobalKeys(key);
}

void WaitForKey() {
  for (;;) {
    std::string key = ReadKey();
    int x = 0, y = 0, buttons = 0;
    MouseState(x, y, buttons);
    HandleGlobalKeys(key);
    if (buttons != 0 || !key.empty()) return;
  }
}

}  // namespace gw
