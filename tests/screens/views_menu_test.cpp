// The team schedules, the turnover table, the calculator and the calendar reached through the
// main menu, and what each leaves for the next pass of the loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_menu.h"
#include "app/startup.h"
#include "season_builder.h"
#include "test_support.h"
#include "tui/screen.h"

namespace gw::test {
namespace {

class ViewsMenuTest : public ConsoleTest {
 protected:
  ViewsMenuTest() {
    builder.WriteAll();
    welcome = RunStartup(program, "");
  }

  bool ScreenHas(const std::string& text) const {
    for (int r = 1; r <= 25; ++r) {
      if (console.RowText(r).find(text) != std::string::npos) return true;
    }
    return false;
  }

  SeasonBuilder builder;
  Program program;
  Welcome welcome;
};

TEST_F(ViewsMenuTest, EachEntryOpensItsScreen) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // from the bar as it opens
    const char* shown;              // while the screen waits
  } cases[] = {
      {"Team Schedules...", {kRight, kDown, kDown, kEnter}, "1993 Schedules"},
      {"Turnovers...", {kRight, kDown, kDown, kDown, kEnter}, "Western Athletic"},
      {"Calculator", {kRight, kRight, kRight, kRight, kRight, kEnter, "1"}, "\xB5 Calculator \xC6"},
      {"Calendar", {kRight, kRight, kRight, kRight, kRight, kDown, kEnter}, " Su Mo Tu We"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainMenu menu;
    BuildMainMenu(menu, program);
    console.Keys(c.keys);
    EXPECT_FALSE(Run([&] {
      for (;;) MainMenuPass(menu, program);
    }));
    EXPECT_TRUE(ScreenHas(c.shown));
    EXPECT_FALSE(ScreenHas("Not Available Yet"));
  }
}

TEST_F(ViewsMenuTest, TheChoicesAreKeptFromOneCommandToTheNext) {
  MainMenu menu;
  BuildMainMenu(menu, program);
  // Turnovers: the third conference and a key; the same entry again, Enter at once.
  console.Keys({kRight, kDown, kDown, kDown, kEnter, kDown, kDown, kEnter, "x", kEnter, kEnter});
  EXPECT_FALSE(Run([&] {
    for (;;) MainMenuPass(menu, program);
  }));
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_EQ(program.run.conferenceChoice, 3);
  EXPECT_TRUE(ScreenHas("Big Eight Conference"));
}

}  // namespace
}  // namespace gw::test
