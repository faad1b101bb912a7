#include "screens/dos_shell.h"

#include "tui/screen.h"

namespace gw {

namespace {
constexpr const char* kShellPrompt = "Type EXIT to return to Gridwise...";
constexpr int kShellPromptAttr = 2;  // green on black
}  // namespace

void OpenDosShell() {
  Console& console = BoundConsole();
  const SavedArea screen(Rect{1, 1, kScreenRows, kScreenCols});
  const CursorState cursor = console.Cursor();
  ClearScreen();
  SetCursor(25, 1);
  PutTextAtCursor(kShellPrompt, kShellPromptAttr);
  console.Present();
  console.RunShell();
  screen.Restore();
  console.Cursor() = cursor;
}

}  // namespace gw
