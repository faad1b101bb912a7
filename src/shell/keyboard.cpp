/*
 * Handles the keys that work on every screen: F1 opens help and F10 asks whether to exit.
 * InstallGlobalKeys hands the handler and the exit routine to the screen layer. A key the handler
 * uses is cleared, so the code that read it sees no key.
 */
#include "shell/keyboard.h"

#include "shell/exit_program.h"
#include "shell/help_viewer.h"
#include "shell/windows.h"
#include "tui/screen.h"

namespace gw {

namespace {

constexpr const char* kExitQuestion = "Exit Program? (Y/N)";
// The question looks the same in every colour scheme: black on light grey.
constexpr int kExitQuestionAttr = 0x70;

}  // namespace

// An extended key arrives as two characters: NUL, then the scan code.
bool IsExtendedKey(const std::string& key, int scanCode) {
  return key.size() == 2 && key[0] == '\0' && static_cast<unsigned char>(key[1]) == scanCode;
}

std::string ReadKey() {
  return PollKeyboard();
}

// Once F1 has cleared the key, the F10 check cannot match, so one key triggers at most one action.
void HandleGlobalKeys(std::string& key, SharedState& state) {
  if (IsExtendedKey(key, kScanF1)) {
    ShowHelp(state);
    key.clear();
  }
  if (IsExtendedKey(key, kScanF10)) {
    ConfirmExit(state);
    key.clear();
  }
}

void InstallGlobalKeys(SharedState& state) {
  SetGlobalKeyHandler([&state](std::string& key) { HandleGlobalKeys(key, state); });
  SetEndRoutine([&state] { ExitProgram(state); });
}

// F1 and F10 are cleared before the check, so they do not end the wait. Only a mouse button or
// another key does.
void WaitForKey(SharedState& state) {
  for (;;) {
    std::string key = ReadKey();
    int x = 0, y = 0, buttons = 0;
    MouseState(x, y, buttons);
    HandleGlobalKeys(key, state);
    if (buttons != 0 || !key.empty()) return;
  }
}

// The cursor and colours are saved so that answering N leaves the screen as it was. The colours
// are put back before ExitProgram too, so the opening screen is drawn in the user's scheme.
void ConfirmExit(SharedState& state) {
  const int row = CursorRow();
  const int col = CursorColumn();
  SetCursor(15, 31);
  ScreenColors& colors = state.screenColors;
  const int frameAttr = colors.frameAttr;
  const int textAttr = colors.textAttr;
  colors.frameAttr = kExitQuestionAttr;
  colors.textAttr = kExitQuestionAttr;
  OpenMessageBox(1, 19, colors);
  PutTextAtCursor(kExitQuestion, colors.textAttr);

  // The question reads its keys itself, so neither F1 nor F10 can nest inside it.
  std::string key;
  for (;;) {
    key = ReadKey();
    if (key == "Y" || key == "y" || key == "N" || key == "n") break;
  }
  colors.frameAttr = frameAttr;
  colors.textAttr = textAttr;
  if (key == "Y" || key == "y") ExitProgram(state);
  CloseMessageBox();
  SetCursor(row, col);
}

}  // namespace gw
