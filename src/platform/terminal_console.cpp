#include "platform/terminal_console.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <deque>
#include <vector>

#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/printer_output.h"
#include "platform/terminal_shell.h"
#include "platform/terminal_signals.h"

// curses last: its macros must not meet the standard headers.
#include <curses.h>
#include <term.h>

namespace gw {

namespace {

constexpr char kMouseOn[] = "\033[?1000h\033[?1002h\033[?1006h";
constexpr char kMouseOff[] = "\033[?1006l\033[?1002l\033[?1000l";
constexpr int kDefaultEscDelayMs = 25;
constexpr char kRepaintKey[] = "\x0c";    // Ctrl+L
constexpr char kInterruptKey[] = "\x03";  // Ctrl+C
constexpr std::size_t kMaxHeldEvents = 256;

// A terminfo string as plain bytes, its padding delays left out (they are for terminals too slow
// for any emulator of today), or empty.
std::string TerminfoString(const char* name) {
  const char* s = ::tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  std::string text(s);
  for (std::size_t at = text.find("$<"); at != std::string::npos; at = text.find("$<", at)) {
    const std::size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    text.erase(at, end + 1 - at);
  }
  return text;
}

bool CodesetIsUtf8() {
  const char* codeset = ::nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The character set follows the environment's locale: UTF-8 glyphs only where its codeset is
// UTF-8. Only the character type is taken from the environment: numbers are always written the
// C way.
bool ChooseUtf8Locale() {
  return std::setlocale(LC_CTYPE, "") != nullptr && CodesetIsUtf8();
}

}  // namespace

std::string TerminalUnusable(int inputFd, int outputFd, const std::string& term) {
  if (!::isatty(inputFd)) return "standard input is not a terminal";
  if (!::isatty(outputFd)) return "standard output is not a terminal";
  if (term.empty()) return "TERM is not set";
  // Read the description alone: nothing goes to the terminal, and curses is not started.
  TERMINAL* const previous = cur_term;
  int status = 0;
  if (::setupterm(const_cast<char*>(term.c_str()), outputFd, &status) != OK) {
    ::set_curterm(previous);
    return "unknown terminal type \"" + term + "\"";
  }
  TERMINAL* const looked = cur_term;
  const bool hardCopy = ::tigetflag(const_cast<char*>("hc")) > 0;
  const bool generic = ::tigetflag(const_cast<char*>("gn")) > 0;
  const char* move = ::tigetstr(const_cast<char*>("cup"));
  const bool addressable = move != nullptr && move != reinterpret_cast<const char*>(-1);
  ::set_curterm(previous);
  ::del_curterm(looked);
  if (hardCopy || generic || !addressable) {
    return "terminal type \"" + term + "\" cannot place the cursor";
  }
  return {};
}

struct TerminalConsole::Impl {
  explicit Impl(TerminalConsole& owner, TerminalOptions options)
      : self(owner),
        opts(std::move(options)),
        start(std::chrono::steady_clock::now()),
        printer(PrinterTarget(), [] { return EndSignalReceived() != 0; }) {}

  static std::string PrinterTarget() {
    const char* v = std::getenv("GRIDWISE_PRINTER");
    return v != nullptr ? v : "";
  }

  // One decoded event waiting to be delivered.
  struct Event {
    bool isMouse = false;
    std::string key;
    bool alt = false;
    MouseReport mouse;
  };

  TerminalConsole& self;
  TerminalOptions opts;
  std::string error;
  bool ready = false;

  SCREEN* screen = nullptr;
  FILE* inFile = nullptr;
  FILE* outFile = nullptr;
  WINDOW* pad = nullptr;
  int outFd = -1;
  int inFd = -1;
  bool active = false;  // curses mode on
  bool utf8 = false;
  bool mouseAvailable = false;
  int escDelayMs = kDefaultEscDelayMs;

  std::array<wchar_t, 256> glyphs{};
  std::array<chtype, 256> narrowGlyphs{};
  bool alternateScreen = false;  // the terminal keeps the shell's screen while we run
  TerminalColors colors;

