// The program's start and end in a real terminal: tmux at 80 x 25 on a small fixture season.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "demo_session.h"
#include "season_builder.h"
#include "test_support.h"
#include "tmux_session.h"

namespace gw::test {
namespace {

const std::string kProgram = std::string(GRIDWISE_BINARY_DIR) + "/gridwise";

class StartupE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GW_SKIP_WITHOUT_TMUX();
    SeasonBuilder().WriteAll();  // into the temporary current directory
  }

  std::unique_ptr<TmuxSession> Start(bool stayAfterExit = false) {
    TmuxSession::Options o;
    o.command = {kProgram};
    o.workingDirectory = dir.Path();
    o.stayAfterExit = stayAfterExit;
    auto t = std::make_unique<TmuxSession>(o);
    EXPECT_TRUE(t->Started()) << t->Error();
    return t;
  }

  // The characters of `count` cells from (row, col), as the terminal shows them.
  static std::string Text(TmuxSession& t, int row, int col, int count) {
    const auto cells = t.Cells();
    std::string text;
    if (row < 1 || row > static_cast<int>(cells.size())) return text;
    const auto& line = cells[static_cast<std::size_t>(row - 1)];
    for (int c = col; c < col + count && c <= static_cast<int>(line.size()); ++c) {
      text += line[static_cast<std::size_t>(c - 1)].text;
    }
    return text;
  }

  TempDir dir;
};

TEST_F(StartupE2eTest, OpeningScreenWelcomeAndExitWithY) {
  auto t = Start(true);
  ASSERT_TRUE(t->WaitForText("Press Any Key To Continue")) << t->Screen();
  EXPECT_EQ(Text(*t, 3, 30, 20), " Gridwise (tm) 1994 ") << t->Screen();
  EXPECT_EQ(Text(*t, 2, 29, 1), "╔");
  EXPECT_EQ(Text(*t, 13, 16, 33), "We Hope You Enjoy Using Gridwise!");
  EXPECT_EQ(Text(*t, 14, 25, 31), "♦  Press Any Key To Continue  ♦");
  EXPECT_EQ(Text(*t, 21, 29, 23), "GRIDWISE OPENING SCREEN");  // the opening image under it
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "LIKE-WOW.MAN"));

  t->SendText("x");
  ASSERT_TRUE(t->WaitUntil([&] { return t->Screen().find("We Hope You") == std::string::npos; }))
      << t->Screen();
  // The terminal shows its own mouse pointer: the top-left cell is the menu bar's, in the
  // colours of its selected title (light cyan on black) like its neighbour, and the bar goes on
  // black on cyan.
  ASSERT_TRUE(t->WaitForRowPrefix(1, " F1=Help")) << t->Screen();
  for (const auto& [col, fg, bg] :
       {std::array{1, 14, 0}, std::array{2, 14, 0}, std::array{11, 0, 6}}) {
    const auto cell = t->Cell(1, col);
    EXPECT_EQ(cell.fg, fg) << col;
    EXPECT_EQ(cell.bg, bg) << col;
  }

  t->SendKeys({"F10"});
  ASSERT_TRUE(t->WaitUntil([&] { return Text(*t, 16, 31, 19) == "Exit Program? (Y/N)"; }))
      << t->Screen();
  t->SendText("Y");
  ASSERT_TRUE(t->WaitForText("[exited 0]")) << t->Screen();
  EXPECT_EQ(t->Format("#{alternate_on}#{mouse_standard_flag}#{mouse_sgr_flag}"), "000");
  EXPECT_EQ(ReadBytesOf(dir.Path() / "CONFIG.DAT"),
            (std::vector<std::uint8_t>{3, 0, 100, 0, 0, 0, 11, 0, 0, 0}));
}

