/*
 * Keeps one global binding to a console and builds the text-screen layer on it: writing characters
 * and attributes into the console's cell array by row and column from 1, painting, framing, saving
 * and restoring rectangles, and wrapping the cursor, mouse, keyboard, time and an on-screen clock.
 * Every call that touches the screen, mouse, keys or time goes through g_binding, so BindConsole
 * must come first. The clock only moves when PollKeyboard or WaitTicks runs ServiceClock, which
 * catches up each due second and tells the console the next tick. PollKeyboard also carries out a
 * requested end, and SavedArea ties a saved rectangle to an object's life, putting it back when
 * the object goes.
 */
#include "tui/screen.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>


namespace gw {

namespace {

// The running clock: hours, minutes and seconds are the time last shown, and nextTick is the
// console tick at which the next second falls due.
struct Clock {
  bool running = false;
  int row = 0, col = 0, attr = 0;
  int hours = 0, minutes = 0, seconds = 0;
  std::uint32_t nextTick = 0;
};

// The one global: the machine the program runs on and what this layer keeps beside it.
struct Binding {
  // Null until BindConsole; the functions below use it unchecked, except ConsoleBound and
  // StopClock.
  Console* console = nullptr;
  GlobalKeyHandler globalKeys;
  EndRoutine endRoutine;  // the orderly end the console was asked for
  Clock clock;
};
Binding g_binding;

// Each clock second moves nextTick on by this many console ticks.
constexpr int kTicksPerClockSecond = 18;

// No bounds check: callers pass only cells that InScreen or ForEachCell's clamping has let
// through. Row 2, column 1 is index kScreenCols.
Cell* CellAt(int row, int col) {
  return &g_binding.console->Cells()[(row - 1) * kScreenCols + (col - 1)];
}

// Wide enough for any row and column the callers pass, so a far-off cell never wraps around onto
// the screen.
std::int64_t CellIndex(int row, int col) {
  // Row 0, column 1 gives -kScreenCols, a negative index that WriteRun skips instead of wrapping
  // onto the screen.
  return (static_cast<std::int64_t>(row) - 1) * kScreenCols + (static_cast<std::int64_t>(col) - 1);
}

bool InScreen(int row, int col) {
  return row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols;
}

// Only the low byte is compared, so any value whose low byte equals kKeepAttribute leaves each
// cell's attribute as it was.
bool KeepsAttribute(int attr) {
  return (attr & 0xFF) == kKeepAttribute;
}

// Writes characters into consecutive cells from an index; cells past the end of the screen are
// not there to write.
void WriteRun(std::int64_t index, std::string_view text, int attr) {
  auto& cells = g_binding.console->Cells();
  const bool keep = KeepsAttribute(attr);
  // The index is linear, so text running past a row's last column goes on at the start of the next
  // row.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::int64_t at = index + static_cast<std::int64_t>(i);
    if (at < 0) continue;
    if (at >= kScreenCells) break;
    const auto ch = static_cast<std::uint8_t>(text[i]);
    Cell& cell = cells[static_cast<std::size_t>(at)];
    cell = keep ? MakeCell(ch, CellAttr(cell)) : MakeCell(ch, static_cast<std::uint8_t>(attr));
  }
}

// Visits every cell of a rectangle that lies on the screen.
template <typename F>
void ForEachCell(int top, int left, int bottom, int right, F&& visit) {
  // Clamping leaves out the off-screen part; an inverted rectangle visits no cell.
  for (int r = std::max(top, 1); r <= std::min(bottom, kScreenRows); ++r) {
    for (int c = std::max(left, 1); c <= std::min(right, kScreenCols); ++c) visit(*CellAt(r, c));
  }
}

void AdvanceClockOneSecond() {
  // At or past the end: a system clock reads 60 seconds during a leap second.
  if (++g_binding.clock.seconds >= 60) {
    g_binding.clock.seconds = 0;
    if (++g_binding.clock.minutes >= 60) {
      g_binding.clock.minutes = 0;
      // Hours keep counting past 23; ClockText turns them into twelve-hour text.
      ++g_binding.clock.hours;  // not wrapped at 24
    }
  }
  PutTextAt(ClockText(g_binding.clock.hours, g_binding.clock.minutes, g_binding.clock.seconds),
            g_binding.clock.row, g_binding.clock.col, g_binding.clock.attr);
}

// Runs the clock's tick handler for every clock second that has come due.
void ServiceClock() {
  if (!g_binding.clock.running) return;
  const std::uint32_t now = g_binding.console->TickCount();
  // The signed difference keeps this right across the tick counter's wrap. If polling came 40
  // ticks after nextTick, the loop runs three times (differences 40, 22, 4) and stops at -14.
  while (static_cast<std::int32_t>(now - g_binding.clock.nextTick) >= 0) {
    AdvanceClockOneSecond();
    g_binding.clock.nextTick += kTicksPerClockSecond;
  }
  g_binding.console->SetNextTimerTick(g_binding.clock.nextTick);
}

}  // namespace

