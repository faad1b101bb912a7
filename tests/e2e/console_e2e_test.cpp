// The terminal console in a real terminal: the demo program in tmux at 80 x 25.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <filesystem>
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

// The first child process of a process, or -1.
int ChildOf(int pid) {
  std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                         "/children");
  int child = -1;
  return children >> child ? child : -1;
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Ctrl+\ and kill -QUIT: the terminal's modes are exactly those it had before the program.
TEST_F(ConsoleE2eTest, SigquitLeavesTheTerminalModesAsTheyWere) {
  TmuxSession::Options o;
  o.command = {"sh", "-c",
               "stty -a > before.txt; \"$0\"; s=$?; stty -a > after.txt; echo \"[exited $s]\"; "
               "exec sleep 3600",
               kDemo};
  auto t = Start(o);
  const int program = ChildOf(t->PanePid());
  ASSERT_GT(program, 0);
  ASSERT_EQ(::kill(program, SIGQUIT), 0);
  ASSERT_TRUE(t->WaitForText("[exited " + std::to_string(128 + SIGQUIT) + "]")) << t->Screen();
  const std::string before = FileText(dir.Path() / "before.txt");
  EXPECT_NE(before.find("echo"), std::string::npos) << before;
  EXPECT_EQ(FileText(dir.Path() / "after.txt"), before);
  EXPECT_EQ(t->Format("#{alternate_on}#{mouse_any_flag}"), "00");
}

// Ctrl+Z at a shell with job control: while stopped the shell has the terminal as it was (no
// mouse reporting, no alternate screen, cursor shown); fg gives the program all of it back.
TEST_F(ConsoleE2eTest, CtrlZGivesTheTerminalBackAndFgTakesItAgain) {
  TmuxSession::Options o;
  o.command = {"sh", "-i"};
  o.workingDirectory = dir.Path();
  TmuxSession t(o);
  ASSERT_TRUE(t.Started()) << t.Error();
  t.SendText(kDemo);
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitForText("Gridwise console")) << t.Screen();
  const std::string modes =
      "#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}#{alternate_on}#{keypad_cursor_flag}";
  ASSERT_EQ(t.Format(modes), "11111");

  t.SendKeys({"C-z"});
  ASSERT_TRUE(t.WaitForText("Stopped")) << t.Screen();
  EXPECT_EQ(t.Format(modes), "00000");
  EXPECT_EQ(t.Format("#{cursor_flag}"), "1");

  t.SendText("fg");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitUntil([&] { return t.Format("#{alternate_on}") == "1"; })) << t.Screen();
  ASSERT_TRUE(t.WaitUntil([&] {
    return t.Row(2) == "  ╔════════════════════════════════════════╗";
  })) << t.Screen();  // painted anew
  EXPECT_EQ(t.Format(modes), "11111");
  t.SendKeys({"F1"});  // keys are read one by one again, not a line at a time
  EXPECT_TRUE(t.WaitForRowPrefix(10, "KEY 00 3B")) << t.Screen();
}

TEST_F(ConsoleE2eTest, CtrlLPaintsOverTextWrittenByOthers) {
  auto t = Start();
  {
    std::ofstream tty(t->Format("#{pane_tty}"));
    tty << "\033[20;5HA MESSAGE FROM SOMEONE ELSE" << std::flush;
  }
  ASSERT_TRUE(t->WaitForText("A MESSAGE FROM SOMEONE ELSE")) << t->Screen();
  t->SendKeys({"C-l"});
  EXPECT_TRUE(t->WaitUntil([&] {
    return t->Screen().find("A MESSAGE FROM SOMEONE ELSE") == std::string::npos;
  })) << t->Screen();
  EXPECT_EQ(t->Row(2), "  ╔════════════════════════════════════════╗");
  EXPECT_EQ(t->Row(11), "");  // Ctrl+L is no key for the program
}

// LANG=C: not one byte of UTF-8 goes to the terminal; boxes come from its line-drawing set.
TEST_F(ConsoleE2eTest, WithoutAUtf8LocaleOnlyAsciiGoesOut) {
  TmuxSession::Options o;
  o.environment = {{"LANG", "C"}, {"LC_ALL", "C"}};
  auto t = Start(o);
  const auto sent = dir.Path() / "sent.bin";
  t->Tmux({"pipe-pane", "-o", "cat > '" + sent.string() + "'"});
  t->SendKeys({"C-l"});  // everything once more, into the pipe
  ASSERT_TRUE(
      t->WaitUntil([&] { return FileText(sent).find("Gridwise console") != std::string::npos; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::string bytes = FileText(sent);
  const auto utf8 = std::find_if(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  EXPECT_EQ(utf8, bytes.end()) << "a byte of UTF-8 at " << (utf8 - bytes.begin());
  // tmux's capture gives cells of the line-drawing set by their letters (l corner, q line, x
  // side); the diamond is a look-alike.
  EXPECT_EQ(t->Row(2), "  l" + std::string(40, 'q') + "k");
  EXPECT_EQ(t->Row(3).rfind("  x * Gridwise console", 0), 0u) << t->Row(3);
}

// A terminal without an alternate screen: the program's last screen does not stay behind.
TEST_F(ConsoleE2eTest, WithoutAnAlternateScreenTheEndClearsTheScreen) {
  TmuxSession::Options o;
  o.environment = {{"TERM", "vt100"}};
  o.stayAfterExit = true;
  auto t = Start(o);
  EXPECT_EQ(t->Format("#{alternate_on}"), "0");
  t->SendKeys({"q"});
  ASSERT_TRUE(t->WaitForText("[exited 0]")) << t->Screen();
  std::string rest;
  for (const auto& line : t->Lines()) rest += line;
  EXPECT_EQ(rest, "[exited 0]") << t->Screen();  // on an empty screen, at the top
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
