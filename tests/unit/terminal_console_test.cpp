#include "platform/terminal_console.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <thread>

#include "pseudo_terminal.h"
#include "tui/screen.h"

namespace gw {
namespace {

using test::PseudoTerminal;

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

TEST_F(TerminalOnPty, CodePage437IsWrittenAsUtf8) {
  Open();
  if (!console->Utf8()) GTEST_SKIP() << "no UTF-8 locale on this system";
  PutTextAt("\xC9\xCD\xBB\x04\x18\xFB", 3, 3, 0x07);
  console->Present();
  EXPECT_NE(pty->Drain().find("╔═╗♦↑√"), std::string::npos);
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

TEST_F(TerminalOnPty, SmallTerminalShowsTheNoticeAndKeepsKeysForLater) {
  Open(60, 20);
  EXPECT_NE(startup.find(kTerminalTooSmallNotice), std::string::npos);
  pty->Type("z");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(console->PollKey(), "");  // not delivered while nothing can be seen
}

}  // namespace
}  // namespace gw