  std::array<Cell, kScreenCells> shown{};
  bool repaintAll = true;
  bool tooSmall = false;
  int appliedRows = 0, appliedCols = 0;  // the terminal size the screen was last laid out for
  int shownCursorMode = -1;              // what curs_set was last given

  std::vector<InputUnit> pending;
  std::deque<Event> events;
  bool lastDeliveredAlt = false;
  bool inputSinceEmptyLook = true;
  int heldButtons = 0;
  std::uint32_t lastTimerWake = 0;

  std::chrono::steady_clock::time_point start;
  double startTicks = 0;

  PrinterOutput printer;

  TerminalSignals signals;  // installed only when the console owns the process

  // ------------------------------------------------------------------ start and end

  void Open() {
    inFd = opts.inputFd;
    outFd = opts.outputFd;
    const std::string term =
        opts.term.empty() ? (std::getenv("TERM") ? std::getenv("TERM") : "") : opts.term;
    error = TerminalUnusable(inFd, outFd, term);
    if (!error.empty()) return;

    utf8 = ChooseUtf8Locale();
    for (int code = 0; code < 256; ++code) {
      const auto c = static_cast<std::uint8_t>(code);
      const char32_t u = Cp437ToUnicode(c);
      // A glyph the terminal would not show in exactly one column gets its look-alike, so the
      // grid never shifts.
      const bool oneColumn = utf8 && ::wcwidth(static_cast<wchar_t>(u)) == 1;
      glyphs[c] = oneColumn ? static_cast<wchar_t>(u) : static_cast<wchar_t>(Cp437ToAscii(c));
    }

    // Before curses, so it leaves these signals to us.
    if (opts.ownsProcess) signals.Install();
    SaveTerminalModes(inFd);

    const int inDup = ::fcntl(inFd, F_DUPFD_CLOEXEC, 3);
    const int outDup = ::fcntl(outFd, F_DUPFD_CLOEXEC, 3);
    inFile = inDup >= 0 ? ::fdopen(inDup, "r") : nullptr;
    outFile = outDup >= 0 ? ::fdopen(outDup, "w") : nullptr;
    if (inFile == nullptr || outFile == nullptr) {
      error = "cannot open the terminal";
      return;
    }
    screen = ::newterm(term.c_str(), outFile, inFile);
    if (screen == nullptr) {
      error = "unknown terminal type \"" + term + "\"";
      return;
    }
    ::set_term(screen);
    active = true;
    if (std::getenv("ESCDELAY") == nullptr) ::set_escdelay(kDefaultEscDelayMs);
    escDelayMs = std::max(::get_escdelay(), 1);
    ::raw();
    ::noecho();
    ::nonl();
    if (signals.StopHandled()) LetTheSuspendKeyStop();
    pad = ::newpad(kScreenRows, kScreenCols);
    ::keypad(pad, TRUE);
    ::nodelay(pad, TRUE);
    ::meta(pad, TRUE);

    alternateScreen = !TerminfoString("smcup").empty();
    SetUpNarrowGlyphs();
    colors.SetUp(!TerminfoString("dim").empty());
    SetUpMouse();
    BuildRestoreBytes();

    start = std::chrono::steady_clock::now();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    startTicks = (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec) * kTicksPerSecond;

    ready = true;
    CheckSize();
    ApplySize();
  }

  // Raw mode reads every key as a character; the suspend key (Ctrl+Z unless stty says another)
  // alone gets its signal back, so the program can be stopped like any other. The interrupt and
  // quit keys (Ctrl+C, Ctrl+Backslash) stay keys.
  void LetTheSuspendKeyStop() {
    termios t{};
    if (::tcgetattr(inFd, &t) != 0) return;
    t.c_lflag |= ISIG;
    t.c_cc[VINTR] = _POSIX_VDISABLE;
    t.c_cc[VQUIT] = _POSIX_VDISABLE;
    if (::tcsetattr(inFd, TCSANOW, &t) == 0) ::def_prog_mode();
  }

