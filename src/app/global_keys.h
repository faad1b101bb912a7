// F1 and F10 everywhere: the routine the screen layer passes every key through.
#pragma once

#include <string>

#include "app/program.h"

namespace gw {

// F1 shows the help of the current topic, F10 asks whether to end the program; either comes
// back empty. Every other key is left as it was.
void ServeGlobalKeys(std::string& key, Program& program);

// Hands ServeGlobalKeys, bound to the program, to the screen layer (HandleGlobalKeys), and the
// orderly end, for an end asked of the program from outside (SIGTERM, SIGHUP).
void InstallGlobalKeys(Program& program);

}  // namespace gw
