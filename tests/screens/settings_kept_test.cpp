// The settings of a run survive its end however it comes, and a settings file the user cannot
// write is still read, with the user told once that changes will not be kept.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "app/program.h"
#include "app/startup.h"
#include "season_builder.h"
#include "test_support.h"

namespace gw::test {
namespace {

// From the bar as it opens: the Settings menu pulled down on "Delete Import File".
const std::vector<std::string> kToDeleteImportFile = {kRight, kRight, kRight, kRight, kHome,
                                                      kDown,  kDown,  kDown,  kDown,  kDown};

class SettingsKeptTest : public ConsoleTest {
 protected:
  SettingsKeptTest() { SeasonBuilder().WriteAll(); }

  // Start-up, then the program from the welcome on with the keys; true when the program ended.
  bool RunProgram(const std::vector<std::string>& keys) {
    return Run([&] {
      Welcome welcome = RunStartup(program, "");
      console.Keys(keys);
      RunMainMenu(program, welcome);
    });
  }

  Program program;
};

TEST_F(SettingsKeptTest, AnEndAskedFromOutsideSavesTheSettingsAtTheNextLook) {
  struct Case {
    const char* what;
    std::vector<std::string> keysAfter;  // after the check mark was set
  } cases[] = {
      {"at the menu bar", {}},
      {"inside the help box", {kF1}},
      {"while the exit question waits", {kF10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("CONFIG.DAT");
    program = Program{};
    ScriptedConsole machine;  // a request to end is the machine's last word
    BindConsole(machine);
    std::vector<std::string> keys = {"x"};
    keys.insert(keys.end(), kToDeleteImportFile.begin(), kToDeleteImportFile.end());
    keys.push_back(kEnter);
    keys.insert(keys.end(), c.keysAfter.begin(), c.keysAfter.end());
    ASSERT_TRUE(Run([&] {
      Welcome welcome = RunStartup(program, "");
      machine.Keys(keys).AskToEnd(128 + SIGHUP).Key("n");
      RunMainMenu(program, welcome);
    }));
    EXPECT_EQ(machine.EndStatus(), 128 + SIGHUP);
    EXPECT_FALSE(machine.ScriptDone());  // ended at the look the request came, not later
    EXPECT_EQ(ReadBytesOf("CONFIG.DAT"),
              (std::vector<std::uint8_t>{3, 0, 100, 0, 0, 0, 11, 0, 0xFF, 0xFF}));
    BindConsole(console);
  }
}

TEST_F(SettingsKeptTest, AReadOnlySettingsFileIsReadAndSaidOnceNotToBeSaved) {
  const std::vector<std::uint8_t> bytes = {5, 0, 60, 0, 0, 0, 6, 0, 0, 0};
  WriteBytes("CONFIG.DAT", bytes);
  std::filesystem::permissions("CONFIG.DAT", std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::group_read |
                                                 std::filesystem::perms::others_read);
  const std::string box = Lines({"╔" + Repeated("═", 60) + "╗",
                                 "║  CONFIG.DAT Cannot Be Written: Settings Will Not Be Saved  ║",
                                 "╚" + Repeated("═", 60) + "╝"});
  const std::string shown = InUnprivilegedChild([&] {
    // The box waits after the key that ends the welcome.
    RunProgram({"x"});
    const std::string atWelcomeEnd = AreaText(console, 15, 9, 17, 70);
    const int scheme = program.settings.colorScheme;
    // A key takes it away; it does not come back.
    program = Program{};
    RunProgram({"x", "y", kRight, kEsc});
    return atWelcomeEnd + "|" + std::to_string(scheme) + "|" +
           (console.ScreenUtf8().find("CONFIG.DAT") == std::string::npos ? "gone" : "still shown");
  });
  EXPECT_EQ(shown, box + "|5|gone");
  EXPECT_EQ(ReadBytesOf("CONFIG.DAT"), bytes);
}

}  // namespace
}  // namespace gw::test