  // Without a UTF-8 locale: the box-drawing characters and shades from the terminal's own
  // line-drawing set (curses falls back to ASCII where the terminal has none), the rest as ASCII
  // look-alikes.
  void SetUpNarrowGlyphs() {
    for (int code = 0; code < 256; ++code) {
      const auto c = static_cast<std::uint8_t>(code);
      narrowGlyphs[c] = static_cast<chtype>(static_cast<unsigned char>(Cp437ToAscii(c)));
      switch (Cp437BoxArms(c)) {
        case kArmUp | kArmDown:
          narrowGlyphs[c] = ACS_VLINE;
          break;
        case kArmLeft | kArmRight:
          narrowGlyphs[c] = ACS_HLINE;
          break;
        case kArmDown | kArmRight:
          narrowGlyphs[c] = ACS_ULCORNER;
          break;
        case kArmDown | kArmLeft:
          narrowGlyphs[c] = ACS_URCORNER;
          break;
        case kArmUp | kArmRight:
          narrowGlyphs[c] = ACS_LLCORNER;
          break;
        case kArmUp | kArmLeft:
          narrowGlyphs[c] = ACS_LRCORNER;
          break;
        case kArmUp | kArmDown | kArmRight:
          narrowGlyphs[c] = ACS_LTEE;
          break;
        case kArmUp | kArmDown | kArmLeft:
          narrowGlyphs[c] = ACS_RTEE;
          break;
        case kArmDown | kArmLeft | kArmRight:
          narrowGlyphs[c] = ACS_TTEE;
          break;
        case kArmUp | kArmLeft | kArmRight:
          narrowGlyphs[c] = ACS_BTEE;
          break;
        case kArmUp | kArmDown | kArmLeft | kArmRight:
          narrowGlyphs[c] = ACS_PLUS;
          break;
        default:
          break;
      }
    }
    for (const std::uint8_t shade : {176, 177, 178}) narrowGlyphs[shade] = ACS_CKBOARD;
    narrowGlyphs[219] = ACS_BLOCK;
  }

  void SetUpMouse() {
    const std::string kmous = TerminfoString("kmous");
    mouseAvailable = !kmous.empty();
    // The reports are decoded here, so curses must not take their first bytes for its own key.
    ::define_key(nullptr, KEY_MOUSE);
    if (mouseAvailable) WriteRaw(kMouseOn);
    self.mouse_.SetAvailable(mouseAvailable);
  }

  // The one write a signal handler makes: mouse off, plain colours, cursor on, keypad and
  // alternate screen left; a terminal without an alternate screen is cleared instead.
  void BuildRestoreBytes() {
    std::string bytes = kMouseOff;
    bytes += "\033[0m";
    bytes += TerminfoString("cnorm");
    bytes += TerminfoString("rmkx");
    bytes += alternateScreen ? TerminfoString("rmcup") : TerminfoString("clear");
    SetTerminalRestore(outFd, bytes, opts.ownsProcess);
  }

  // Gives the terminal back: mouse off, curses mode left (modes, cursor, alternate screen). At
  // the end of the program a terminal without an alternate screen is cleared, so the shell's
  // prompt comes at the top of an empty screen.
  void Leave(bool ending = false) {
    if (!active) return;
    const StopSignalHold hold;
    if (mouseAvailable) WriteRaw(kMouseOff);
    ::endwin();
    if (ending && !alternateScreen) WriteRaw(TerminfoString("clear").c_str());
    active = false;
    DisarmTerminalRestore();
  }

  // Takes the terminal again after Leave.
  void Enter() {
    if (active || screen == nullptr) return;
    const StopSignalHold hold;
    ::set_term(screen);
    ::reset_prog_mode();
    ::keypad(pad, TRUE);
    active = true;
    if (mouseAvailable) WriteRaw(kMouseOn);
    BuildRestoreBytes();
    shownCursorMode = -1;
    CheckSize();
    ApplySize();
  }

