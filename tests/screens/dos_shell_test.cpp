// DOS Access with a shell that cannot be run: the shell is named in a box until a key, and the
// screen comes back as it was.
#include "screens/dos_shell.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"
#include "tui/screen.h"

namespace gw::test {
namespace {

class DosShellTest : public ConsoleTest {
 protected:
  DosShellTest() { FillScreen(); }
};

TEST_F(DosShellTest, AShellThatCannotRunIsNamedInABox) {
  struct Case {
    const char* what;
    std::string shell;
    std::string message;  // the box's text row, between its borders
  } cases[] = {
      {"a short name", "/no/such/shell", "  Shell < /no/such/shell > Cannot Be Run !  "},
      {"a long name, cut at its start", "/" + std::string(70, 'd') + "/sh",
       "  Shell < ..." + std::string(39, 'd') + "/sh > Cannot Be Run !  "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    console.SetShell(c.shell, true);
    // The box waits for a key...
    FillScreen();
    Run([&] { OpenDosShell(SchemeColors()); });
    EXPECT_NE(console.ScreenUtf8().find("║" + c.message + "║"), std::string::npos)
        << console.ScreenUtf8();
    // ...which puts the screen and the cursor back as they were.
    FillScreen();
    SetCursor(5, 7);
    const auto before = console.Cells();
    console.Key("x");
    Run([&] { OpenDosShell(SchemeColors()); });
    EXPECT_TRUE(console.ScriptDone());
    EXPECT_EQ(console.Cells(), before);
    EXPECT_EQ(CursorRow(), 5);
    EXPECT_EQ(CursorColumn(), 7);
  }
  EXPECT_EQ(console.ShellRuns(), 4);
}

}  // namespace
}  // namespace gw::test
