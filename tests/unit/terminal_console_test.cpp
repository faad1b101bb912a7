#include "platform/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <thread>

#include "platform/cp437.h"
#include "platform/terminal_shell.h"
#include "pseudo_terminal.h"
#include "test_support.h"
#include "tui/colors.h"
#include "tui/menu_bar.h"
#include "tui/screen.h"

namespace gw {
namespace {

using test::PseudoTerminal;
using test::ScopedEnv;

TEST(TerminalStyleTest, BiosColoursMapToTerminalColours) {
  // black, blue, green, cyan, red, magenta, brown, light grey, and their bright forms
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int bios = 0; bios < 16; ++bios) EXPECT_EQ(BiosToAnsiColor(bios), ansi[bios]) << bios;
}

TEST(PlainScreenTextTest, KeepsTheNonBlankRowsForTheShellScreen) {
  std::array<Cell, kScreenCells> cells;
  cells.fill(MakeCell(' ', 0x07));
  const std::string line = "Type EXIT to return";
  for (std::size_t i = 0; i < line.size(); ++i) {
    cells[24 * kScreenCols + i] = MakeCell(static_cast<std::uint8_t>(line[i]), 0x02);
  }
  cells[3 * kScreenCols] = MakeCell(4, 0x07);
  EXPECT_EQ(PlainScreenText(cells, true, false), "\u2666\r\nType EXIT to return\r\n");
  EXPECT_EQ(PlainScreenText(cells, false, true),
            "\033[37m*\033[0m\r\n\033[32mType EXIT to return\033[0m\r\n");
}

TEST(TerminalStyleTest, AttributesBecomeColoursAndVideoAttributes) {
  struct Case {
    std::uint8_t attr;
    ColorDepth depth;
    TerminalStyle expected;  // fg, bg, bold, blink, reverse, underline
  };
  using D = ColorDepth;
  const Case cases[] = {
      {0x07, D::kSixteen, {7, 0, false, false, false, false}},
      {0x1F, D::kSixteen, {15, 4, false, false, false, false}},  // white on blue
      {0x4E, D::kSixteen, {11, 1, false, false, false, false}},  // yellow on red
      {0x61, D::kSixteen, {4, 3, false, false, false, false}},   // blue on brown
      {0x08, D::kSixteen, {8, 0, false, false, false, false}},   // the shadow: dark grey
      {0xCF, D::kSixteen, {15, 1, false, true, false, false}},   // blinking white on red
      {0x1F, D::kEight, {7, 4, true, false, false, false}},      // bright is bold
      {0x4E, D::kEight, {3, 1, true, false, false, false}},
      {0x07, D::kMonochrome, {-1, -1, false, false, false, false}},
      {0x70, D::kMonochrome, {-1, -1, false, false, true, false}},  // reverse video
      {0x0F, D::kMonochrome, {-1, -1, true, false, false, false}},  // intense
      {0x01, D::kMonochrome, {-1, -1, false, false, false, true}},  // underline
      {0x09, D::kMonochrome, {-1, -1, true, false, false, true}},
      {0x87, D::kMonochrome, {-1, -1, false, true, false, false}},
      {0x1F, D::kMonochrome, {-1, -1, true, false, false, false}},  // lighter text on darker
      {0x30, D::kMonochrome, {-1, -1, false, false, true, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StyleForAttribute(c.attr, c.depth), c.expected)
        << std::hex << static_cast<int>(c.attr) << " depth " << static_cast<int>(c.depth);
  }
}

// Looks that tell entries apart without colours.
std::string Video(const TerminalStyle& s) {
  std::string out = s.reverse ? "reverse" : "normal";
  if (s.bold) out += " bold";
  if (s.dim) out += " dim";
  if (s.underline) out += " underline";
  return out;
}

TEST(TerminalStyleTest, MonochromeMenusShowOneHighlightAndDimmedUnavailableEntries) {
  struct Case {
    const char* name;
    AttributeRoles roles;
    std::uint8_t attr;
    const char* expected;
  };
  // text, unavailable, highlight, bar, selected title
  const AttributeRoles navy{0x30, 0x37, 0x1F, 0x30, 0x0B},
      reverseMono{0x0F, 0x0F, 0x70, 0x0F, 0x08}, mono{0x70, 0x70, 0x0F, 0x70, 0x0F};
  const Case cases[] = {
      {"navy: text", navy, 0x30, "reverse"},
      // grey on cyan would be normal video: a second bar in a reverse menu
      {"navy: unavailable", navy, 0x37, "reverse dim"},
      {"navy: highlight", navy, 0x1F, "normal bold"},
      {"navy: selected title", navy, 0x0B, "normal bold"},
      {"navy: frame, no part of these", navy, 0x31, "reverse"},
      {"reverse mono: text", reverseMono, 0x0F, "normal bold"},
      // no dimmer than the bold entries beside them
      {"reverse mono: highlight", reverseMono, 0x70, "reverse bold"},
      {"reverse mono: selected title", reverseMono, 0x08, "reverse bold"},
      {"mono: text and unavailable alike", mono, 0x70, "reverse"},
      {"mono: highlight", mono, 0x0F, "normal bold"},
      {"no roles known", AttributeRoles{}, 0x37, "normal"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Video(StyleForAttribute(c.attr, ColorDepth::kMonochrome, c.roles)), c.expected)
        << c.name;
    // Colours are shown as they are.
    EXPECT_EQ(StyleForAttribute(c.attr, ColorDepth::kSixteen, c.roles),
              StyleForAttribute(c.attr, ColorDepth::kSixteen))
        << c.name;
  }
}

// Whatever scheme CONFIG.DAT names, a monochrome terminal shows the highlight unlike the text and
// the unavailable entries (the selected title unlike the bar), and the unavailable entries in the
// text's video, dimmed.
TEST(TerminalStyleTest, EverySchemeKeepsItsHighlightApartWithoutColours) {
  for (int scheme = 1; scheme <= kColorSchemes; ++scheme) {
    ScreenColors colors;
    ApplyColorScheme(colors, scheme);
    const AttributeRoles roles = MenuAttributeRoles(colors);
    const auto look = [&](int attr) {
      return StyleForAttribute(static_cast<std::uint8_t>(attr), ColorDepth::kMonochrome, roles);
    };
    const char* name = kColorSchemeTable[static_cast<std::size_t>(scheme)].listText;
    const TerminalStyle text = look(roles.text), disabled = look(roles.disabled),
                        highlight = look(roles.highlight), bar = look(roles.bar),
                        title = look(roles.selectedTitle);
    EXPECT_NE(highlight.reverse, text.reverse) << name;
    EXPECT_TRUE(highlight.bold) << name;
    EXPECT_NE(title.reverse, bar.reverse) << name;
    EXPECT_TRUE(title.bold) << name;
    EXPECT_EQ(disabled.reverse, text.reverse) << name;
    EXPECT_EQ(disabled.dim, roles.disabled != roles.text) << name;
  }
}

TEST(Cp437Test, BoxCharactersHaveTheArmsOfTheirShape) {
  struct Case {
    const char* name;
    std::uint8_t code;
    int arms;
  };
  const Case cases[] = {
      {"single vertical", 179, kArmUp | kArmDown},
      {"double horizontal", 205, kArmLeft | kArmRight},
      {"double top left", 201, kArmDown | kArmRight},
      {"single top right", 191, kArmDown | kArmLeft},
      {"double bottom right", 188, kArmUp | kArmLeft},
      {"mixed bottom left", 211, kArmUp | kArmRight},
      {"double tee down", 203, kArmDown | kArmLeft | kArmRight},
      {"mixed tee right", 199, kArmUp | kArmDown | kArmRight},
      {"mixed cross", 216, kArmUp | kArmDown | kArmLeft | kArmRight},
      {"last: single top left", 218, kArmDown | kArmRight},
      {"shade is no box", 178, 0},
      {"block is no box", 219, 0},
      {"letter", 'A', 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437BoxArms(c.code), c.arms) << c.name;
}

// Without UTF-8 every character the screens and the demo season draw has a look-alike, not a
// question mark.
TEST(Cp437Test, AsciiLookAlikes) {
  struct Case {
    const char* name;
    std::uint8_t code;
    char shown;
  };
  const Case cases[] = {
      {"letter", 'A', 'A'},
      {"diamond", 4, '*'},
      {"scroll bar's thumb", 8, '#'},
      {"down arrow", 25, 'v'},
      {"dark shade", 178, '#'},
      {"chart's lower half block", 220, '#'},
      {"chart's upper half block", 223, '#'},
      {"middle dot", 250, '.'},
      {"bullet operator", 249, '.'},
      {"check mark", 251, 'v'},
      {"double corner", 201, '+'},
      {"blank", 255, ' '},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToAscii(c.code), c.shown) << c.name;
}

TEST(TerminalUnusableTest, RefusesWhatIsNoFullScreenTerminal) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.Open());
  const int tty = pty.TerminalFd();
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  ASSERT_GE(null, 0);
  struct Case {
    const char* name;
    int in, out;
    const char* term;
    const char* expected;  // the start of the reason; "" when usable
  };
  const Case cases[] = {
      {"a terminal", tty, tty, "xterm-256color", ""},
      {"input from a file", null, tty, "xterm-256color", "standard input is not a terminal"},
      {"output to a file", tty, null, "xterm-256color", "standard output is not a terminal"},
      {"no TERM", tty, tty, "", "TERM is not set"},
      {"unknown TERM", tty, tty, "no-such-terminal", "unknown terminal type \"no-such-terminal\""},
      {"dumb", tty, tty, "dumb", "terminal type \"dumb\" cannot place the cursor"},
  };
  for (const Case& c : cases) {
    const std::string reason = TerminalUnusable(c.in, c.out, c.term);
    EXPECT_EQ(reason.substr(0, std::string(c.expected).size()), c.expected) << c.name;
    EXPECT_EQ(reason.empty(), std::string(c.expected).empty()) << c.name;
  }
  EXPECT_EQ(pty.Drain(), "");  // nothing written
  ::close(null);
}

// A console on a pseudo-terminal of the given size, with the program's screen bound to it.
class TerminalOnPty : public ::testing::Test {
 protected:
  void Open(int columns = 80, int rows = 25, const char* term = "xterm-256color") {
    pty = std::make_unique<PseudoTerminal>(columns, rows);
    ASSERT_TRUE(pty->Open());
    TerminalOptions o;
    o.inputFd = o.outputFd = pty->TerminalFd();
    o.term = term;
    o.ownsProcess = false;
    console = std::make_unique<TerminalConsole>(o);
    ASSERT_TRUE(console->Ready()) << console->Error();
    BindConsole(*console);
    startup = pty->Drain();
  }

