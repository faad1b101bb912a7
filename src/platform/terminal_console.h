// The real machine: the program's 80 x 25 cell grid shown in a terminal through curses, the
// keyboard and the xterm mouse read from it, the system clock, the terminal bell, a printer
// file or command (see printer_output.h) and the user's shell.
//
// Showing: Present() sends only the cells that changed since the last time (curses then sends
// the shortest bytes for them). The terminal shows its own mouse pointer, so none is drawn. The
// grid sits at the top-left; a larger terminal stays blank around it, a smaller one shows a
// notice until it is large enough again (keys typed meanwhile are dropped, Ctrl+C asks the
// program to end). Ctrl+L paints the whole screen again. Code page 437 is shown in UTF-8 when the
// locale's character set is UTF-8, otherwise with the terminal's line-drawing set for the box
// characters and ASCII look-alikes for the rest.
//
// Idle: PollKey presents the screen when no key is waiting. The first empty look after any input
// answers at once; later empty looks sleep until input, a resize, a signal, the next tick the
// program asked for (Console::SetNextTimerTick) or, while a mouse button is held, the next tick.
// A program that waits for a key therefore makes no wake-ups at all.
//
// Leaving: the destructor and EndProgram give the terminal back as they found it (a terminal
// without an alternate screen is cleared, cursor home). SIGTERM, SIGHUP and SIGINT end the
// program at its next look (status 128 + the signal); any other signal that ends the process
// (a crash, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1...) restores the terminal from the signal handler
// before the process dies. The suspend key (Ctrl+Z) and SIGTSTP give the terminal back before the
// process stops; on SIGCONT it is taken again and the screen painted anew.
//
// Beside this file, which shows the grid and reads the input: terminal_signals.h (the handlers),
// terminal_colors.h (how each attribute is shown) and terminal_shell.h (the command shell).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/terminal_colors.h"

namespace gw {

// Why the program cannot run on this terminal (standard input or output not a terminal, TERM
// unset or unknown, a terminal that cannot place the cursor), or empty when it can. Looks only:
// nothing is written.
std::string TerminalUnusable(int inputFd, int outputFd, const std::string& term);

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

  // False when the terminal could not be opened (see TerminalUnusable); Error() says why, and
  // nothing was written to it.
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
  void SetAttributeRoles(const AttributeRoles& roles) override;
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

// The notice shown while the terminal is smaller than the screen, and how to go on from it.
inline constexpr const char* kTerminalTooSmallNotice =
    "Gridwise needs a terminal of at least 80 x 25";
inline constexpr const char* kTerminalTooSmallHint =
    "enlarge the window to 80 x 25, or press Ctrl+C to quit";

}  // namespace gw
