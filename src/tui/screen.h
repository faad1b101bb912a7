// The screen primitives: every screen of the program draws with these. They write cells of the
// console's 25 x 80 grid directly; they never move the cursor, never scroll the screen and never
// interpret control characters. Text is code page 437, one byte a character. Rows and columns
// are numbered from 1; rectangles are top, left, bottom, right, inclusive.
//
// Beside the drawing: the cursor, the mouse driver operations, the Alt and Num Lock state, the
// timer ticks and the on-screen clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "tui/rect.h"

namespace gw {

// Attribute argument that writes characters only and keeps each cell's colours (-1 works too).
constexpr int kKeepAttribute = 255;

// Caller-owned cell words (character low byte, attribute high byte), row after row.
using CellBuffer = std::vector<std::uint16_t>;

// --- binding to the machine. The binding is the program's one global: the console, and what
// the screen layer keeps about the machine beside it (the clock and the routines serving the
// global keys and the end). Binding starts it all afresh.
void BindConsole(Console& console);
Console& BoundConsole();
bool ConsoleBound();

// --- text output
void PutTextAtCursor(std::string_view text, int attr);
// The calculator's display writes at the cursor without hiding the pointer.
void PutTextAtCursorNoHide(std::string_view text, int attr);
void PutTextAt(std::string_view text, int row, int col, int attr);
void PutStringColumn(const std::vector<std::string>& list, int firstIndex, int rows, int firstChar,
                     int width, int attr);
void PaintAttribute(int top, int left, int bottom, int right, int attr);
void ClearRectangle(int top, int left, int bottom, int right, int attr);
void DrawFrame(int top, int left, int bottom, int right, int style, int attr);
// The buffer grows to hold the rectangle when it is too small.
void SaveRectangle(int top, int left, int bottom, int right, CellBuffer& buffer, int firstWord = 0);
void RestoreRectangle(int top, int left, int bottom, int right, const CellBuffer& buffer,
                      int firstWord = 0);

// What a rectangle of the screen held before its owner drew over it: the one save area of the
// windows, message boxes, lists and the menu bar. The cells go back when it goes (or at Restore),
// unless it was let go first (Release) or the program's end is unwinding past it: the end draws
// its own screen, which nothing opened before may cover again. Moving it hands it over; one
// moved over another puts the other's cells back first.
class SavedArea {
 public:
  SavedArea() = default;  // holds nothing
  explicit SavedArea(const Rect& area);
  SavedArea(SavedArea&& other) noexcept;
  SavedArea& operator=(SavedArea&& other) noexcept;
  SavedArea(const SavedArea&) = delete;
  SavedArea& operator=(const SavedArea&) = delete;
  ~SavedArea();

  // Puts the saved cells back now; afterwards it holds nothing.
  void Restore();
  // Lets the cells go without putting them back: what is on the screen stays.
  void Release();
  bool Holds() const { return holds_; }
  const Rect& Area() const { return area_; }

 private:
  void PutBackAsItGoes();

  Rect area_;
  CellBuffer cells_;
  bool holds_ = false;
  int openedDuring_ = 0;  // exceptions in flight when it was saved
};

void ScrollRectangleUp(int top, int left, int bottom, int right, int lines);
std::string ReadScreenText(int row, int col, int count);
int CharacterAt(int row, int col);
// Fills the screen from a memory image's bytes (its header left out): character byte, attribute
// byte, and so on from row 1, column 1; bytes past the screen are not there to write.
void PutScreenImage(std::span<const std::uint8_t> cellBytes);
void ClearScreen();

// --- cursor
void SetCursor(std::optional<int> row, std::optional<int> col,
               std::optional<bool> visible = std::nullopt,
               std::optional<int> firstScan = std::nullopt,
               std::optional<int> lastScan = std::nullopt);
void SetCursorVisible(bool visible);
int CursorRow();
int CursorColumn();
bool CursorVisible();

// --- the terminal: true when it shows colours; one without is handled as a monochrome screen.
bool ColorTerminal();

// --- mouse (no-ops answering 0 when no driver was found by MouseReset)
bool MouseReset();  // true when a driver is present
// Whether MouseReset found a driver: the menus follow the pointer only then.
bool MousePresent();
void ShowPointer();
void HidePointer();
void MouseState(int& x, int& y, int& buttons);  // buttons: a mask of ButtonBit
void MousePresses(MouseButton button, int& buttons, int& count, int& x, int& y);
void MovePointer(int x, int y);
void ConfinePointer(int top, int left, int bottom, int right);
void SetPointerStyle(int foreground, int background);
// Waits until none of the buttons of the mask (ButtonBit) is held. The console
// reads the pointer along with the keyboard, so the wait keeps polling it; keys typed meanwhile
// are dropped.
void WaitForMouseRelease(int buttonMask);
int MouseStateSize();
// True when done: false without a driver or with a buffer shorter than MouseStateSize.
bool SaveMouseState(std::string& buffer);
bool RestoreMouseState(const std::string& buffer);

// What a menu sees of the left button in one look: the buttons held, its presses since the last
// look, and the cell of its last press or, without one, of the pointer (8 mouse units a row and
// a column).
struct PointerLook {
  int buttons = 0;
  int presses = 0;
  int row = 0;
  int col = 0;
};
PointerLook LookAtLeftButton();

// --- keyboard state and time
bool AltKeyDown();  // true while Alt is held
void SetNumLock(bool on);
std::uint32_t TickCount();
void WaitTicks(int ticks);

// --- the on-screen clock: runs on the console's ticks, writing only its 11 cells.
void StartClock(int row, int col, int attr);
void StopClock();
bool ClockRunning();
// The clock's text for a time of day (hours not wrapped at 24).
std::string ClockText(int hours, int minutes, int seconds);

// --- reading keys. Every key the program reads comes through here: it keeps the clock going
// and returns the console's key text ("" when none is waiting). When the console was asked to
// end the program (SIGTERM, SIGHUP, Ctrl+C at the too-small notice), the end routine runs instead
// (see SetEndRoutine).
std::string PollKeyboard();

// --- global keys: the program shell installs the routine that serves F1 and F10 everywhere,
// so the lower layers can pass their keys through it without knowing the shell.
using GlobalKeyHandler = std::function<void(std::string& key)>;
void SetGlobalKeyHandler(GlobalKeyHandler handler);
void PassThroughGlobalKeys(std::string& key);

// --- the orderly end, installed by the program shell: the way F10, Y ends the program (the
// settings saved), given the status to end with. PollKeyboard runs it at the look after the
// console was asked to end the program, so no record is left half written. Without one, the
// console ends the program with that status.
using EndRoutine = std::function<void(int status)>;
void SetEndRoutine(EndRoutine routine);

}  // namespace gw