  // A 20-column menu with one highlighted row.
  void DrawMenu(int highlighted) {
    for (int i = 0; i < 8; ++i) {
      PutTextAt(" Menu item number " + std::to_string(i) + " ", 6 + i, 30,
                i == highlighted ? 0x1F : 0x70);
    }
  }

  std::unique_ptr<PseudoTerminal> pty;
  std::unique_ptr<TerminalConsole> console;
  std::string startup;  // what the console wrote while opening
};

TEST_F(TerminalOnPty, PresentSendsOnlyTheCellsThatChanged) {
  Open();
  SetCursorVisible(false);
  DrawMenu(2);
  console->Present();
  const std::string first = pty->Drain();
  EXPECT_NE(first.find("Menu item number 7"), std::string::npos);

  console->Present();
  EXPECT_EQ(pty->Drain(), "");  // nothing changed, nothing sent

  DrawMenu(3);
  console->Present();
  const std::string move = pty->Drain();
  EXPECT_NE(move.find("Menu item number 2"), std::string::npos);
  EXPECT_NE(move.find("Menu item number 3"), std::string::npos);
  EXPECT_EQ(move.find("Menu item number 4"), std::string::npos);
  EXPECT_LE(move.size(), 100u) << "a highlight moving one row";

  // The whole screen again, on request.
  console->Redraw();
  console->Present();
  const std::string full = pty->Drain();
  EXPECT_NE(full.find("Menu item number 0"), std::string::npos);
  EXPECT_NE(full.find("Menu item number 7"), std::string::npos);
}

// Eight-colour terminals offer 64 colour pairs (pair 0 fixed): every background must still show.
TEST_F(TerminalOnPty, EveryBackgroundShowsOnAnEightColourTerminal) {
  for (const char* term : {"xterm", "screen", "linux"}) {
    Open(80, 25, term);
    ASSERT_EQ(console->Depth(), ColorDepth::kEight) << term;
    SetCursorVisible(false);
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 8; ++fg) {
        PutTextAt("x", 2 + bg, 2 + fg, bg << 4 | fg);
      }
    }
    console->Present();
    const std::string out = pty->Drain();
    for (int ansi = 0; ansi < 8; ++ansi) {
      EXPECT_NE(out.find("\033[3" + std::to_string(ansi) + "m"), std::string::npos)
          << term << " foreground " << ansi;
      EXPECT_NE(out.find("\033[4" + std::to_string(ansi) + "m"), std::string::npos)
          << term << " background " << ansi;
    }
    console.reset();
  }
}