void BindConsole(Console& console) {
  // A fresh Binding also drops the global key handler, the end routine and the clock state.
  g_binding = Binding{};
  g_binding.console = &console;
}
Console& BoundConsole() {
  return *g_binding.console;
}
bool ConsoleBound() {
  return g_binding.console != nullptr;
}

// --- text output

void PutTextAtCursor(std::string_view text, int attr) {
  if (text.empty()) return;
  HidePointer();
  // Callers that have already hidden the pointer use PutTextAtCursorNoHide directly; empty text
  // returns without touching the pointer.
  PutTextAtCursorNoHide(text, attr);
  ShowPointer();
}

void PutTextAtCursorNoHide(std::string_view text, int attr) {
  const CursorState& cur = g_binding.console->Cursor();
  // The cursor stays where it was after the write.
  WriteRun(CellIndex(cur.row, cur.col), text, attr);
}

void PutTextAt(std::string_view text, int row, int col, int attr) {
  WriteRun(CellIndex(row, col), text, attr);
}

// Writes rows down from the cursor, one list entry a row from firstIndex, each cut or padded with
// spaces to width and read from its character firstChar (counted from 1). Indexes outside the list
// give blank rows; writing stops at the screen's last row.
void PutStringColumn(const std::vector<std::string>& list, int firstIndex, int rows, int firstChar,
                     int width, int attr) {
  const CursorState& cur = g_binding.console->Cursor();
  std::string line(static_cast<std::size_t>(std::max(width, 0)), ' ');
  for (int k = 0; k < rows; ++k) {
    const int index = firstIndex + k;
    std::fill(line.begin(), line.end(), ' ');
    if (index >= 0 && index < static_cast<int>(list.size())) {
      const std::string& s = list[static_cast<std::size_t>(index)];
      const std::size_t from = static_cast<std::size_t>(std::max(firstChar - 1, 0));
      for (std::size_t i = 0; i < line.size() && from + i < s.size(); ++i) line[i] = s[from + i];
    }
    if (cur.row + k > kScreenRows) break;
    WriteRun(CellIndex(cur.row + k, cur.col), line, attr);
  }
}

// Only the attribute changes; the value is cast to a byte, so kKeepAttribute has no special
// meaning here, unlike ClearRectangle.
void PaintAttribute(int top, int left, int bottom, int right, int attr) {
  HidePointer();
  const auto a = static_cast<std::uint8_t>(attr);
  ForEachCell(top, left, bottom, right, [a](Cell& cell) { cell = MakeCell(CellChar(cell), a); });
  ShowPointer();
}

// Unlike PaintAttribute, this leaves the pointer alone and honours kKeepAttribute.
void ClearRectangle(int top, int left, int bottom, int right, int attr) {
  const bool keep = KeepsAttribute(attr);
  const auto a = static_cast<std::uint8_t>(attr);
  ForEachCell(top, left, bottom, right,
              [&](Cell& cell) { cell = MakeCell(' ', keep ? CellAttr(cell) : a); });
}

