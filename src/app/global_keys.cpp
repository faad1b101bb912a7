#include "app/global_keys.h"

#include "app/exit_program.h"
#include "platform/keys.h"
#include "screens/exit_question.h"
#include "screens/help_viewer.h"
#include "tui/screen.h"

namespace gw {

void ServeGlobalKeys(std::string& key, Program& program) {
  if (IsExtendedKey(key, kScanF1)) {
    ShowHelp(program.run.helpTopic, program.tables.helpIndex, program.colors);
    key.clear();
  }
  if (IsExtendedKey(key, kScanF10)) {
    ConfirmExit(program.colors, [&program] { ExitProgram(program); });
    key.clear();
  }
}

void InstallGlobalKeys(Program& program) {
  SetGlobalKeyHandler([&program](std::string& key) { ServeGlobalKeys(key, program); });
  // An end asked of the program from outside (SIGTERM, SIGHUP) or of the terminal itself (Ctrl+C
  // at the too-small notice) ends it as F10, Y does.
  SetEndRoutine([&program](int status) { ExitProgram(program, status); });
}

}  // namespace gw
