#include "tui/keyboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/exit_program.h"
#include "app/global_keys.h"
#include "app/program.h"
#include "season_builder.h"
#include "test_support.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace gw::test {
namespace {

class KeyboardTest : public ConsoleTest {
 protected:
  KeyboardTest() {
    data.WriteAll();
    MouseReset();
    program.tables.helpIndex = ReadHelpIndex();
    InstallGlobalKeys(program);
    FillScreen();
    SetCursor(5, 7);
  }
  SeasonBuilder data;
  Program program;
  // Line 3 of a topic is the first the help box shows, at row 10, column 11.
  std::string HelpLine() const { return console.Text(10, 11, 15); }
};

TEST_F(KeyboardTest, GlobalKeysServeF1AndF10AndLeaveTheRest) {
  program.run.helpTopic = 37;
  const auto before = console.Cells();
  console.Key(kEsc);  // leaves the help
  std::string key = kF1;
  EXPECT_FALSE(Run([&] { HandleGlobalKeys(key); }));
  EXPECT_EQ(key, "");
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_EQ(console.Cells(), before);
  for (const std::string& other : {std::string("a"), std::string(""), kEnter, kEsc, kUp, kPgDn,
                                   ExtendedKey(60), ExtendedKey(67)}) {
    std::string k = other;
    HandleGlobalKeys(k);
    EXPECT_EQ(k, other);
  }
  EXPECT_EQ(console.Cells(), before);
  // The help shown is the one of the current topic.
  key = kF1;
  EXPECT_FALSE(Run([&] { HandleGlobalKeys(key); }));  // still showing when the keys run out
  EXPECT_EQ(HelpLine(), "Topic 37 line 3");
}

// Every screen reads its keys through NextKey, which serves F1 and F10 itself; the help viewer,
// the exit question and the menu bar ask to see them as they are.
TEST_F(KeyboardTest, NextKeyServesF1AndF10UnlessAskedToPassThem) {
  program.run.helpTopic = 37;
  struct Case {
    const char* name;
    std::string typed;
    GlobalKeys globalKeys;
    std::string answer;
    std::vector<std::string> afterwards;  // what the help or the question takes
  } cases[] = {
      {"F1 shows the help", kF1, GlobalKeys::kServe, "", {kEsc}},
      {"F10 asks, answered no", kF10, GlobalKeys::kServe, "", {"n"}},
      {"an ordinary key", "a", GlobalKeys::kServe, "a", {}},
      {"an extended key", kPgDn, GlobalKeys::kServe, kPgDn, {}},
      {"F1 passed through", kF1, GlobalKeys::kPassThrough, kF1, {}},
      {"F10 passed through", kF10, GlobalKeys::kPassThrough, kF10, {}},
  };
  const auto before = console.Cells();
  for (const Case& c : cases) {
    console.Key(c.typed).Keys(c.afterwards).Key("z");
    std::string key = "not read";
    EXPECT_FALSE(Run([&] { key = NextKey(c.globalKeys); })) << c.name;
    EXPECT_EQ(key, c.answer) << c.name;
    EXPECT_EQ(NextKey(GlobalKeys::kPassThrough), "z") << c.name;  // the help took its own key
    EXPECT_EQ(console.Cells(), before) << c.name;
  }
  console.Key(kF1);
  EXPECT_FALSE(Run([&] { NextKey(); }));  // still showing when the keys run out
  EXPECT_EQ(HelpLine(), "Topic 37 line 3");
}

TEST_F(KeyboardTest, ExitAnsweredNoPutsBackTheScreenAndCursorAndWritesNothing) {
  ASSERT_EQ(program.settingsFile.Claim(), SettingsClaim::kClaimed);
  WriteBytes("CONFIG.DAT", {});
  program.settings.colorScheme = 5;
  const auto before = console.Cells();
  const ScreenColors colors = program.colors;
  console.Keys({kEsc, kEnter, "x", "n"});
  std::string key = kF10;
  EXPECT_FALSE(Run([&] { HandleGlobalKeys(key); }));
  EXPECT_EQ(key, "");
  EXPECT_TRUE(console.ScriptDone());
  EXPECT_EQ(console.Cells(), before);
  EXPECT_EQ(CursorRow(), 5);
  EXPECT_EQ(CursorColumn(), 7);
  EXPECT_EQ(program.colors.frameAttr, colors.frameAttr);
  EXPECT_EQ(program.colors.textAttr, colors.textAttr);
  EXPECT_EQ(std::filesystem::file_size("CONFIG.DAT"), 0u);
}

TEST_F(KeyboardTest, TheExitQuestionIgnoresEveryKeyButYesAndNo) {
  program.colors.frameAttr = 0x1F;
  console.Keys({kF1, kF10, kEsc, kEnter, "q"});
  std::string key = kF10;
  EXPECT_FALSE(Run([&] { HandleGlobalKeys(key); }));  // still asking when the keys run out
  EXPECT_NE(HelpLine(), "Topic 10 line 3");
  EXPECT_EQ(AreaText(console, 15, 29, 17, 51), Lines({"╔═════════════════════╗",  //
                                                      "║ Exit Program? (Y/N) ║",  //
                                                      "╚═════════════════════╝"}));
  EXPECT_EQ(console.Attr(16, 31), 0x70);
  EXPECT_EQ(console.Attr(15, 29), 0x70);  // black on light grey whatever the scheme
  EXPECT_EQ(console.Attr(16, 52), kShadowAttr);
}

TEST_F(KeyboardTest, ExitAnsweredYesEndsTheProgramFromAnyLayer) {
  for (const std::string answer : {"y", "Y"}) {
    Program p;
    ASSERT_EQ(p.settingsFile.Claim(), SettingsClaim::kClaimed);
    p.settings.vigTenths = 60;
    InstallGlobalKeys(p);
    console.Keys({"n", answer});  // the first F10 is answered no, the second yes
    std::string key = kF10;
    EXPECT_FALSE(Run([&] { PassThroughGlobalKeys(key); }));
    key = kF10;
    EXPECT_TRUE(Run([&] { PassThroughGlobalKeys(key); })) << answer;
    EXPECT_EQ(console.EndStatus(), 0);
    EXPECT_EQ(ReadBytesOf("CONFIG.DAT"),
              (std::vector<std::uint8_t>{3, 0, 60, 0, 0, 0, 11, 0, 0, 0}));
    EXPECT_FALSE(p.settingsFile.Claimed());
  }
}

// Ctrl+C at the terminal's too-small notice: the next look at the keyboard ends the program as
// F10, Y does, settings saved, whatever screen is reading keys.
TEST_F(KeyboardTest, AnEndAskedOfTheTerminalEndsTheProgramAsExitDoes) {
  Program p;
  ASSERT_EQ(p.settingsFile.Claim(), SettingsClaim::kClaimed);
  p.settings.vigTenths = 70;
  InstallGlobalKeys(p);
  console.AskToEnd(0).Key("a");
  EXPECT_TRUE(Run([&] { NextKey(GlobalKeys::kPassThrough); }));
  EXPECT_EQ(console.EndStatus(), 0);
  EXPECT_EQ(ReadBytesOf("CONFIG.DAT"), (std::vector<std::uint8_t>{3, 0, 70, 0, 0, 0, 11, 0, 0, 0}));
  EXPECT_FALSE(p.settingsFile.Claimed());
}

TEST_F(KeyboardTest, WaitForKeyEndsOnAKeyOrAHeldButton) {
  struct Case {
    const char* what;
    std::function<void(ScriptedConsole&)> script;
  } cases[] = {
      {"key after idle looks", [](ScriptedConsole& c) { c.Wait(5).Key("a"); }},
      // The help takes the Esc that leaves it; the wait goes on until the next key.
      {"F1 served, then a key", [](ScriptedConsole& c) { c.Key(kF1).Key(kEsc).Key(kUp); }},
      {"F10 answered no, then a key", [](ScriptedConsole& c) { c.Key(kF10).Key("n").Key(kEsc); }},
      {"a mouse click", [](ScriptedConsole& c) { c.Wait(3).MousePress(10, 10); }},
  };
  const auto before = console.Cells();
  for (const auto& c : cases) {
    c.script(console);
    console.Key("z");  // the key after the one that ends the wait is left for the next reader
    bool returned = false;
    Run([&] {
      WaitForKey();
      returned = true;
    });
    EXPECT_TRUE(returned) << c.what;
    EXPECT_EQ(NextKey(GlobalKeys::kPassThrough), "z") << c.what;
    EXPECT_EQ(console.Cells(), before) << c.what;
    console.MouseRelease(10, 10);
    NextKey(GlobalKeys::kPassThrough);
  }
}

// A screen waiting for a key under its own message box (as the missing-data report does): the
// help or the exit question opens over it, and the screen's box still goes when it closes it.
TEST_F(KeyboardTest, GlobalKeysOverAMessageBoxLeaveItToItsOwner) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
  } cases[] = {
      {"help", {kF1, kEsc, "x"}},
      {"exit answered no", {kF10, "n", "x"}},
      {"both", {kF1, kEsc, kF10, "N", kF1, kPgDn, kEsc, "x"}},
  };
  const auto before = console.Cells();
  for (const auto& c : cases) {
    SetCursor(16, 1);
    MessageBox box = OpenMessageBox(1, 30, program.colors);
    PutTextAtCursor("All Data Entered For Week # 5", program.colors.textAttr);
    console.Keys(c.keys);
    bool returned = false;
    Run([&] {
      WaitForKey();
      returned = true;
    });
    EXPECT_TRUE(returned) << c.what;
    box.Close();
    EXPECT_EQ(console.Cells(), before) << c.what;
  }
}