void DrawFrame(int top, int left, int bottom, int right, int style, int attr) {
  struct Glyphs {
    std::uint8_t h, v, tl, tr, bl, br;
  };
  Glyphs g;
  // Styles 1 to 4 pick fixed glyph sets; any other style uses its own value as the character for
  // all six pieces.
  switch (style) {
    case 1:
      g = {196, 179, 218, 191, 192, 217};
      break;
    case 2:
      g = {205, 186, 201, 187, 200, 188};
      break;
    case 3:
      g = {205, 179, 213, 184, 212, 190};
      break;
    case 4:
      g = {196, 186, 214, 183, 211, 189};
      break;
    default: {
      const auto v = static_cast<std::uint8_t>(style);
      g = {v, v, v, v, v, v};
    }
  }
  // Each piece is tested on its own, so a frame partly off the screen draws its visible part.
  auto put = [attr](int r, int c, std::uint8_t ch) {
    if (InScreen(r, c)) PutTextAt(std::string(1, static_cast<char>(ch)), r, c, attr);
  };
  for (int c = left + 1; c < right; ++c) {
    put(top, c, g.h);
    put(bottom, c, g.h);
  }
  for (int r = top + 1; r < bottom; ++r) {
    put(r, left, g.v);
    put(r, right, g.v);
  }
  // Corners are drawn last, over whatever the side loops wrote at those cells.
  put(top, left, g.tl);
  put(top, right, g.tr);
  put(bottom, left, g.bl);
  put(bottom, right, g.br);
}

// Stores the rectangle row by row from firstWord; a 3-by-4 rectangle at firstWord 0 needs 12
// words. The buffer grows but never shrinks, off-screen cells are saved as 0, and an inverted
// rectangle leaves the buffer untouched.
void SaveRectangle(int top, int left, int bottom, int right, CellBuffer& buffer, int firstWord) {
  if (top > bottom || left > right) return;
  HidePointer();
  const std::size_t first = static_cast<std::size_t>(std::max(firstWord, 0));
  const std::size_t needed = first + static_cast<std::size_t>(bottom - top + 1) *
                                         static_cast<std::size_t>(right - left + 1);
  if (buffer.size() < needed) buffer.resize(needed);
  std::size_t w = first;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c, ++w) buffer[w] = InScreen(r, c) ? *CellAt(r, c) : 0;
  }
  ShowPointer();
}

SavedArea::SavedArea(const Rect& area)
    : area_(area), holds_(true), openedDuring_(std::uncaught_exceptions()) {
  SaveRectangle(area.top, area.left, area.bottom, area.right, cells_);
}

// The moved-from object no longer holds, so only one object ever puts the area back.
SavedArea::SavedArea(SavedArea&& other) noexcept
    : area_(other.area_),
      cells_(std::move(other.cells_)),
      holds_(std::exchange(other.holds_, false)),
      openedDuring_(other.openedDuring_) {}

SavedArea& SavedArea::operator=(SavedArea&& other) noexcept {
  if (this != &other) {
    // The target puts back its own area before taking over the other's.
    PutBackAsItGoes();
    area_ = other.area_;
    cells_ = std::move(other.cells_);
    holds_ = std::exchange(other.holds_, false);
    openedDuring_ = other.openedDuring_;
  }
  return *this;
}

SavedArea::~SavedArea() {
  PutBackAsItGoes();
}

// An unwinding with more exceptions in flight than when the area was saved is the program's end
// (or a test whose script ran dry) passing by: the screen stays as the end drew it.
void SavedArea::PutBackAsItGoes() {
  if (std::uncaught_exceptions() > openedDuring_) {
    Release();
  } else {
    Restore();
  }
}

// Puts back at most once, since holds_ is cleared first; an area holding no cells puts nothing
// back.
void SavedArea::Restore() {
  if (!holds_) return;
  holds_ = false;
  if (!cells_.empty()) RestoreRectangle(area_.top, area_.left, area_.bottom, area_.right, cells_);
  cells_ = CellBuffer();
}

// Drops the cells without touching the screen, leaving the picture as it is.
void SavedArea::Release() {
  holds_ = false;
  cells_ = CellBuffer();
}

void RestoreRectangle(int top, int left, int bottom, int right, const CellBuffer& buffer,
                      int firstWord) {
  HidePointer();
  // Reads the layout SaveRectangle wrote, so the same rectangle and firstWord must be passed;
  // words past the buffer's end and off-screen cells are skipped.
  std::size_t w = static_cast<std::size_t>(std::max(firstWord, 0));
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c, ++w) {
      if (w < buffer.size() && InScreen(r, c)) *CellAt(r, c) = buffer[w];
    }
  }
  ShowPointer();
}

