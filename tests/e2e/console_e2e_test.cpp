// The terminal console in a real terminal: the demo program in tmux at 80 x 25.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <fstream>
#include <sstream>
#include <thread>

#include "test_support.h"
#include "tmux_session.h"

namespace gw::test {
namespace {

const std::string kDemo = std::string(GRIDWISE_BINARY_DIR) + "/console_demo";

class ConsoleE2eTest : public ::testing::Test {
 protected:
  void SetUp() override { GW_SKIP_WITHOUT_TMUX(); }

  std::unique_ptr<TmuxSession> Start(TmuxSession::Options o = {}) {
    if (o.command.empty()) o.command = {kDemo};
    if (o.workingDirectory.empty()) o.workingDirectory = dir.Path();
    auto t = std::make_unique<TmuxSession>(o);
    EXPECT_TRUE(t->Started()) << t->Error();
    EXPECT_TRUE(t->WaitForText("Gridwise console")) << t->Screen();
    return t;
  }

  TempDir dir;
};

TEST_F(ConsoleE2eTest, DrawsCodePage437AndColours) {
  auto t = Start();
  EXPECT_EQ(t->Row(2), "  ╔════════════════════════════════════════╗");
  EXPECT_EQ(t->Row(3).rfind("  ║ ♦ Gridwise console", 0), 0u) << t->Row(3);
  EXPECT_EQ(t->Row(6).rfind("  ║ ░▒▓ ► ◄ ↑ ↓ √", 0), 0u) << t->Row(6);

  struct Expected {
    int row, col;
    const char* text;
    int fg, bg;
  };
  // Attributes 1F (white on blue), 1E (yellow on blue), 4F (white on red), 2A (light green on
  // green), 07 (light grey on black) in the terminal's colour numbers.
  const Expected cases[] = {
      {2, 3, "╔", 15, 4},  {3, 5, "♦", 11, 4}, {5, 6, "R", 15, 1},
      {5, 13, "G", 10, 2}, {10, 1, "K", 7, 0},
  };
  for (const auto& c : cases) {
    const auto cell = t->Cell(c.row, c.col);
    EXPECT_EQ(cell.text, c.text) << c.row << "," << c.col;
    EXPECT_EQ(cell.fg, c.fg) << c.row << "," << c.col;
    EXPECT_EQ(cell.bg, c.bg) << c.row << "," << c.col;
  }
}

TEST_F(ConsoleE2eTest, NoColorShowsTheMonochromeAttributes) {
  TmuxSession::Options o;
  o.environment = {{"NO_COLOR", "1"}};
  auto t = Start(o);
  const auto box = t->Cell(2, 3);  // 1F: bright text on a darker background
  EXPECT_EQ(box.text, "╔");
  EXPECT_EQ(box.fg, -1);
  EXPECT_EQ(box.bg, -1);
  EXPECT_TRUE(box.bold);
  EXPECT_FALSE(box.reverse);
  EXPECT_FALSE(t->Cell(25, 80).reverse);  // the pointer sits there: the terminal shows its own
  EXPECT_FALSE(t->Cell(10, 1).bold);
}

TEST_F(ConsoleE2eTest, KeysArriveAsTheirKeyTexts) {
  auto t = Start();
  struct Case {
    std::vector<std::string> send;  // tmux key names
    const char* shown;
  };
  const Case cases[] = {
      {{"F1"}, "KEY 00 3B"},       {{"F10"}, "KEY 00 44"},  {{"Up"}, "KEY 00 48"},
      {{"Left"}, "KEY 00 4B"},     {{"Home"}, "KEY 00 47"}, {{"End"}, "KEY 00 4F"},
      {{"PageDown"}, "KEY 00 51"}, {{"DC"}, "KEY 00 53"},   {{"Enter"}, "KEY 0D"},
      {{"BSpace"}, "KEY 08"},      {{"Escape"}, "KEY 1B"},  {{"M-x"}, "KEY 00 2D ALT"},
      {{"M-R"}, "KEY 00 13 ALT"},  {{"M-1"}, "KEY 00 3B"},  {{"M-0"}, "KEY 00 44"},
      {{"M-5"}, "KEY 00 7C ALT"},  {{"a"}, "KEY 61"},
  };
  int count = 0;
  for (const auto& c : cases) {
    t->SendKeys(c.send);
    const std::string keys = "KEYS " + std::to_string(++count);
    ASSERT_TRUE(t->WaitUntil([&] { return t->Row(11) == keys; })) << c.send[0] << "\n"
                                                                  << t->Screen();
    EXPECT_EQ(t->Row(10), c.shown) << c.send[0];
  }
  // A character of code page 437 typed as UTF-8 arrives as its code.
  t->SendText("é");
  const std::string keys = "KEYS " + std::to_string(++count);
  ASSERT_TRUE(t->WaitUntil([&] { return t->Row(11) == keys; }));
  EXPECT_EQ(t->Row(10), "KEY 82");
}

TEST_F(ConsoleE2eTest, MouseReportsArriveAsPressesAtTheirCell) {
  auto t = Start();
  // The pane asked for button reports in SGR form, so tmux passes clicks on in that form.
  EXPECT_EQ(t->Format("#{mouse_button_flag}#{mouse_sgr_flag}"), "11");
  struct Case {
    int row, col, xtermButton;
    const char* shown;
  };
  const Case cases[] = {
      {5, 10, 0, "PRESS L ROW 5 COL 10"},
      {25, 80, 2, "PRESS R ROW 25 COL 80"},
      {1, 1, 1, "PRESS M ROW 1 COL 1"},
  };
  for (const auto& c : cases) {
    t->Click(c.row, c.col, c.xtermButton);
    EXPECT_TRUE(t->WaitForRowPrefix(12, c.shown)) << c.shown << "\n" << t->Screen();
  }
  // The terminal shows its own pointer: no cell is drawn for it where the clicks were.
  for (const auto& [row, col, fg, bg] : {std::array{1, 1, 7, 0}, std::array{5, 10, 15, 4}}) {
    const auto cell = t->Cell(row, col);
    EXPECT_EQ(cell.fg, fg) << row << "," << col;
    EXPECT_EQ(cell.bg, bg) << row << "," << col;
  }
  // The wheel turns as the Up and Down keys.
  t->SendBytes("\x1b[<64;20;8M");
  EXPECT_TRUE(t->WaitForRowPrefix(10, "KEY 00 48")) << t->Screen();
  t->SendBytes("\x1b[<65;20;8M");
  EXPECT_TRUE(t->WaitForRowPrefix(10, "KEY 00 50")) << t->Screen();
}

TEST_F(ConsoleE2eTest, TooSmallTerminalShowsTheNoticeUntilItIsLargeEnough) {
  auto t = Start();
  t->SendKeys({"F1"});
  ASSERT_TRUE(t->WaitForRowPrefix(10, "KEY 00 3B"));
  t->Resize(60, 20);
  ASSERT_TRUE(t->WaitForRowPrefix(1, "Gridwise needs a terminal of at least 80 x 25"))
      << t->Screen();
  EXPECT_EQ(t->Screen().find("Gridwise console"), std::string::npos);
  t->Resize(100, 30);
  ASSERT_TRUE(t->WaitForText("Gridwise console")) << t->Screen();
  EXPECT_EQ(t->Row(2), "  ╔════════════════════════════════════════╗");
  EXPECT_EQ(t->Row(10), "KEY 00 3B");  // nothing was lost
  EXPECT_EQ(t->Cell(3, 90).bg, -1);    // blank around the screen
}

TEST_F(ConsoleE2eTest, EveryWayOutRestoresTheTerminal) {
  struct Case {
    const char* name;
    const char* key;  // a key to press, or none
    int signal;       // a signal to send, or 0
    int status;
  };
  const Case cases[] = {
      {"quit", "q", 0, 0},
      {"SIGTERM", nullptr, SIGTERM, 128 + SIGTERM},
      {"SIGHUP", nullptr, SIGHUP, 128 + SIGHUP},
      {"SIGINT", nullptr, SIGINT, 128 + SIGINT},
      {"crash", "k", 0, 128 + SIGSEGV},
      {"SIGABRT", nullptr, SIGABRT, 128 + SIGABRT},
      {"SIGQUIT", nullptr, SIGQUIT, 128 + SIGQUIT},
      {"SIGUSR1", nullptr, SIGUSR1, 128 + SIGUSR1},
      {"SIGPIPE", nullptr, SIGPIPE, 128 + SIGPIPE},
      {"SIGALRM", nullptr, SIGALRM, 128 + SIGALRM},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession::Options o;
    o.stayAfterExit = true;
    auto t = Start(o);
    ASSERT_EQ(t->Format("#{alternate_on}"), "1");
    if (c.key != nullptr) t->SendKeys({c.key});
    if (c.signal != 0) {
      ASSERT_EQ(::kill(t->ProgramPid(), c.signal), 0);
    }
    ASSERT_TRUE(t->WaitForText("[exited " + std::to_string(c.status) + "]")) << t->Screen();
    EXPECT_EQ(t->Format("#{alternate_on}#{cursor_flag}#{keypad_cursor_flag}"), "010");
    EXPECT_EQ(t->Format("#{mouse_standard_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "000");
  }
}

TEST_F(ConsoleE2eTest, ShellGivesTheTerminalBackAndReturns) {
  TmuxSession::Options o;
  o.environment = {{"SHELL", "/bin/sh"}, {"PS1", "shell$ "}};
  auto t = Start(o);
  t->SendKeys({"s"});
  ASSERT_TRUE(t->WaitForText("shell$")) << t->Screen();
  EXPECT_EQ(t->Format("#{alternate_on}#{mouse_sgr_flag}"), "00");
  t->SendText("exit");
  t->SendKeys({"Enter"});
  ASSERT_TRUE(t->WaitForText("BACK FROM SHELL")) << t->Screen();
  EXPECT_EQ(t->Row(2), "  ╔════════════════════════════════════════╗");
  EXPECT_EQ(t->Format("#{alternate_on}#{mouse_sgr_flag}"), "11");
  t->SendKeys({"F10"});
  EXPECT_TRUE(t->WaitForRowPrefix(10, "KEY 00 44"));
}

TEST_F(ConsoleE2eTest, PrinterAppendsToPrinterTxtInTheCurrentDirectory) {
  auto t = Start();
  t->SendKeys({"p"});
  ASSERT_TRUE(t->WaitForRowPrefix(13, "PRINTED")) << t->Screen();
  t->SendKeys({"p"});
  ASSERT_TRUE(t->WaitForText("KEYS 2"));
  std::ifstream in(dir.Path() / "PRINTER.TXT", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "Gridwise printer line\r\n\fGridwise printer line\r\n\f");
}

// Voluntary context switches of a process: how often it went to sleep and was woken.
long Wakeups(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
  }
  return -1;
}

TEST_F(ConsoleE2eTest, AnIdleConsoleSleepsAndTheClockWakesItOnceASecond) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    long fewest, most;  // wake-ups over the idle time
  };
  constexpr int kIdleSeconds = 3;
  const Case cases[] = {
      {"idle", {}, 0, 0},
      {"clock", {"--clock"}, kIdleSeconds - 1, kIdleSeconds + 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession::Options o;
    o.command = {kDemo};
    o.command.insert(o.command.end(), c.args.begin(), c.args.end());
    auto t = Start(o);
    const int pid = t->ProgramPid();
    if (Wakeups(pid) < 0) {
      GTEST_SKIP() << "no /proc status to read";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let the start settle
    const long before = Wakeups(pid);
    std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
    const long wakeups = Wakeups(pid) - before;
    RecordProperty(std::string(c.name) + "_wakeups", static_cast<int>(wakeups));
    EXPECT_GE(wakeups, c.fewest);
    EXPECT_LE(wakeups, c.most);
  }
}

}  // namespace
}  // namespace gw::test