TEST_F(KeyboardTest, AButtonAlreadyHeldEndsTheWaitAtOnce) {
  console.MousePress(3, 3);
  NextKey(GlobalKeys::kPassThrough);
  bool returned = false;
  Run([&] {
    WaitForKey();
    returned = true;
  });
  EXPECT_TRUE(returned);
  EXPECT_TRUE(console.Mouse().Buttons() != 0);
}

TEST_F(KeyboardTest, ExitLeavesTheOpeningScreenInTheColoursNowInForce) {
  ASSERT_EQ(program.directoryLock.Claim(".", DirectoryHolder::kProgram).status,
            DirectoryLockStatus::kClaimed);
  ASSERT_EQ(program.settingsFile.Claim(), SettingsClaim::kClaimed);
  program.settings.colorScheme = 5;
  ApplyColorScheme(program.colors, program.settings.colorScheme);
  ShowPointer();
  StartClock(24, 70, 0x4F);
  ASSERT_TRUE(Run([&] { ExitProgram(program); }));
  EXPECT_EQ(console.EndStatus(), 0);
  EXPECT_EQ(console.Text(21, 29, 8), "GRIDWISE");
  EXPECT_EQ(console.Attr(10, 10), 0x57);
  EXPECT_EQ(console.Attr(25, 40), 0x48);
  EXPECT_EQ(console.Attr(1, 1), 0x17);
  EXPECT_FALSE(ClockRunning());
  EXPECT_FALSE(console.Mouse().PointerShown());
  EXPECT_EQ(CursorRow(), 23);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(ReadBytesOf("CONFIG.DAT")[0], 5);
  SettingsFile next;
  EXPECT_EQ(next.Claim(), SettingsClaim::kClaimed);  // the lock went with the run
  EXPECT_FALSE(program.directoryLock.Claimed());
  EXPECT_EQ(AskDirectoryLock(".").status, DirectoryLockStatus::kFree);
}

}  // namespace
}  // namespace gw::test