// What is no full-screen terminal is refused at once: one line on standard error, status 1,
// nothing drawn and no file touched.
TEST_F(StartupE2eTest, RefusesWhatIsNoTerminal) {
  struct Case {
    const char* name;
    std::vector<std::string> command;
    std::vector<std::pair<std::string, std::string>> environment;
    const char* line;
  };
  const Case cases[] = {
      {"piped input",
       {"sh", "-c", "echo hello | \"$0\"", kProgram},
       {},
       "gridwise: standard input is not a terminal"},
      {"output to a file",
       {"sh", "-c", "\"$0\" > out.txt", kProgram},
       {},
       "gridwise: standard output is not a terminal"},
      {"TERM=dumb",
       {kProgram},
       {{"TERM", "dumb"}},
       "gridwise: terminal type \"dumb\" cannot place the cursor"},
      // Echoed as it came, the name would retitle the terminal; escaped, it can be read.
      {"TERM holding control characters",
       {kProgram},
       {{"TERM", "\x1b]0;owned\x07"}},
       "gridwise: unknown terminal type \"\\x1b]0;owned\\x07\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession::Options o;
    o.command = c.command;
    o.environment = c.environment;
    o.workingDirectory = dir.Path();
    o.stayAfterExit = true;
    TmuxSession t(o);
    ASSERT_TRUE(t.Started()) << t.Error();
    ASSERT_TRUE(t.WaitForText("[exited 1]", std::chrono::seconds(2))) << t.Screen();
    std::vector<std::string> lines;
    for (const auto& line : t.Lines()) {
      if (!line.empty()) lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{c.line, "[exited 1]"})) << t.Screen();
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "CONFIG.DAT"));
    if (std::filesystem::exists(dir.Path() / "out.txt")) {
      EXPECT_EQ(std::filesystem::file_size(dir.Path() / "out.txt"), 0u);
    }
  }
}

// At 80 x 24 the notice says how to go on; keys typed there are dropped (an F10, Y would quit
// the moment the window grows), and Ctrl+C ends the program as F10, Y does.
TEST_F(StartupE2eTest, TooSmallTerminalDropsKeysAndCtrlCQuitsAsExitDoes) {
  auto t = Start(true);
  ASSERT_TRUE(t->WaitForText("Press Any Key To Continue")) << t->Screen();
  t->SendText("x");
  ASSERT_TRUE(t->WaitForRowPrefix(1, " F1=Help")) << t->Screen();
  const auto notice = [&] {
    std::string text;
    for (const auto& line : t->Lines()) text += line.empty() ? "" : line + " ";
    return text;
  };
  const std::string expected =
      "Gridwise needs a terminal of at least 80 x 25: enlarge the window to 80 x 25, or press "
      "Ctrl+C to quit ";

  t->Resize(80, 24);
  ASSERT_TRUE(t->WaitUntil([&] { return notice() == expected; })) << t->Screen();
  t->SendKeys({"F10"});
  t->SendText("y");
  t->SendKeys({"F1"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  t->Resize(80, 25);
  ASSERT_TRUE(t->WaitForRowPrefix(1, " F1=Help")) << t->Screen();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(t->Screen().find("Exit Program?"), std::string::npos) << t->Screen();
  EXPECT_EQ(t->Screen().find("[exited"), std::string::npos) << t->Screen();

  t->Resize(80, 24);
  ASSERT_TRUE(t->WaitUntil([&] { return notice() == expected; })) << t->Screen();
  t->SendKeys({"C-c"});
  ASSERT_TRUE(t->WaitForText("[exited 0]")) << t->Screen();
  EXPECT_EQ(t->Format("#{alternate_on}#{mouse_any_flag}"), "00");
  EXPECT_EQ(ReadBytesOf(dir.Path() / "CONFIG.DAT"),
            (std::vector<std::uint8_t>{3, 0, 100, 0, 0, 0, 11, 0, 0, 0}));
}

// Without colours the menus keep their parts apart: the highlighted entry and the selected title
// are the ones in the opposite video, bold; an unavailable entry ("Screen Colors..." on a
// monochrome screen) is in the menu's video, dimmed where the scheme gives it its own colours.
TEST_F(StartupE2eTest, MonochromeMenusShowOneHighlightAndDimTheUnavailable) {
  struct Case {
    const char* name;
    std::int16_t scheme;
    bool dimmed;
  };
  const Case cases[] = {{"Navy / Azure", 3, true}, {"Reverse Monochrome", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A directory of its own per case: the program of the case before saves its settings when
    // its terminal goes, which must not land in this case's CONFIG.DAT.
    const std::filesystem::path caseDir = dir.Path() / ("scheme" + std::to_string(c.scheme));
    std::filesystem::create_directory(caseDir);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      if (entry.is_regular_file())
        std::filesystem::copy_file(entry.path(), caseDir / entry.path().filename());
    }
    WriteBytes(caseDir / "CONFIG.DAT",
               {static_cast<std::uint8_t>(c.scheme), 0, 100, 0, 0, 0, 11, 0, 0, 0});
    TmuxSession::Options o;
    o.command = {kProgram};
    o.workingDirectory = caseDir;
    o.environment = {{"NO_COLOR", "1"}};
    TmuxSession t(o);
    ASSERT_TRUE(t.Started()) << t.Error();
    ASSERT_TRUE(t.WaitForText("Press Any Key To Continue")) << t.Screen();
    t.SendText("x");
    ASSERT_TRUE(t.WaitForRowPrefix(1, " F1=Help")) << t.Screen();
    t.SendKeys({"Right", "Right", "Right", "Right", "Down"});  // Settings, "Vigorish..."
    ASSERT_TRUE(t.WaitForText("Screen Colors...")) << t.Screen();
    const auto lines = t.Lines();
    const auto rowOf = [&](const std::string& text) {
      for (std::size_t r = 0; r < lines.size(); ++r) {
        if (lines[r].find(text) != std::string::npos) return static_cast<int>(r) + 1;
      }
      return 0;
    };
    const int column = 41;  // inside the Settings box
    const auto highlight = t.Cell(rowOf("Vigorish..."), column);
    const auto entry = t.Cell(rowOf("Date Of Games..."), column);
    const auto unavailable = t.Cell(rowOf("Screen Colors..."), column);
    const auto title = t.Cell(1, 40);  // "Settings"
    const auto bar = t.Cell(1, 13);    // "Data"
    EXPECT_NE(highlight.reverse, entry.reverse);
    EXPECT_TRUE(highlight.bold);
    EXPECT_NE(title.reverse, bar.reverse);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(unavailable.reverse, entry.reverse);
    EXPECT_FALSE(entry.dim);
    EXPECT_EQ(unavailable.dim, c.dimmed);
  }
}

TEST_F(StartupE2eTest, AMissingDataFileIsReportedOnStandardError) {
  std::filesystem::remove(dir.Path() / "BOWLS94.DAT");
  auto t = Start(true);
  ASSERT_TRUE(t->WaitForText("[exited 1]")) << t->Screen();
  EXPECT_NE(t->Screen().find("ERROR:  File < BOWLS94.DAT > Is Not Found On Disk!"),
            std::string::npos)
      << t->Screen();
  EXPECT_EQ(t->Format("#{alternate_on}"), "0");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "CONFIG.DAT"));
}

