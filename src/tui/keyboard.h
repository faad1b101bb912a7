// Reading keys. Keys travel through the program as texts (platform/keys.h). Every screen polls;
// most pass each key through HandleGlobalKeys, which gives F1 (help) and F10 (quit) one meaning
// everywhere: the program installs the routine that serves them (SetGlobalKeyHandler) at
// start-up, so this layer need not know the help viewer or the way out.
#pragma once

#include <string>

#include "platform/keys.h"
#include "tui/screen.h"

namespace gw {

// The next key, or empty when none is waiting; never waits and never echoes.
std::string ReadKey();

// F1 shows the help of the current topic, F10 asks whether to end the program; either comes
// back empty. Every other key is left as it was. (PassThroughGlobalKeys is the same.)
void HandleGlobalKeys(std::string& key);

// Waits for any key but F1 and F10 (which are served on the way), or a mouse button held down.
// The key that ends the wait is discarded.
void WaitForKey();

}  // namespace gw