// The roles of a menu's attributes count only where the colours are missing: there new roles
// show the whole screen again in their looks, while a colour terminal is sent nothing for them.
TEST_F(TerminalOnPty, NewMenuRolesRepaintOnlyATerminalWithoutColours) {
  struct Case {
    const char* what;
    const char* noColor;
    bool monochrome;
  } cases[] = {{"a colour terminal", "", false}, {"NO_COLOR set", "1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScopedEnv env("NO_COLOR", c.noColor);
    Open();
    EXPECT_EQ(console->Depth() == ColorDepth::kMonochrome, c.monochrome);
    SetCursorVisible(false);
    DrawMenu(2);
    console->Present();
    pty->Drain();
    console->SetAttributeRoles(AttributeRoles{0x70, 0x78, 0x1F, 0x70, 0x0F});
    console->Present();
    const std::string out = pty->Drain();
    EXPECT_EQ(out.find("Menu item number 0") != std::string::npos, c.monochrome) << out;
    console->SetAttributeRoles(AttributeRoles{0x70, 0x78, 0x1F, 0x70, 0x0F});  // the same again
    console->Present();
    EXPECT_EQ(pty->Drain(), "");
    console.reset();
  }
}

TEST_F(TerminalOnPty, CodePage437IsWrittenAsUtf8) {
  const ScopedEnv locale("LC_ALL", "C.UTF-8");
  Open();
  if (!console->Utf8()) GTEST_SKIP() << "no UTF-8 locale on this system";
  PutTextAt("\xC9\xCD\xBB\x04\x18\xFB", 3, 3, 0x07);
  console->Present();
  EXPECT_NE(pty->Drain().find("╔═╗♦↑√"), std::string::npos);
}

// Without a UTF-8 locale no byte of UTF-8 goes out: the boxes come from the terminal's
// line-drawing set, the rest as ASCII look-alikes.
TEST_F(TerminalOnPty, WithoutAUtf8LocaleBoxesUseTheLineDrawingSet) {
  const ScopedEnv locale("LC_ALL", "C");
  Open();
  EXPECT_FALSE(console->Utf8());
  SetCursorVisible(false);
  PutTextAt("\xC9\xCD\xBB\xB3\x04\xB0\x18", 3, 3, 0x07);
  console->Present();
  const std::string out = startup + pty->Drain();
  for (unsigned char c : out) ASSERT_LT(c, 0x80) << "a byte of UTF-8 in the output";
  // xterm's line-drawing set: l upper left, q horizontal, k upper right, x vertical, a shade.
  EXPECT_NE(out.find("\033(0"), std::string::npos);  // into the line-drawing set
  EXPECT_NE(out.find("lqkx"), std::string::npos) << ::testing::PrintToString(out);
  EXPECT_NE(out.find("*"), std::string::npos);  // the diamond's look-alike
  EXPECT_NE(out.find("^"), std::string::npos);  // the up arrow's
}

TEST_F(TerminalOnPty, CtrlLPaintsTheWholeScreenAgain) {
  Open();
  SetCursorVisible(false);
  DrawMenu(2);
  EXPECT_EQ(console->PollKey(), "");
  EXPECT_NE(pty->Drain().find("Menu item number 7"), std::string::npos);
  pty->Type("\x0ck");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(console->PollKey(), "k");  // Ctrl+L is no key for the screens
  EXPECT_EQ(console->PollKey(), "");
  const std::string again = pty->Drain();
  EXPECT_NE(again.find("\033[H\033[2J"), std::string::npos);  // cleared, then all of it
  EXPECT_NE(again.find("Menu item number 0"), std::string::npos);
  EXPECT_NE(again.find("Menu item number 7"), std::string::npos);
}

TEST_F(TerminalOnPty, AltIsDownForTheLookThatDeliversAnAltCombination) {
  Open();
  pty->Type(
      "\x1bx"
      "a");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(console->AltDown());  // the next key is an Alt combination
  EXPECT_EQ(console->PollKey(), std::string("\0\x2d", 2));
  EXPECT_TRUE(console->AltDown());
  EXPECT_EQ(console->PollKey(), "a");
  EXPECT_FALSE(console->AltDown());
  EXPECT_EQ(console->PollKey(), "");
}

TEST_F(TerminalOnPty, MouseReportsFeedTheDriverOneEventALook) {
  Open();
  MouseDriver& m = console->Mouse();
  ASSERT_TRUE(m.Available());
  ASSERT_TRUE(m.Reset());
  pty->Type("\x1b[<0;10;5M\x1b[<0;10;5m");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(console->PollKey(), "");
  EXPECT_EQ(m.Buttons(), 1);  // held for one look
  EXPECT_EQ(m.X(), 9 * 8);
  EXPECT_EQ(m.Y(), 4 * 8);
  EXPECT_EQ(console->PollKey(), "");
  EXPECT_EQ(m.Buttons(), 0);
  const auto presses = m.ReadPresses(MouseButton::kLeft);
  EXPECT_EQ(presses.count, 1);
  EXPECT_EQ(presses.x, 9 * 8);
}

// A button let go while the terminal is too small to show the screen is still let go: the
// driver must not keep it held (nor the console wake every tick for it).
TEST_F(TerminalOnPty, AButtonReleasedWhileTheTerminalIsTooSmallIsReleased) {
  Open();
  MouseDriver& m = console->Mouse();
  ASSERT_TRUE(m.Reset());
  pty->Type("\x1b[<0;10;5M");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(console->PollKey(), "");
  ASSERT_EQ(m.Buttons(), 1);
  pty->Resize(60, 20);
  ::raise(SIGWINCH);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(console->PollKey(), "");
  ASSERT_NE(pty->Drain().find(kTerminalTooSmallNotice), std::string::npos);
  pty->Type("\x1b[<0;10;5m");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(console->AltDown());  // a look at the input that does not wait for more
  EXPECT_EQ(m.Buttons(), 0);
}

TEST_F(TerminalOnPty, IdleLooksSleepUntilInputOrTheTimer) {
  Open();
  using Clock = std::chrono::steady_clock;
  EXPECT_EQ(console->PollKey(), "");  // the first empty look answers at once

  // A later empty look sleeps until a key arrives.
  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    pty->Type("k");
  });
  auto start = Clock::now();
  std::string key;
  while (key.empty() && Clock::now() - start < std::chrono::seconds(3)) key = console->PollKey();
  typist.join();
  EXPECT_EQ(key, "k");
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(100));

  // ... or until the tick the program asked for.
  EXPECT_EQ(console->PollKey(), "");
  const std::uint32_t due = console->TickCount() + 3;
  console->SetNextTimerTick(due);
  start = Clock::now();
  EXPECT_EQ(console->PollKey(), "");
  EXPECT_GE(console->TickCount(), due);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
}