void ScrollRectangleUp(int top, int left, int bottom, int right, int lines) {
  if (lines <= 0) return;
  // Rows below the screen are not there to move up.
  bottom = std::min(bottom, kScreenRows);
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      if (!InScreen(r, c)) continue;
      if (lines <= bottom - r) {
        *CellAt(r, c) = *CellAt(r + lines, c);
      } else {
        *CellAt(r, c) = MakeCell(' ', CellAttr(*CellAt(r, c)));
      }
    }
  }
}

std::string ReadScreenText(int row, int col, int count) {
  std::string text;
  const std::int64_t start = CellIndex(row, col);
  for (int i = 0; i < count; ++i) {
    const std::int64_t at = start + i;
    // Reading follows the linear index across row ends and stops at the screen's end, so the text
    // may be shorter than count.
    if (at < 0 || at >= kScreenCells) break;
    text.push_back(
        static_cast<char>(CellChar(g_binding.console->Cells()[static_cast<std::size_t>(at)])));
  }
  return text;
}

int CharacterAt(int row, int col) {
  return InScreen(row, col) ? CellChar(*CellAt(row, col)) : 0;
}

void PutScreenImage(std::span<const std::uint8_t> bytes) {
  auto& cells = g_binding.console->Cells();
  const std::size_t count = std::min<std::size_t>(bytes.size(), 2 * cells.size());
  // Bytes alternate character and attribute per cell; an odd last byte sets only that cell's
  // character.
  for (std::size_t i = 0; i < count; ++i) {
    Cell& cell = cells[i / 2];
    cell = (i % 2 == 0) ? MakeCell(bytes[i], CellAttr(cell)) : MakeCell(CellChar(cell), bytes[i]);
  }
}

void ClearScreen() {
  g_binding.console->Cells().fill(MakeCell(' ', 0x07));
  SetCursor(1, 1);
}

// --- cursor

void SetCursor(std::optional<int> row, std::optional<int> col, std::optional<bool> visible,
               std::optional<int> firstScan, std::optional<int> lastScan) {
  CursorState& cur = g_binding.console->Cursor();
  // Positions are clamped to the screen; an absent argument leaves its field unchanged.
  if (row) cur.row = std::clamp(*row, 1, kScreenRows);
  if (col) cur.col = std::clamp(*col, 1, kScreenCols);
  if (visible) cur.visible = *visible;
  if (firstScan) cur.firstScan = *firstScan;
  if (lastScan) cur.lastScan = *lastScan;
}

void SetCursorVisible(bool visible) {
  g_binding.console->Cursor().visible = visible;
}
int CursorRow() {
  return g_binding.console->Cursor().row;
}
int CursorColumn() {
  return g_binding.console->Cursor().col;
}
bool CursorVisible() {
  return g_binding.console->Cursor().visible;
}

// --- the terminal

bool ColorTerminal() {
  return g_binding.console->ColorCapable();
}

// --- mouse

bool MouseReset() {
  return g_binding.console->Mouse().Reset();
}
bool MousePresent() {
  return g_binding.console->Mouse().Present();
}
void ShowPointer() {
  g_binding.console->Mouse().Show();
}
void HidePointer() {
  g_binding.console->Mouse().Hide();
}

void MouseState(int& x, int& y, int& buttons) {
  const MouseDriver& m = g_binding.console->Mouse();
  // Without a driver the position reads 0,0, while the buttons are still read.
  x = m.Present() ? m.X() : 0;
  y = m.Present() ? m.Y() : 0;
  buttons = m.Buttons();
}

void MousePresses(MouseButton button, int& buttons, int& count, int& x, int& y) {
  const MouseDriver::Presses p = g_binding.console->Mouse().ReadPresses(button);
  buttons = p.buttons;
  count = p.count;
  x = p.x;
  y = p.y;
}

void MovePointer(int x, int y) {
  g_binding.console->Mouse().Move(x, y);
}

void ConfinePointer(int top, int left, int bottom, int right) {
  g_binding.console->Mouse().Confine(top, left, bottom, right);
}

