// A program running in a real terminal for end-to-end tests: a private tmux server
// (`tmux -L <unique name>`) with one 80 x 25 pane, TERM=tmux-256color inside and a UTF-8 locale.
// The test types keys into it (tmux key names, literal text, raw bytes such as xterm mouse
// reports) and reads the screen back as text or as cells with their colours. The server is
// killed when the session object goes away.
//
//   GW_SKIP_WITHOUT_TMUX();
//   TmuxSession::Options o;
//   o.command = {GRIDWISE_BINARY_DIR "/gridwise"};
//   o.workingDirectory = dir.Path();
//   TmuxSession t(o);
//   ASSERT_TRUE(t.WaitForText("F10=Quit"));
//   t.SendKeys({"M-r", "Down", "Enter"});
//   EXPECT_EQ(t.Cell(1, 2).bg, 7);
//
// With `Options::stayAfterExit` the program runs under a small shell that, when the program
// ends, prints "[exited N]" (N the exit status, 128 + the signal for a killed program) and keeps
// the pane open, so a test can look at the terminal the program left behind; with
// `Options::terminalModes` that shell also keeps the terminal's modes (`stty -a`) from just before
// the program starts and just after it ends, to be compared.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gw::test {

#define GW_SKIP_WITHOUT_TMUX()                 \
  if (!::gw::test::TmuxSession::Available()) { \
    GTEST_SKIP() << "tmux is not installed";   \
  }

class TmuxSession {
 public:
  struct Options {
    std::vector<std::string> command;                              // the program and its arguments
    std::filesystem::path workingDirectory;                        // empty: the current directory
    std::vector<std::pair<std::string, std::string>> environment;  // added to the program's
    int columns = 80;
    int rows = 25;
    bool stayAfterExit = false;
    // With stayAfterExit: the file that receives `stty -a` before the program starts, and the one
    // that receives it after the program ends (both empty: not kept).
    std::filesystem::path terminalModesBefore;
    std::filesystem::path terminalModesAfter;
  };

  // One cell as the terminal shows it. Colours are terminal colour numbers (0-7 normal, 8-15
  // bright, up to 255), -1 for the terminal's default.
  struct CellLook {
    std::string text = " ";  // the character, UTF-8
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool underline = false;
    bool dim = false;
  };

  static bool Available();

  explicit TmuxSession(const Options& options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool Started() const { return started_; }
  const std::string& Error() const { return error_; }

  // --- input
  void SendKeys(const std::vector<std::string>& keyNames);  // "F1", "Up", "M-x", "Enter", "C-c"
  void SendText(const std::string& text);                   // typed literally
  void SendBytes(std::string_view bytes);                   // exactly these bytes
  // An xterm (SGR) mouse report: press or release of a button (0 left, 1 middle, 2 right as
  // xterm numbers them) at a cell counted from 1.
  void SendMouse(int row, int col, bool press, int xtermButton = 0);
  void Click(int row, int col, int xtermButton = 0);

  // --- output
  std::vector<std::string> Lines();            // the rows of the pane, trailing blanks removed
  std::string Screen();                        // Lines() joined with newlines
  std::string Row(int row);                    // from 1; "" past the end
  std::vector<std::vector<CellLook>> Cells();  // rows of cells with their colours, full width
  CellLook Cell(int row, int col);             // from 1

  // Polls the screen until the text appears (or the predicate holds); false on time-out.
  bool WaitForText(const std::string& text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5));
  bool WaitForRowPrefix(int row, const std::string& prefix,
                        std::chrono::milliseconds timeout = std::chrono::seconds(5));
  bool WaitUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5));

  // --- the terminal and the process
  void Resize(int columns, int rows);
  // A tmux format evaluated for the pane, e.g. "#{alternate_on}" or "#{mouse_sgr_flag}".
  std::string Format(const std::string& format);
  int PanePid();
  // The program's process id (under the wrapper shell with stayAfterExit); -1 when it is gone.
  int ProgramPid();
  bool PaneDead();
  // Any tmux command on this server; answers its standard output.
  std::string Tmux(std::vector<std::string> args, int* status = nullptr);

 private:
  std::string socket_;
  std::string target_ = "main";
  bool started_ = false;
  bool wrapped_ = false;
  std::string error_;
};

// Parses tmux's colour capture (text with SGR escapes) into rows of cells.
std::vector<std::vector<TmuxSession::CellLook>> ParseColourCapture(const std::string& capture);

}  // namespace gw::test
