/*
 * Shows the exit question in a fixed-colour box at row 15, column 31, and waits for Y or N. N
 * closes the box and returns the cursor to where it was.
 */
#include "screens/exit_question.h"

#include <string>

#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace gw {

namespace {

constexpr const char* kExitQuestion = "Exit Program? (Y/N)";
// The question looks the same in every colour scheme: black on light grey.
constexpr int kExitQuestionAttr = 0x70;

}  // namespace

void ConfirmExit(const ScreenColors& colors, const std::function<void()>& exitProgram) {
  const int row = CursorRow();
  const int col = CursorColumn();
  SetCursor(15, 31);
  ScreenColors questionColors = colors;
  questionColors.frameAttr = kExitQuestionAttr;
  questionColors.textAttr = kExitQuestionAttr;
  MessageBox box = OpenMessageBox(1, 19, questionColors);
  PutTextAtCursor(kExitQuestion, questionColors.textAttr);

  std::string key;
  for (;;) {
    // Pass-through reading makes F1 and F10 plain keys here; every key other than Y or N is
    // ignored.
    key = NextKey(GlobalKeys::kPassThrough);
    if (key == "Y" || key == "y" || key == "N" || key == "n") break;
  }
  // Called before the box is closed.
  if (key == "Y" || key == "y") exitProgram();
  box.Close();
  SetCursor(row, col);
}

}  // namespace gw