TEST_F(StartupE2eTest, ASecondCopyInTheSameDirectoryIsRefused) {
  auto first = Start();
  ASSERT_TRUE(first->WaitForText("Press Any Key To Continue")) << first->Screen();
  auto second = Start(true);
  ASSERT_TRUE(second->WaitForText("[exited 1]")) << second->Screen();
  EXPECT_NE(second->Screen().find("ERROR:  Gridwise Is Already Running In This Directory"),
            std::string::npos)
      << second->Screen();
  EXPECT_EQ(std::filesystem::file_size(dir.Path() / "CONFIG.DAT"), 0u);  // nothing written

  // The first copy runs on and saves its settings at the end.
  first->SendText("x");
  first->SendKeys({"F10"});
  ASSERT_TRUE(first->WaitForText("Exit Program? (Y/N)")) << first->Screen();
  first->SendText("y");
  ASSERT_TRUE(first->WaitUntil([&] { return first->ProgramPid() < 0 || first->PaneDead(); }));
  EXPECT_EQ(std::filesystem::file_size(dir.Path() / "CONFIG.DAT"), 10u);
}

// Deleting CONFIG.DAT while the program runs neither lets an import in beside it nor takes the
// run's settings away with the file: the end writes them where the next run reads them.
TEST_F(StartupE2eTest, ADeletedSettingsFileNeitherFreesTheDirectoryNorLosesTheSettings) {
  auto t = Start();
  ASSERT_TRUE(t->WaitForText("Press Any Key To Continue")) << t->Screen();
  std::filesystem::remove(dir.Path() / "CONFIG.DAT");
  const CommandRun import =
      RunCommand(GridwiseDataTool() + " import results.csv '" + dir.Path().string() + "' 2>&1");
  EXPECT_EQ(import.status, 1);
  EXPECT_EQ(import.output, "gridwise-data: Gridwise is running in " + dir.Path().string() +
                               "; leave it first (nothing written)\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "CONFIG.DAT"));

  t->SendText("x");
  t->SendKeys({"F10"});
  ASSERT_TRUE(t->WaitForText("Exit Program? (Y/N)")) << t->Screen();
  t->SendText("y");
  ASSERT_TRUE(t->WaitUntil([&] { return t->ProgramPid() < 0 || t->PaneDead(); }));
  EXPECT_EQ(ReadBytesOf(dir.Path() / "CONFIG.DAT"),
            (std::vector<std::uint8_t>{3, 0, 100, 0, 0, 0, 11, 0, 0, 0}));
}

}  // namespace
}  // namespace gw::test