  // After a stop: the stop handler gave the terminal back behind curses' back (modes, keypad,
  // mouse, alternate screen, cursor); all of it is taken again and the screen painted anew.
  void Resume() {
    if (!active) return;  // the command shell runs: Enter() takes the terminal when it ends
    const StopSignalHold hold;
    ::reset_prog_mode();
    std::string bytes = TerminfoString("smcup") + TerminfoString("smkx");
    if (mouseAvailable) bytes += kMouseOn;
    WriteRaw(bytes.c_str());
    BuildRestoreBytes();
    shownCursorMode = -1;
    ::clearok(curscr, TRUE);
    CheckSize();
    ApplySize();
  }

  void Close() {
    printer.Flush();
    Leave(true);
    if (pad != nullptr) ::delwin(pad);
    pad = nullptr;
    if (screen != nullptr) ::delscreen(screen);
    screen = nullptr;
    if (inFile != nullptr) std::fclose(inFile);
    if (outFile != nullptr) std::fclose(outFile);
    inFile = outFile = nullptr;
    signals.Remove();
  }

  void WriteRaw(const char* bytes) {
    std::size_t size = std::strlen(bytes);
    while (size > 0) {
      const ssize_t n = ::write(outFd, bytes, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      bytes += n;
      size -= static_cast<std::size_t>(n);
    }
  }

  // ------------------------------------------------------------------ showing the grid

  void CheckSize() {
    winsize ws{};
    if (::ioctl(outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
        (ws.ws_row != LINES || ws.ws_col != COLS)) {
      ::resizeterm(ws.ws_row, ws.ws_col);
    }
  }

  // After a start, a resize or a return from the shell: the notice, or the whole grid again.
  // The terminal may have a new size: shown again when it has.
  void Resized() {
    CheckSize();
    if (LINES != appliedRows || COLS != appliedCols) ApplySize();
  }

  void ApplySize() {
    if (!active) return;
    appliedRows = LINES;
    appliedCols = COLS;
    tooSmall = LINES < kScreenRows || COLS < kScreenCols;
    if (tooSmall) {
      ShowTooSmallNotice();
      return;
    }
    repaintAll = true;
    Present();
  }

  // The notice and how to go on from it, in words wrapped to the terminal's width.
  void ShowTooSmallNotice() {
    const StopSignalHold hold;
    ::werase(stdscr);
    const std::string text = std::string(kTerminalTooSmallNotice) + ": " + kTerminalTooSmallHint;
    int row = 0;
    std::size_t at = 0;
    while (at < text.size() && row < LINES) {
      std::size_t end = std::min(text.size(), at + static_cast<std::size_t>(std::max(COLS, 1)));
      if (end < text.size()) {
        const std::size_t blank = text.rfind(' ', end);
        if (blank != std::string::npos && blank > at) end = blank;
      }
      mvwaddnstr(stdscr, row++, 0, text.c_str() + at, static_cast<int>(end - at));
      at = end;
      while (at < text.size() && text[at] == ' ') ++at;
    }
    ::leaveok(stdscr, TRUE);
    SetCursorMode(0);
    ::clearok(curscr, TRUE);
    ::wnoutrefresh(stdscr);
    ::doupdate();
    repaintAll = true;
  }

  // Ctrl+L: the whole terminal again, whatever others wrote on it.
  void RepaintAll() {
    if (tooSmall) {
      ShowTooSmallNotice();
    } else {
      repaintAll = true;
    }
  }

  void SetCursorMode(int mode) {
    if (mode == shownCursorMode) return;
    ::curs_set(mode);
    shownCursorMode = mode;
  }

  void PutCell(int index, Cell cell) {
    const int row = index / kScreenCols;
    const int col = index % kScreenCols;
    const AttributeLook& look = colors.Look(CellAttr(cell));
    const std::uint8_t ch = look.blank ? ' ' : CellChar(cell);
    if (utf8) {
      const wchar_t text[2] = {glyphs[ch], L'\0'};
      cchar_t cc;
      ::setcchar(&cc, text, static_cast<attr_t>(look.attrs), look.pair, nullptr);
      mvwadd_wch(pad, row, col, &cc);
    } else {
      mvwaddch(pad, row, col,
               narrowGlyphs[ch] | static_cast<attr_t>(look.attrs) | COLOR_PAIR(look.pair));
    }
  }

  void Present() {
    if (!active || tooSmall || pad == nullptr) return;
    const std::array<Cell, kScreenCells>& frame = self.cells_;
    bool changed = repaintAll;
    for (int i = 0; i < kScreenCells; ++i) {
      if (repaintAll || frame[static_cast<std::size_t>(i)] != shown[static_cast<std::size_t>(i)]) {
        PutCell(i, frame[static_cast<std::size_t>(i)]);
        changed = true;
      }
    }
    shown = frame;

    const CursorState& cur = self.cursor_;
    const int mode = !cur.visible ? 0 : (cur.lastScan - cur.firstScan >= 4 ? 2 : 1);
    int y = 0, x = 0;
    getyx(pad, y, x);
    const int wantY = std::clamp(cur.row, 1, kScreenRows) - 1;
    const int wantX = std::clamp(cur.col, 1, kScreenCols) - 1;
    if (mode != 0 && (y != wantY || x != wantX)) changed = true;
    if (!changed && mode == shownCursorMode) return;

    const StopSignalHold hold;
    if (repaintAll) {
      ::werase(stdscr);
      ::wnoutrefresh(stdscr);
      ::clearok(curscr, TRUE);
    }
    // An invisible cursor is left wherever the last write put it: no bytes to move it.
    ::leaveok(pad, mode == 0 ? TRUE : FALSE);
    ::wmove(pad, wantY, wantX);
    ::pnoutrefresh(pad, 0, 0, 0, 0, kScreenRows - 1, kScreenCols - 1);
    SetCursorMode(mode);
    ::doupdate();
    repaintAll = false;
  }

  // ------------------------------------------------------------------ input

  // Reads whatever input is waiting (never blocks) and decodes it into events.
  void Pump() {
    if (!active) return;
    ReadUnits();
    while (!pending.empty()) {
      DecodedInput d = DecodeInput(pending, true);
      if (d.kind == DecodedInput::Kind::kNeedMore) {
        // curses has already waited its Esc delay after a lone Esc; the rest of a longer
        // sequence may still be on its way.
        if (pending.size() > 1 && WaitForInput(escDelayMs)) ReadUnits();
        d = DecodeInput(pending, false);
      }
      pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(d.consumed));
      if (d.consumed == 0) pending.clear();
      switch (d.kind) {
        case DecodedInput::Kind::kKey:
          if (d.key == kRepaintKey) {
            RepaintAll();
          } else if (tooSmall) {
            // Nothing typed at the notice is kept for a screen the user cannot see; Ctrl+C is
            // the way out it offers.
            if (d.key == kInterruptKey) self.endRequested_ = true;
          } else {
            Hold(Event{false, d.key, d.alt, {}});
          }
          break;
        case DecodedInput::Kind::kMouse:
          if (tooSmall) {
            // Nothing can be pointed at, but a button let go is no longer held.
            if (d.mouse.action == MouseReport::Action::kRelease) ApplyMouse(d.mouse);
          } else if (!(d.mouse.action == MouseReport::Action::kPress &&
                       (d.mouse.row > kScreenRows || d.mouse.col > kScreenCols))) {
            // A press beside the screen (on a larger terminal) is not on anything.
            Hold(Event{true, {}, false, d.mouse});
          }
          break;
        case DecodedInput::Kind::kResize:
          Resized();
          break;
        default:
          break;
      }
    }
  }

  void Hold(Event e) {
    if (events.size() < kMaxHeldEvents) events.push_back(std::move(e));
  }

  void ReadUnits() {
    for (;;) {
      wint_t ch = 0;
      const int r = ::wget_wch(pad, &ch);
      if (r == ERR) break;
      pending.push_back(r == KEY_CODE_YES ? InputUnit::KeyCode(static_cast<int>(ch))
                                          : InputUnit::Char(static_cast<char32_t>(ch)));
    }
  }

  bool WaitForInput(int ms) {
    pollfd p{inFd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
  }

  // Signals noted by the handlers: a continue takes the terminal again, a resize is shown; an
  // end signal asks the program to end, which it does the orderly way at its next look.
  void CheckSignals() {
    if (TakeContinueSignal()) Resume();
    if (TakeResizeSignal()) Resized();
    if (EndSignalReceived() != 0) self.RequestEnd(128 + EndSignalReceived());
  }

  std::string Deliver() {
    Event e = std::move(events.front());
    events.pop_front();
    inputSinceEmptyLook = true;
    if (!e.isMouse) {
      lastDeliveredAlt = e.alt;
      return e.key;
    }
    ApplyMouse(e.mouse);
    return {};
  }

  void ApplyMouse(const MouseReport& r) {
    MouseDriver& m = self.mouse_;
    m.DeviceMove((std::min(r.col, kScreenCols) - 1) * 8, (std::min(r.row, kScreenRows) - 1) * 8);
    if (r.action == MouseReport::Action::kPress && r.button) {
      m.DeviceButton(*r.button, true);
      heldButtons |= ButtonBit(*r.button);
    } else if (r.action == MouseReport::Action::kRelease) {
      for (int b = 0; b < kMouseButtons; ++b) {
        const auto button = static_cast<MouseButton>(b);
        if ((!r.button || r.button == button) && (heldButtons & ButtonBit(button))) {
          m.DeviceButton(button, false);
          heldButtons &= ~ButtonBit(button);
        }
      }
    }
  }

  // ------------------------------------------------------------------ time

  double TicksNow() const {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return startTicks + elapsed.count() * kTicksPerSecond;
  }

  // Milliseconds until the tick count reaches `tick` (0 when it has).
  int MillisecondsUntilTick(std::uint32_t tick) const {
    const double ticks = static_cast<double>(tick) - TicksNow();
    if (ticks <= 0) return 0;
    return static_cast<int>(std::ceil(ticks * 1000.0 / kTicksPerSecond)) + 1;
  }

  // Sleeps in poll() until input, a signal, or the next due timer.
  void WaitIdle() {
    int timeoutMs = -1;
    bool timerWake = false;
    const std::uint32_t timer = self.NextTimerTick();
    if (timer != 0 && timer != lastTimerWake) {
      timeoutMs = MillisecondsUntilTick(timer);
      timerWake = true;
    }
    if (heldButtons != 0) {
      // Menus repeat while a button is held: wake at the next tick.
      const int nextTick = MillisecondsUntilTick(static_cast<std::uint32_t>(TicksNow()) + 1);
      if (timeoutMs < 0 || nextTick < timeoutMs) {
        timeoutMs = nextTick;
        timerWake = false;
      }
    }
    std::array<pollfd, 2> fds{{{inFd, POLLIN, 0}, {signals.WakeFd(), POLLIN, 0}}};
    const nfds_t count = signals.WakeFd() >= 0 ? 2 : 1;
    const int r = ::poll(fds.data(), count, timeoutMs);
    if (r == 0 && timerWake) lastTimerWake = timer;
    signals.DrainWake();
    // A terminal that hung up (its window closed) without a SIGHUP reaching the program, as when
    // the shell that started it dies without passing the signal on, would answer every later
    // poll at once: the program ends as a SIGHUP would end it, rather than spin for ever.
    if (r > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      self.RequestEnd(128 + SIGHUP);
    }
  }

  // ------------------------------------------------------------------ the Console operations

  std::string PollKey() {
    if (!active) return {};
    CheckSignals();
    if (self.EndRequested()) return {};  // a hung-up terminal is not waited on
    lastDeliveredAlt = false;  // the look after the one that delivered an Alt combination
    Pump();
    if (self.endRequested_) return {};
    if (!events.empty() && !tooSmall) return Deliver();
    Present();
    if (inputSinceEmptyLook) {
      inputSinceEmptyLook = false;
      return {};
    }
    WaitIdle();
    CheckSignals();
    if (self.EndRequested()) return {};
    Pump();
    if (!events.empty() && !tooSmall) return Deliver();
    return {};
  }

  bool AltDown() {
    Pump();
    if (lastDeliveredAlt) return true;
    return !tooSmall && !events.empty() && !events.front().isMouse && events.front().alt;
  }

  void WaitTicks(int ticks) {
    if (ticks <= 0) return;
    Present();
    const double target = std::floor(TicksNow()) + ticks;
    for (;;) {
      const double left = target - TicksNow();
      if (left <= 0) break;
      const int ms = static_cast<int>(std::ceil(left * 1000.0 / kTicksPerSecond));
      pollfd p{signals.WakeFd(), POLLIN, 0};
      ::poll(&p, signals.WakeFd() >= 0 ? 1 : 0, ms);
      signals.DrainWake();
      CheckSignals();
    }
  }

  ShellRun RunShell() {
    Leave();
    // What the program left on its screen (the line that says how to come back) stays in view
    // above the shell's prompt.
    const std::string text =
        PlainScreenText(self.Cells(), utf8, colors.Depth() != ColorDepth::kMonochrome);
    WriteRaw(text.c_str());
    const ShellRun run = RunUserShell();
    Enter();
    return run;
  }
};

TerminalConsole::TerminalConsole(TerminalOptions options)
    : impl_(std::make_unique<Impl>(*this, std::move(options))) {
  cells_.fill(MakeCell(' ', 0x07));
  impl_->Open();
}

TerminalConsole::~TerminalConsole() {
  impl_->Close();
}

bool TerminalConsole::Ready() const {
  return impl_->ready;
}
const std::string& TerminalConsole::Error() const {
  return impl_->error;
}
ColorDepth TerminalConsole::Depth() const {
  return impl_->colors.Depth();
}
bool TerminalConsole::Utf8() const {
  return impl_->utf8;
}
void TerminalConsole::Redraw() {
  impl_->repaintAll = true;
}
void TerminalConsole::FlushPrinter() {
  impl_->printer.Flush();
}

void TerminalConsole::Present() {
  impl_->Present();
}
bool TerminalConsole::ColorCapable() const {
  return impl_->colors.Depth() != ColorDepth::kMonochrome;
}
void TerminalConsole::SetAttributeRoles(const AttributeRoles& roles) {
  if (impl_->colors.SetRoles(roles)) impl_->repaintAll = true;
}
std::string TerminalConsole::PollKey() {
  return impl_->PollKey();
}
bool TerminalConsole::AltDown() {
  return impl_->AltDown();
}

std::uint32_t TerminalConsole::TickCount() {
  return static_cast<std::uint32_t>(impl_->TicksNow());
}

void TerminalConsole::WaitTicks(int ticks) {
  impl_->WaitTicks(ticks);
}

TimeOfDay TerminalConsole::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

CalendarDate TerminalConsole::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void TerminalConsole::Tone(int /*frequency*/, int ticks) {
  // A terminal has one sound: its bell. The duration still passes, so tunes keep their time.
  if (impl_->active) ::beep();
  impl_->WaitTicks(ticks);
}

bool TerminalConsole::PrinterPutChar(std::uint8_t ch) {
  return impl_->printer.PutChar(ch);
}

ShellRun TerminalConsole::RunShell() {
  return impl_->RunShell();
}

void TerminalConsole::EndProgram(int status) {
  impl_->printer.Flush();
  impl_->Leave(true);
  throw ProgramEnd{status};
}

}  // namespace gw