// The window closed, and no SIGHUP reached the program (the shell that started it died without
// passing it on): the looks must not spin on the hung-up terminal, but end the program as SIGHUP.
TEST_F(TerminalOnPty, AHungUpTerminalEndsTheProgramAsSighupWould) {
  Open();
  EXPECT_EQ(console->PollKey(), "");
  pty->Hangup();
  int looks = 0;
  while (!console->EndRequested() && looks < 1000) {
    console->PollKey();
    ++looks;
  }
  EXPECT_TRUE(console->EndRequested()) << "still looking after " << looks << " looks";
  EXPECT_EQ(console->RequestedEndStatus(), 128 + SIGHUP);
}

TEST_F(TerminalOnPty, TicksCountFromMidnightAndWaitTicksWaits) {
  Open();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const double expected =
      (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * kTicksPerSecond;
  EXPECT_NEAR(static_cast<double>(console->TickCount()), expected, 2 * kTicksPerSecond);
  const TimeOfDay t = console->Now();
  EXPECT_EQ(t.hours, local.tm_hour);
  EXPECT_EQ(console->Today().year, local.tm_year + 1900);

  const std::uint32_t before = console->TickCount();
  console->WaitTicks(3);
  EXPECT_GE(console->TickCount(), before + 3);
}

// Keys typed at the notice would act blind on a screen the user cannot see (an F10, Y typed
// there would quit the moment the window grows): they are dropped, and Ctrl+C asks for the end.
TEST_F(TerminalOnPty, SmallTerminalDropsKeysAndTakesCtrlCAsTheWayOut) {
  Open(60, 20);
  EXPECT_NE(startup.find(kTerminalTooSmallNotice), std::string::npos);
  pty->Type("z\x1b[21~y");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(console->PollKey(), "");  // not delivered while nothing can be seen
  pty->Resize(80, 25);
  ::raise(SIGWINCH);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(console->AltDown());  // a look at the input (the resize) that does not wait
  pty->Type("k");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(console->PollKey(), "k");  // the first key typed once the screen shows
  pty->Type("\x03");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(console->PollKey(), "\x03");  // an ordinary key while the screen shows
  EXPECT_FALSE(console->EndRequested());

  pty->Resize(60, 20);
  ::raise(SIGWINCH);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(console->AltDown());
  pty->Type("\x03");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(console->PollKey(), "");
  EXPECT_TRUE(console->EndRequested());
}

}  // namespace
}  // namespace gw
