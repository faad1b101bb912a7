// Keys travel through the program as texts: empty (no key), one character (an ordinary key) or
// the character 0 followed by a scan code (an extended key). Every screen polls; most pass each
// key through HandleGlobalKeys, which gives F1 (help) and F10 (quit) one meaning everywhere.
#pragma once

#include <string>

#include "platform/keys.h"
#include "shell/shared_state.h"

namespace gw {

// True for the extended key with the scan code.
bool IsExtendedKey(const std::string& key, int scanCode);

// The next key, or empty when none is waiting; never waits and never echoes.
std::string ReadKey();

// F1 shows the help of the current topic, F10 asks whether to end the program; either comes
// back empty. Every other key is left as it was.
void HandleGlobalKeys(std::string& key, SharedState& state);

// Hands HandleGlobalKeys, bound to this state, to the lower layers (menus, number fields), which
// reach it through PassThroughGlobalKeys; and the orderly end, for an end the user asked of the
// terminal itself.
void InstallGlobalKeys(SharedState& state);

// Waits for any key but F1 and F10 (which are served on the way), or a mouse button held down.
// The key that ends the wait is discarded.
void WaitForKey(SharedState& state);

// Asks "Exit Program? (Y/N)": Y ends the program; N puts back the screen and the cursor.
void ConfirmExit(SharedState& state);

}  // namespace gw
