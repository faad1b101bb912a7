#include "screens/dos_shell.h"

#include <optional>
#include <string>

#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace gw {

namespace {
// Unix shells know "exit", not "EXIT".
constexpr const char* kShellPrompt = "Type exit to return to Gridwise...";
constexpr int kShellPromptAttr = 2;  // green on black
constexpr int kLongestMessage = 72;  // the box, frame included, stays inside the screen
constexpr const char* kCutMark = "...";

// " Shell < NAME > Cannot Be Run !", a long name cut at its start so the message fits.
std::string ShellCannotRunMessage(const std::string& shell) {
  const std::string before = " Shell < ", after = " > Cannot Be Run !";
  std::string name = shell;
  const std::size_t room = kLongestMessage - before.size() - after.size();
  if (name.size() > room) name = kCutMark + name.substr(name.size() - (room - 3));
  return before + name + after;
}

void SayShellCannotRun(const std::string& shell, const ScreenColors& colors) {
  const std::string message = ShellCannotRunMessage(shell);
  SetCursor(15, std::nullopt);
  MessageBox box = OpenMessageBox(1, static_cast<int>(message.size()) + 1, colors);
  PutTextAtCursor(message, colors.textAttr);
  WaitForKey();
}

}  // namespace

void OpenDosShell(const ScreenColors& colors) {
  Console& console = BoundConsole();
  SavedArea screen(Rect{1, 1, kScreenRows, kScreenCols});
  const CursorState cursor = console.Cursor();
  ClearScreen();
  SetCursor(25, 1);
  PutTextAtCursor(kShellPrompt, kShellPromptAttr);
  console.Present();
  const ShellRun run = console.RunShell();
  screen.Restore();
  if (!run.started) SayShellCannotRun(run.shell, colors);
  console.Cursor() = cursor;
}

}  // namespace gw