void SetPointerStyle(int foreground, int background) {
  g_binding.console->Mouse().SetPointerStyle(foreground, background);
}

void WaitForMouseRelease(int buttonMask) {
  while ((g_binding.console->Mouse().Buttons() & buttonMask) != 0) PollKeyboard();
}

int MouseStateSize() {
  return g_binding.console->Mouse().StateSize();
}
bool SaveMouseState(std::string& buffer) {
  return g_binding.console->Mouse().SaveState(buffer);
}
bool RestoreMouseState(const std::string& buffer) {
  return g_binding.console->Mouse().RestoreState(buffer);
}

PointerLook LookAtLeftButton() {
  PointerLook look;
  int x = 0, y = 0;
  MousePresses(MouseButton::kLeft, look.buttons, look.presses, x, y);
  // With no press counted, the position comes from MouseState instead.
  if (look.presses == 0) {
    int held = 0;
    MouseState(x, y, held);
  }
  // Pixels become cells at eight per cell: x from 0 to 7 is column 1, x 632 is column 80.
  look.row = y / 8 + 1;
  look.col = x / 8 + 1;
  return look;
}

// --- keyboard state and time

bool AltKeyDown() {
  return g_binding.console->AltDown();
}
void SetNumLock(bool on) {
  g_binding.console->SetNumLock(on);
}
std::uint32_t TickCount() {
  return g_binding.console->TickCount();
}

void WaitTicks(int ticks) {
  if (ticks <= 0) return;
  g_binding.console->WaitTicks(ticks);
  // The clock catches up on the seconds that passed during the wait.
  ServiceClock();
}

// --- clock

std::string ClockText(int hours, int minutes, int seconds) {
  char text[16];
  // Hours 0 and 12 show as 12; hour 13 gives "01:..pm" and hour 0 "12:..am". Taking minutes and
  // seconds modulo 100 keeps each to two digits within the buffer.
  const int shown = hours % 12 == 0 ? 12 : hours % 12;
  std::snprintf(text, sizeof text, "%02d:%02d:%02d %s", shown, minutes % 100, seconds % 100,
                hours / 12 == 1 ? "pm" : "am");
  return text;
}

void StartClock(int row, int col, int attr) {
  const TimeOfDay now = g_binding.console->Now();
  g_binding.clock.row = row;
  g_binding.clock.col = col;
  g_binding.clock.attr = attr;
  g_binding.clock.hours = now.hours;
  g_binding.clock.minutes = now.minutes;
  g_binding.clock.seconds = now.seconds;
  g_binding.clock.running = true;
  g_binding.clock.nextTick = g_binding.console->TickCount() + kTicksPerClockSecond;
  AdvanceClockOneSecond();  // the first text shown is one second after the time read
  g_binding.console->SetNextTimerTick(g_binding.clock.nextTick);
}

void StopClock() {
  g_binding.clock.running = false;
  // The console check lets this run before any BindConsole.
  if (g_binding.console != nullptr) g_binding.console->SetNextTimerTick(0);
}

bool ClockRunning() {
  return g_binding.clock.running;
}

// --- keys

std::string PollKeyboard() {
  // The clock is serviced on both sides of the console poll.
  ServiceClock();
  std::string key = g_binding.console->PollKey();
  ServiceClock();
  if (g_binding.console->EndRequested()) {
    const int status = g_binding.console->RequestedEndStatus();
    // Taken once: the end routine may itself look at the keyboard.
    if (EndRoutine end = std::exchange(g_binding.endRoutine, nullptr)) end(status);
    // The key is returned only if EndProgram comes back.
    g_binding.console->EndProgram(status);
  }
  return key;
}

void SetGlobalKeyHandler(GlobalKeyHandler handler) {
  g_binding.globalKeys = std::move(handler);
}

void PassThroughGlobalKeys(std::string& key) {
  // The handler may change or empty the key in place; with no handler the key passes unchanged.
  if (g_binding.globalKeys) g_binding.globalKeys(key);
}

void SetEndRoutine(EndRoutine routine) {
  g_binding.endRoutine = std::move(routine);
}

}  // namespace gw
