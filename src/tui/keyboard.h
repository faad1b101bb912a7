// Reading keys. Keys travel through the program as texts (platform/keys.h). Every screen polls,
// and every key comes through NextKey, which gives F1 (help) and F10 (quit) one meaning
// everywhere: the program installs the routine that serves them (SetGlobalKeyHandler) at
// start-up, so this layer need not know the help viewer or the way out.
#pragma once

#include <string>

#include "platform/keys.h"
#include "tui/screen.h"

namespace gw {

enum class GlobalKeys {
  kServe,        // F1 and F10 are served on the way and come back empty
  kPassThrough,  // they come back as they were: for the help viewer and the exit question, in
                 // which they must not nest, and for the menu bar, whose caller serves them once
                 // it has the help topic of the highlighted entry
};

// The next key, or empty when none is waiting; never waits and never echoes. F1 shows the help
// of the current topic and F10 asks whether to end the program, unless they are passed through.
std::string NextKey(GlobalKeys globalKeys = GlobalKeys::kServe);

// Serves a key read with its global keys passed through: F1 shows the help of the current topic,
// F10 asks whether to end the program; either comes back empty. Every other key is left as it
// was. (PassThroughGlobalKeys is the same.)
void HandleGlobalKeys(std::string& key);

// Waits for any key but F1 and F10 (which are served on the way), or a mouse button held down.
// The key that ends the wait is discarded.
void WaitForKey();

}  // namespace gw
