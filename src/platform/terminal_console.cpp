#include "platform/terminal_console.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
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

// --- what the signal handlers share with the console. Only flags and plain bytes: the handlers
// are async-signal-safe.
volatile sig_atomic_t g_endSignal = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_continued = 0;
int g_wakeWrite = -1;
int g_restoreFd = -1;
termios g_savedTermios{};
volatile sig_atomic_t g_haveTermios = 0;
char g_restoreBytes[512];
// Non-zero while the console holds the terminal (0 while the command shell runs).
volatile sig_atomic_t g_restoreLength = 0;

void Wake() {
  if (g_wakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_wakeWrite, &byte, 1);
  }
}

void OnEndSignal(int sig) {
  const int saved = errno;
  g_endSignal = sig;
  Wake();
  errno = saved;
}

void OnResizeSignal(int) {
  const int saved = errno;
  g_resized = 1;
  Wake();
  errno = saved;
}

// The terminal as it was before the program took it: one write and the saved modes.
void RestoreTerminalFromHandler() {
  if (g_restoreLength > 0 && g_restoreFd >= 0) {
    [[maybe_unused]] const ssize_t n =
        ::write(g_restoreFd, g_restoreBytes, static_cast<std::size_t>(g_restoreLength));
  }
  if (g_haveTermios && g_restoreFd >= 0) ::tcsetattr(g_restoreFd, TCSANOW, &g_savedTermios);
}

// A signal that ends the process: put the terminal back, then die as the signal would have made
// us die.
void OnFatalSignal(int sig) {
  RestoreTerminalFromHandler();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// Ctrl+Z or SIGTSTP: the terminal goes back to the shell before the process stops (the shell may
// print its prompt the moment it sees us stopped). The console takes the terminal again at its
// next look after SIGCONT.
void OnStopSignal(int sig) {
  const int saved = errno;
  if (g_restoreLength > 0) RestoreTerminalFromHandler();
  struct sigaction stop {};
  sigemptyset(&stop.sa_mask);
  stop.sa_handler = SIG_DFL;
  ::sigaction(sig, &stop, nullptr);
  sigset_t self;
  sigemptyset(&self);
  sigaddset(&self, sig);
  ::sigprocmask(SIG_UNBLOCK, &self, nullptr);
  ::raise(sig);  // stops here until SIGCONT
  stop.sa_handler = OnStopSignal;
  stop.sa_flags = SA_RESTART;
  ::sigaction(sig, &stop, nullptr);
  g_continued = 1;
  Wake();
  errno = saved;
}

// SIGCONT, also after a stop the program could not see (SIGSTOP): the screen is painted anew.
void OnContinueSignal(int) {
  const int saved = errno;
  g_continued = 1;
  Wake();
  errno = saved;
}

// Holds back the stop signal while curses writes, so the terminal is never given back in the
// middle of an escape sequence.
class StopSignalHold {
 public:
  StopSignalHold() {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::pthread_sigmask(SIG_BLOCK, &stop, &previous_);
  }
  ~StopSignalHold() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  StopSignalHold(const StopSignalHold&) = delete;
  StopSignalHold& operator=(const StopSignalHold&) = delete;

 private:
  sigset_t previous_{};
};

constexpr std::array<int, 3> kEndSignals = {SIGTERM, SIGHUP, SIGINT};
// Signals that end the process: the crashes are always caught; the others only when the program
// was not started with them ignored.
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::array<int, 14> kOtherFatalSignals = {
    SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF,
    SIGXCPU, SIGXFSZ, SIGSYS,  SIGTRAP, SIGIO,   SIGPWR,    SIGSTKFLT,
};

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

bool NoColorRequested() {
  const char* v = std::getenv("NO_COLOR");
  return v != nullptr && v[0] != '\0';
}

// Each attribute byte's curses attributes and colour pair, worked out once.
struct AttributeLook {
  attr_t attrs = A_NORMAL;
  short pair = 0;
  bool blank = false;  // a character in its background's own colour: only a blank shows
};

// The largest colour pair number: 16 foregrounds on 8 backgrounds.
constexpr int kMaxPair = 16 * 8;

}  // namespace

int BiosToAnsiColor(int color) {
  // Swap the blue and red bits; green and the brightness bit stay.
  return (color & 0x0A) | ((color & 1) << 2) | ((color & 4) >> 2);
}

namespace {

// How a monochrome adapter shows an attribute: a background lighter than the foreground is
// reverse video, foreground 1 on black is underlined, intensity is bold.
TerminalStyle MonochromeStyle(std::uint8_t attr) {
  TerminalStyle s;
  const int fg = attr & 0x07;
  const int bg = (attr >> 4) & 0x07;
  s.blink = (attr & 0x80) != 0;
  s.reverse = bg > fg;
  s.underline = !s.reverse && fg == 1 && bg == 0;
  s.bold = (attr & 0x08) != 0;
  return s;
}

}  // namespace

