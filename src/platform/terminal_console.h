// The real machine: the program's 80 x 25 cell grid shown in a terminal through curses, the
// keyboard and the xterm mouse read from it, the system clock, the terminal bell, a printer
// file or command (see printer_output.h) and the user's shell.
//
// Showing: Present() sends only the cells that changed since the last time (curses then sends
// the shortest bytes for them), with the mouse pointer drawn as its cell in the pointer's
// colours. The grid sits at the top-left; a larger terminal stays blank around it, a smaller one
// shows a one-line notice until it is large enough again.
//
// Idle: PollKey presents the screen when no key is waiting. The first empty look after any input
// answers at once; later empty looks sleep until input, a resize, a signal, the next tick the
// program asked for (Console::SetNextTimerTick) or, while a mouse button is held, the next tick.
// A program that waits for a key therefore makes no wake-ups at all.
//
// Leaving: the destructor and EndProgram give the terminal back as they found it. SIGTERM,
// SIGHUP and SIGINT ask the program to end (status 128 + the signal, see
// Console::EndRequested); a crash restores the terminal from the signal handler before the
// process dies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/console.h"

namespace gw {

// How many colours the terminal shows the attributes with.
enum class ColorDepth { kMonochrome, kEight, kSixteen };

// How one attribute byte is shown: colours in the terminal's (ANSI) order, -1 for the terminal's
// default, and the video attributes.
struct TerminalStyle {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool operator==(const TerminalStyle&) const = default;
};

// The PC orders its colours blue, green, red; terminals red, green, blue (0..15, brightness kept).
int BiosToAnsiColor(int color);
TerminalStyle StyleForAttribute(std::uint8_t attr, ColorDepth depth);
// The non-blank rows of the screen as plain lines (each in the colour of its first cell when
// `color`), for the terminal's own screen while the command shell runs.
std::string PlainScreenText(const std::array<Cell, kScreenCells>& cells, bool utf8, bool color);

struct TerminalOptions {
  int inputFd = 0;
  int outputFd = 1;
  std::string term;  // empty: $TERM
  // The real program: takes the process's signals and restores the terminal on a crash. Off for
  // a console opened on a pseudo-terminal inside a test or benchmark.
  bool ownsProcess = true;
};

class TerminalConsole : public Console {
 public:
  explicit TerminalConsole(TerminalOptions options = {});
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // False when the terminal could not be opened (no terminal, unknown TERM); Error() says why.
  bool Ready() const;
  const std::string& Error() const;
  ColorDepth Depth() const;
  bool Utf8() const;
  // The next Present() repaints the whole terminal.
  void Redraw();
  // Hands a pending printer report on and closes the printer file.
  void FlushPrinter();

  // --- Console
  void Present() override;
  bool ColorCapable() const override;
  std::string PollKey() override;
  bool AltDown() override;
  std::uint32_t TickCount() override;
  void WaitTicks(int ticks) override;
  TimeOfDay Now() override;
  CalendarDate Today() override;
  void Tone(int frequency, int ticks) override;
  bool PrinterPutChar(std::uint8_t ch) override;
  ShellRun RunShell() override;
  [[noreturn]] void EndProgram(int status) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The notice shown while the terminal is smaller than the screen.
inline constexpr const char* kTerminalTooSmallNotice =
    "Gridwise needs a terminal of at least 80 x 25";

}  // namespace gw
