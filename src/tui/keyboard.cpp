/*
 * Polls keys, serving global keys on the way, and waits for a key or button.
 */
#include "tui/keyboard.h"

namespace gw {

std::string NextKey(GlobalKeys globalKeys) {
  std::string key = PollKeyboard();
  if (globalKeys == GlobalKeys::kServe) HandleGlobalKeys(key);
  return key;
}

void HandleGlobalKeys(std::string& key) {
  PassThroughGlobalKeys(key);
}

void WaitForKey() {
  for (;;) {
    const std::string key = NextKey();
    int x = 0, y = 0, buttons = 0;
    MouseState(x, y, buttons);
    // Served F1 and F10 come back empty and so never end the wait.
    if (buttons != 0 || !key.empty()) return;
  }
}

}  // namespace gw
