/*
 * Runs the adding-machine window. Calculator opens the frame and, for each number, calls
 * EditNumber, which reads keys and lets EditKey change the 13 field cells until an operator, Enter
 * or Esc ends the edit. The field's value and its ending code go to Calculation::Enter, and the
 * returned step's texts are laid out as a tape: the entry on its row, the running result on the
 * row below, and the next operator beside the next entry. When a step ends the calculation, the
 * prompt asks for another. Esc at any field leaves at once, and the cursor state saved on entry is
 * put back.
 */
#include "screens/calculator.h"

#include <algorithm>

#include "domain/calculator.h"
#include "platform/keys.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/system.h"
#include "tui/windows.h"

namespace gw {

namespace {

constexpr int kTop = 4, kLeft = 16, kBottom = 21, kRight = 37;
constexpr int kTitleColumn = 20;
constexpr int kOperatorColumn = 19;
constexpr int kFieldColumn = 21;
constexpr int kResultColumn = 20;
constexpr int kFieldWidth = 13;
constexpr int kFirstRow = 6;        // the first number, and later its result
constexpr int kLastNumberRow = 19;  // the tape scrolls rather than go lower
constexpr int kPromptColumn = 18;

// Matches only when the right button is the one button down, not when it is pressed together with
// another.
constexpr int kRightButtonAlone = ButtonBit(MouseButton::kRight);
constexpr int kUnderlineScan = 7;  // overwrite: scan lines 7 to 7; insert: 0 to 7

const std::string kTitle =
    std::string(1, static_cast<char>(181)) + " Calculator " + static_cast<char>(198);
const std::string kAnotherPrompt =
    std::string(1, static_cast<char>(181)) + " (A)nother Calc " + static_cast<char>(198);

// Two short falling notes.
void ErrorSound() {
  for (const int note : {40, 36}) Tone(NoteFrequency(note), 2);
}

// Shows the running result on the row below a number.
void ShowResult(const CalculatorStep& step, int row, const ScreenColors& colors) {
  // Only the first number's result lands on kFirstRow, because Calculator moves the row up one for
  // it, so that result gets a blank instead of "=".
  PutTextAt(row == kFirstRow ? " " : "=", row, kOperatorColumn, colors.frameAttr);
  PutTextAt(step.resultText, row, kResultColumn, colors.frameAttr);
  // Over the limit, only the error sound plays and the result row keeps its attributes.
  if (step.overLimit) {
    ErrorSound();
  } else {
    PaintAttribute(row, kResultColumn - 2, row, kRight - 2, colors.frameAttr);
  }
}

// Waits for the key after a calculation: Esc closes, A starts another calculation.
bool AnotherCalculation() {
  if (!NextKey(GlobalKeys::kPassThrough).empty()) return false;  // a key typed ahead closes at once
  for (;;) {
    // Any key but Esc, A or a is read and dropped.
    const std::string key = NextKey();
    if (key == std::string(1, kEsc)) return false;
    if (key == "A" || key == "a") return true;
  }
}

// The edit of the field's text by one key; answers the ending code, 0 while editing goes on.
int EditKey(const std::string& key, std::string& text, int& cursor, bool& insert) {
  // The index of the field's final cell, 12.
  constexpr int last = kFieldWidth - 1;
  // One-byte keys are characters; longer ones are extended keys, told apart by ScanCodeOf.
  if (key.size() == 1) {
    const char c = key[0];
    switch (c) {
      case '+':
        return kCalcAdd;
      case '-':
        return kCalcSubtract;
      case '*':
        return kCalcMultiply;
      case '/':
        return kCalcDivide;
      case '=':
        return kCalcEquals;
      case kEnter:
        return kCalcEnter;
      case kEsc:
        return kCalcEsc;
      case kBackspace:
        if (cursor == 0) break;
        // Typing into the final cell leaves the cursor there, because EditNumber clamps it. So
        // with 13 digits typed, the first Backspace blanks cell 12 and stays, and the next one
        // moves to cell 11 and blanks it.
        if (cursor == last && text[last] != ' ') {
          text[last] = ' ';
        } else {
          --cursor;
          text[static_cast<std::size_t>(cursor)] = ' ';
        }
        break;
      default:
        // Only digits and "." are typed; any other character is ignored.
        if ((c >= '0' && c <= '9') || c == '.') {
          // Insert shifts the rest of the field right and drops its final cell, so the text stays
          // 13 long. In the final cell, insert acts as overwrite.
          if (insert && cursor < last) {
            text.insert(static_cast<std::size_t>(cursor), 1, c);
            text.pop_back();
          } else {
            text[static_cast<std::size_t>(cursor)] = c;
          }
          // This can reach 13; EditNumber's clamp brings it back to the final cell.
          ++cursor;
        }
        break;
    }
    return 0;
  }
  switch (ScanCodeOf(key)) {
    case kScanEnd: {
      // For "12.5" followed by blanks the cursor goes to 4; a blank field gives 0; a full field
      // gives 13, which is then clamped to 12.
      const std::size_t lastMark = text.find_last_not_of(' ');
      cursor = lastMark == std::string::npos ? 0 : static_cast<int>(lastMark) + 1;
      break;
    }
    case kScanHome:
      cursor = 0;
      break;
    case kScanIns:
      insert = !insert;
      break;
    case kScanDel:
      // The text stays 13 cells, because a blank is added at the end.
      text.erase(static_cast<std::size_t>(cursor), 1);
      text.push_back(' ');
      break;
    case kScanRight:
      // Left and Right may step past either end; the clamp in EditNumber undoes that.
      ++cursor;
      break;
    case kScanLeft:
      --cursor;
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace

void EditNumber(const ScreenColors& colors, int& ending, std::string& fieldText, int row,
                int& col) {
  const int first = col;
  const int last = first + kFieldWidth - 1;
  // Each number starts from a blank, highlighted field.
  PutTextAt(std::string(kFieldWidth, ' '), row, first, colors.highlightAttr);
  bool insert = false;
  for (;;) {
    // The screen cells hold the field's state: they are read back on each pass and rewritten after
    // each key.
    fieldText = ReadScreenText(row, first, kFieldWidth);
    col = std::clamp(col, first, last);
    SetCursor(row, col, std::nullopt, insert ? 0 : kUnderlineScan, kUnderlineScan);

    std::string key;
    for (;;) {
      key = NextKey();
      int x = 0, y = 0, buttons = 0;
      MouseState(x, y, buttons);
      // A lone right button, once released, counts as Esc.
      if (buttons == kRightButtonAlone) {
        WaitForMouseRelease(kRightButtonAlone);
        key = std::string(1, kEsc);
      }
      if (!key.empty()) break;
    }

    int cursor = col - first;
    ending = EditKey(key, fieldText, cursor, insert);
    col = first + cursor;
    PutTextAt(fieldText, row, first, colors.highlightAttr);
    if (ending == 0) continue;
    // An ending key is taken only while the value is within the limit; otherwise the same text
    // stays open for editing.
    if (CalculatorFieldValue(fieldText) <= kCalculatorEntryLimit) return;
    ErrorSound();
  }
}

void Calculator(const ScreenColors& colors) {
  const CursorState cursorOnEntry = BoundConsole().Cursor();
  Window window = OpenWindow(kTop, kLeft, kBottom, kRight, colors);
  PutTextAt(kTitle, kTop, kTitleColumn, colors.frameAttr);

  bool another = true;
  while (another) {
    // Each pass of this loop is one calculation with a fresh Calculation.
    Calculation calculation;
    int row = kFirstRow;
    bool ended = false;
    while (!ended) {
      SetCursorVisible(true);
      int ending = 0;
      int col = kFieldColumn;
      std::string fieldText;
      EditNumber(colors, ending, fieldText, row, col);
      // Leaving here keeps ended false, so the outer loop ends at the check after this loop.
      if (ending == kCalcEsc) {
        another = false;
        break;
      }
      // Asked before the number is entered.
      const bool first = calculation.First();
      const CalculatorStep step = calculation.Enter(CalculatorFieldValue(fieldText), ending);
      // The entered text replaces the field, and the row is repainted from the operator column, so
      // the highlight goes.
      PutTextAt(step.entryText, row, kFieldColumn, colors.frameAttr);
      PaintAttribute(row, kOperatorColumn, row, kRight - 2, colors.frameAttr);
      // The first number's result is written over the number itself.
      if (first) row = kFirstRow - 1;
      ShowResult(step, row + 1, colors);
      if (step.ends) {
        ended = true;
        break;
      }
      // The next number's row, the tape moving up two rows once the window is full.
      row += 2;
      // Entries go on rows 6, 7, 9, ..., 19. A next row of 21 scrolls rows 6 to 20 up by two
      // instead and reuses row 19, with its result on row 20.
      if (row > kLastNumberRow) {
        ScrollRectangleUp(kFirstRow, kLeft + 1, kBottom - 1, kRight - 1, 2);
        row = kLastNumberRow;
      }
      PutTextAt(step.nextOperator, row, kOperatorColumn, colors.frameAttr);
    }
    if (!ended) break;
    SetCursorVisible(false);
    // The prompt is written on the frame's bottom border.
    PutTextAt(kAnotherPrompt, kBottom, kPromptColumn, colors.frameAttr);
    another = AnotherCalculation();
    if (another)
      ClearRectangle(kFirstRow - 1, kLeft + 1, kBottom - 1, kRight - 1, colors.frameAttr);
  }

  window.Close();
  // Put back after the window is closed.
  BoundConsole().Cursor() = cursorOnEntry;
}

}  // namespace gw