TerminalStyle StyleForAttribute(std::uint8_t attr, ColorDepth depth, const AttributeRoles& roles) {
  TerminalStyle s;
  const int fg = attr & 0x07;
  const int bg = (attr >> 4) & 0x07;
  const bool bright = (attr & 0x08) != 0;
  s.blink = (attr & 0x80) != 0;
  if (depth == ColorDepth::kMonochrome) {
    // The colours that set the parts of a menu apart are lost here, so their roles decide: the
    // highlight in the opposite video of the text and bold, so that it is the one entry that
    // stands out (the bar's selected title likewise against the bar); an unavailable entry in
    // the text's video, dimmed.
    s = MonochromeStyle(attr);
    const auto against = [&](int other) {
      return MonochromeStyle(static_cast<std::uint8_t>(other));
    };
    if (attr == roles.text || attr == roles.bar) return s;
    if (roles.text >= 0 && attr == roles.highlight) {
      s.reverse = !against(roles.text).reverse;
      s.underline = false;
      s.bold = true;
    } else if (roles.bar >= 0 && attr == roles.selectedTitle) {
      s.reverse = !against(roles.bar).reverse;
      s.underline = false;
      s.bold = true;
    } else if (roles.text >= 0 && attr == roles.disabled) {
      s.reverse = against(roles.text).reverse;
      s.underline = false;
      s.bold = false;
      s.dim = true;
    }
    return s;
  }
  s.fg = BiosToAnsiColor(fg);
  s.bg = BiosToAnsiColor(bg);
  if (bright) {
    if (depth == ColorDepth::kSixteen) {
      s.fg += 8;
    } else {
      s.bold = true;
    }
  }
  return s;
}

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
        printer(PrinterTarget(), [] { return g_endSignal != 0; }) {}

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
  ColorDepth depth = ColorDepth::kMonochrome;
  bool mouseAvailable = false;
  int escDelayMs = kDefaultEscDelayMs;

  std::array<wchar_t, 256> glyphs{};
  std::array<chtype, 256> narrowGlyphs{};
  bool alternateScreen = false;  // the terminal keeps the shell's screen while we run
  std::array<AttributeLook, 256> looks{};
  int pairForegrounds = 8;  // colour pair of (fg, bg) is 1 + fg + this * bg
  std::array<bool, kMaxPair + 1> pairMade{};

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

  int wakeRead = -1, wakeWrite = -1;
  bool handlersInstalled = false;
  bool stopHandled = false;  // SIGTSTP is ours (it was not ignored when the program started)
  std::array<struct sigaction, kEndSignals.size()> oldEnd{};
  std::vector<std::pair<int, struct sigaction>> oldFatal;
  struct sigaction oldWinch {};
  struct sigaction oldStop {};
  struct sigaction oldContinue {};
  AttributeRoles roles;
  bool hasDim = false;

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

    if (opts.ownsProcess) InstallHandlers();  // before curses, so it leaves these signals to us
    if (::tcgetattr(inFd, &g_savedTermios) == 0) g_haveTermios = 1;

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
    if (stopHandled) LetTheSuspendKeyStop();
    pad = ::newpad(kScreenRows, kScreenCols);
    ::keypad(pad, TRUE);
    ::nodelay(pad, TRUE);
    ::meta(pad, TRUE);

    alternateScreen = !TerminfoString("smcup").empty();
    SetUpNarrowGlyphs();
    SetUpColours();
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

  void SetUpColours() {
    depth = ColorDepth::kMonochrome;
    if (!NoColorRequested() && ::has_colors() && ::start_color() == OK && COLORS >= 8) {
      // The blank around the screen, and the state left between updates, keep the terminal's
      // own colours.
      ::use_default_colors();
      // Many terminals offer 64 colour pairs only: too few for the bright foregrounds, which
      // then become bold.
      depth = COLORS >= 16 && MakePairs(16) ? ColorDepth::kSixteen : ColorDepth::kEight;
      if (depth == ColorDepth::kEight) MakePairs(8);
    }
    // Dimmed where the terminal can, else underlined.
    hasDim = !TerminfoString("dim").empty();
    BuildLooks();
  }

  void BuildLooks() {
    for (int a = 0; a < 256; ++a) {
      const TerminalStyle s = StyleForAttribute(static_cast<std::uint8_t>(a), depth, roles);
      AttributeLook& look = looks[static_cast<std::size_t>(a)];
      look = AttributeLook{};
      if (s.bold) look.attrs |= A_BOLD;
      if (s.blink) look.attrs |= A_BLINK;
      if (s.reverse) look.attrs |= A_REVERSE;
      if (s.underline) look.attrs |= A_UNDERLINE;
      if (s.dim) look.attrs |= hasDim ? A_DIM : A_UNDERLINE;
      if (s.fg < 0) continue;
      int pair = 1 + s.fg + pairForegrounds * s.bg;
      if (!pairMade[static_cast<std::size_t>(pair)]) {
        // A terminal one pair short: the same colour on itself shows as its background.
        const int stand = 1 + (s.bg ^ 7) + pairForegrounds * s.bg;
        const bool sameColour = (s.fg & 7) == s.bg;
        pair = sameColour && pairMade[static_cast<std::size_t>(stand)] ? stand : 0;
        look.blank = sameColour && !s.bold;
      }
      look.pair = static_cast<short>(pair);
    }
  }

  // A monochrome terminal shows the parts of a menu by their roles; a new set of roles means
  // new looks, and the whole screen again.
  void SetRoles(const AttributeRoles& r) {
    if (r == roles) return;
    roles = r;
    if (depth != ColorDepth::kMonochrome) return;
    BuildLooks();
    repaintAll = true;
  }

  // Makes the colour pair of every foreground below `foregrounds` on every background; false
  // when the terminal refused any.
  bool MakePairs(int foregrounds) {
    pairForegrounds = foregrounds;
    pairMade.fill(false);
    bool all = true;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < foregrounds; ++fg) {
        const int pair = 1 + fg + foregrounds * bg;
        const bool made =
            pair < COLOR_PAIRS && ::init_pair(static_cast<short>(pair), static_cast<short>(fg),
                                              static_cast<short>(bg)) == OK;
        pairMade[static_cast<std::size_t>(pair)] = made;
        all = all && made;
      }
    }
    return all;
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
    g_restoreLength = 0;
    if (bytes.size() > sizeof g_restoreBytes) return;
    std::memcpy(g_restoreBytes, bytes.data(), bytes.size());
    g_restoreFd = outFd;
    if (opts.ownsProcess) g_restoreLength = static_cast<sig_atomic_t>(bytes.size());
  }

  void InstallHandlers() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
      wakeRead = fds[0];
      wakeWrite = fds[1];
      g_wakeWrite = wakeWrite;
    }
    g_endSignal = 0;
    g_resized = 0;
    g_continued = 0;
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = OnEndSignal;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i)
      ::sigaction(kEndSignals[i], &sa, &oldEnd[i]);
    sa.sa_handler = OnResizeSignal;
    ::sigaction(SIGWINCH, &sa, &oldWinch);
    // A stop and a continue may come at any moment: they must not break a write off.
    struct sigaction resumable = sa;
    resumable.sa_flags = SA_RESTART;
    resumable.sa_handler = OnContinueSignal;
    ::sigaction(SIGCONT, &resumable, &oldContinue);

    // A program started with SIGTSTP ignored (no job control) cannot be stopped: the suspend
    // key stays a key.
    struct sigaction current {};
    ::sigaction(SIGTSTP, nullptr, &current);
    stopHandled = current.sa_handler == SIG_DFL;
    if (stopHandled) {
      resumable.sa_handler = OnStopSignal;
      ::sigaction(SIGTSTP, &resumable, &oldStop);
    }

    struct sigaction fatal {};
    sigemptyset(&fatal.sa_mask);
    fatal.sa_handler = OnFatalSignal;
    fatal.sa_flags = SA_RESETHAND | SA_NODEFER;
    oldFatal.clear();
    const auto take = [&](int sig) {
      struct sigaction old {};
      if (::sigaction(sig, &fatal, &old) == 0) oldFatal.emplace_back(sig, old);
    };
    for (int sig : kCrashSignals) take(sig);
    std::vector<int> others(kOtherFatalSignals.begin(), kOtherFatalSignals.end());
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) others.push_back(sig);
    for (int sig : others) {
      ::sigaction(sig, nullptr, &current);
      if (current.sa_handler == SIG_DFL) take(sig);
    }
    handlersInstalled = true;
  }

  void RemoveHandlers() {
    if (!handlersInstalled) return;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i)
      ::sigaction(kEndSignals[i], &oldEnd[i], nullptr);
    ::sigaction(SIGWINCH, &oldWinch, nullptr);
    ::sigaction(SIGCONT, &oldContinue, nullptr);
    if (stopHandled) ::sigaction(SIGTSTP, &oldStop, nullptr);
    for (const auto& [sig, old] : oldFatal) ::sigaction(sig, &old, nullptr);
    oldFatal.clear();
    handlersInstalled = false;
    stopHandled = false;
    g_wakeWrite = -1;
    if (wakeRead >= 0) ::close(wakeRead);
    if (wakeWrite >= 0) ::close(wakeWrite);
    wakeRead = wakeWrite = -1;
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
    g_restoreLength = 0;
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
    if (opts.ownsProcess) RemoveHandlers();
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
    const AttributeLook& look = looks[CellAttr(cell)];
    const std::uint8_t ch = look.blank ? ' ' : CellChar(cell);
    if (utf8) {
      const wchar_t text[2] = {glyphs[ch], L'\0'};
      cchar_t cc;
      ::setcchar(&cc, text, look.attrs, look.pair, nullptr);
      mvwadd_wch(pad, row, col, &cc);
    } else {
      mvwaddch(pad, row, col, narrowGlyphs[ch] | look.attrs | COLOR_PAIR(look.pair));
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
    if (g_continued) {
      g_continued = 0;
      Resume();
    }
    if (g_resized) {
      g_resized = 0;
      Resized();
    }
    if (g_endSignal != 0) self.RequestEnd(128 + g_endSignal);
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
    std::array<pollfd, 2> fds{{{inFd, POLLIN, 0}, {wakeRead, POLLIN, 0}}};
    const nfds_t count = wakeRead >= 0 ? 2 : 1;
    const int r = ::poll(fds.data(), count, timeoutMs);
    if (r == 0 && timerWake) lastTimerWake = timer;
    DrainWakePipe();
    // A terminal that hung up (its window closed) without a SIGHUP reaching the program, as when
    // the shell that started it dies without passing the signal on, would answer every later
    // poll at once: the program ends as a SIGHUP would end it, rather than spin for ever.
    if (r > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      self.RequestEnd(128 + SIGHUP);
    }
  }

  void DrainWakePipe() {
    if (wakeRead < 0) return;
    char buf[64];
    while (::read(wakeRead, buf, sizeof buf) > 0) {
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
      pollfd p{wakeRead, POLLIN, 0};
      ::poll(&p, wakeRead >= 0 ? 1 : 0, ms);
      DrainWakePipe();
      CheckSignals();
    }
  }

  ShellRun RunShell() {
    Leave();
    // What the program left on its screen (the line that says how to come back) stays in view
    // above the shell's prompt.
    const std::string text = PlainScreenText(self.Cells(), utf8, depth != ColorDepth::kMonochrome);
    WriteRaw(text.c_str());
    const char* shellEnv = std::getenv("SHELL");
    const std::string shell = shellEnv != nullptr && shellEnv[0] != '\0' ? shellEnv : "/bin/sh";
    // Like system(): the shell owns Ctrl+C and Ctrl+\ while it runs.
    struct sigaction ignore {
    }, oldInt{}, oldQuit{};
    sigemptyset(&ignore.sa_mask);
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGINT, &ignore, &oldInt);
    ::sigaction(SIGQUIT, &ignore, &oldQuit);
    // The child reports a failed exec through this pipe, which a successful one closes: a shell
    // that cannot run is told apart from one that ran and failed.
    int execFailed[2] = {-1, -1};
    const bool havePipe = ::pipe2(execFailed, O_CLOEXEC) == 0;
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGWINCH, SIGPIPE, SIGSEGV, SIGABRT, SIGBUS,
                      SIGFPE, SIGILL}) {
        ::signal(sig, SIG_DFL);
      }
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      ::execl(shell.c_str(), shell.c_str(), static_cast<char*>(nullptr));
      const int error = errno;
      if (havePipe) {
        [[maybe_unused]] const ssize_t n = ::write(execFailed[1], &error, sizeof error);
      }
      ::_exit(127);
    }
    bool started = pid > 0;
    if (havePipe) {
      ::close(execFailed[1]);
      if (pid > 0) {
        int error = 0;
        ssize_t n = 0;
        while ((n = ::read(execFailed[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        if (n > 0) started = false;
      }
      ::close(execFailed[0]);
    }
    if (pid > 0) {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
    Enter();
    return {started, shell};
  }
};

std::string PlainScreenText(const std::array<Cell, kScreenCells>& cells, bool utf8, bool color) {
  std::string out;
  for (int row = 0; row < kScreenRows; ++row) {
    const Cell* line = &cells[static_cast<std::size_t>(row * kScreenCols)];
    int end = kScreenCols;
    while (end > 0 && (CellChar(line[end - 1]) == ' ' || CellChar(line[end - 1]) == 0)) --end;
    if (end == 0) continue;
    if (color) {
      out += "\033[" + std::to_string(30 + BiosToAnsiColor(CellAttr(line[0]) & 0x07)) + "m";
    }
    for (int c = 0; c < end; ++c) {
      const std::uint8_t ch = CellChar(line[c]);
      if (utf8) {
        out += Cp437ToUtf8(ch);
      } else {
        out += Cp437ToAscii(ch);
      }
    }
    if (color) out += "\033[0m";
    out += "\r\n";
  }
  return out;
}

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
  return impl_->depth;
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
  return impl_->depth != ColorDepth::kMonochrome;
}
void TerminalConsole::SetAttributeRoles(const AttributeRoles& roles) {
  impl_->SetRoles(roles);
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
