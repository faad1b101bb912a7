// The machine under the program: one cell grid, a cursor, a keyboard, a mouse driver, a clock,
// a speaker, a printer and a command shell. The program reaches all of these through this one
// interface; TerminalConsole is the real machine and ScriptedConsole (tests) the test machine.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/mouse_driver.h"

namespace gw {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;
constexpr int kScreenCells = kScreenRows * kScreenCols;

// One screen cell: character code (code page 437) in the low byte, attribute in the high byte.
using Cell = std::uint16_t;

inline constexpr Cell MakeCell(std::uint8_t ch, std::uint8_t attr) {
  return static_cast<Cell>(ch | (attr << 8));
}
inline constexpr std::uint8_t CellChar(Cell c) { return static_cast<std::uint8_t>(c & 0xFF); }
inline constexpr std::uint8_t CellAttr(Cell c) { return static_cast<std::uint8_t>(c >> 8); }

struct CursorState {
  int row = 1;  // 1..25
  int col = 1;  // 1..80
  bool visible = true;
  int firstScan = 6;
  int lastScan = 7;
};

struct TimeOfDay {
  int hours = 0;  // 0..23
  int minutes = 0;
  int seconds = 0;
};

struct CalendarDate {
  int year = 1994;  // four digits
  int month = 1;
  int day = 1;
};

// Thrown by EndProgram: the one unwinding path of the program. main() (or a test harness)
// catches it, lets every destructor run, and returns the status.
struct ProgramEnd {
  int status = 0;
};

// The attributes of the parts a menu must tell apart, for a display that cannot show their
// colours (-1: not known).
struct AttributeRoles {
  int text = -1;           // an entry of a menu or list
  int disabled = -1;       // an unavailable entry
  int highlight = -1;      // the highlighted entry
  int bar = -1;            // the menu bar
  int selectedTitle = -1;  // the bar's selected title
  bool operator==(const AttributeRoles&) const = default;
};

// What became of a run of the command shell.
struct ShellRun {
  bool started = true;  // false when the shell could not be run at all
  std::string shell;    // the program run as the shell
};

// Ticks run at about 18.2 a second, counted from midnight, as the PC timer did.
constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

class Console {
 public:
  virtual ~Console() = default;

  // --- cells: read and written directly by the screen primitives; Present() shows them.
  std::array<Cell, kScreenCells>& Cells() { return cells_; }
  const std::array<Cell, kScreenCells>& Cells() const { return cells_; }
  virtual void Present() = 0;

  // --- cursor: the screen primitives change it; Present() shows it.
  CursorState& Cursor() { return cursor_; }
  const CursorState& Cursor() const { return cursor_; }

  // --- colour: true when the terminal shows colours.
  virtual bool ColorCapable() const = 0;
  // Which attributes play which part, so a terminal without colours can still tell them apart.
  virtual void SetAttributeRoles(const AttributeRoles& /*roles*/) {}

  // --- keyboard. PollKey never waits for a key: it answers "" when none is waiting, one
  // character for an ordinary key, or "\0" + scan code for an extended key. (An implementation
  // may block briefly while idle so that polling does not spin; see TerminalConsole.)
  virtual std::string PollKey() = 0;
  // True from the moment an Alt combination is the next key to be delivered until the look
  // after the one that delivered it, so "Alt held with a letter, then released" can be seen.
  virtual bool AltDown() = 0;
  virtual void SetNumLock(bool /*on*/) {}

  // --- mouse: the driver model, fed by the implementation's pointer device.
  MouseDriver& Mouse() { return mouse_; }

  // --- time.
  virtual std::uint32_t TickCount() = 0;
  virtual void WaitTicks(int ticks) = 0;
  virtual TimeOfDay Now() = 0;
  virtual CalendarDate Today() = 0;
  // The tick at which something on the screen is next due to change (the clock); 0 = none.
  // While idle the console wakes no later than that tick.
  void SetNextTimerTick(std::uint32_t tick) { nextTimerTick_ = tick; }
  std::uint32_t NextTimerTick() const { return nextTimerTick_; }

  // --- devices.
  virtual void Tone(int frequency, int ticks) = 0;
  // Hands one character to the printer; false when it was not accepted.
  virtual bool PrinterPutChar(std::uint8_t ch) = 0;
  // Runs the user's command shell with the terminal given back, then takes the screen again.
  virtual ShellRun RunShell() = 0;

  // --- end of the program: never returns (throws ProgramEnd).
  [[noreturn]] virtual void EndProgram(int status) = 0;
  // True once the program was asked to end from outside (SIGTERM, SIGHUP) or by the user at the
  // terminal itself (Ctrl+C while it is too small to show the screen): its next look at the
  // keyboard ends it the orderly way, as F10, Y does, with the status asked for.
  bool EndRequested() const { return endRequested_; }
  int RequestedEndStatus() const { return requestedEndStatus_; }

 protected:
  void RequestEnd(int status) {
    if (endRequested_) return;  // the first request stands
    endRequested_ = true;
    requestedEndStatus_ = status;
  }

  std::array<Cell, kScreenCells> cells_{};
  CursorState cursor_{};
  MouseDriver mouse_{};
  std::uint32_t nextTimerTick_ = 0;
  bool endRequested_ = false;
  int requestedEndStatus_ = 0;
};

}  // namespace gw
