// The program itself in a real terminal: the demo season in tmux at 80 x 25, driven through the
// main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demo_session.h"
#include "test_support.h"

namespace gw::test {
namespace {

class MainMenuE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GW_SKIP_WITHOUT_TMUX();
    ASSERT_TRUE(BuildDemoSeason(dir.Path()));
  }

  // Starts the program and ends the welcome.
  std::unique_ptr<DemoSession> Start() {
    auto t = std::make_unique<DemoSession>(dir.Path());
    EXPECT_TRUE(t->EndWelcome(" F1=Help  Data  Prediction  Reports  Settings  Misc  F10=Quit"));
    return t;
  }

  // The two-byte records of CONFIG.DAT, once the file holds all five.
  std::vector<int> Settings() {
    const auto bytes = ReadBytesOf(dir.Path() / "CONFIG.DAT");
    std::vector<int> records;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      records.push_back(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    return records;
  }

  TempDir dir;
};

TEST_F(MainMenuE2eTest, WalkTheMenusChangeTheVigorishAndQuit) {
  auto t = Start();
  // Every title in turn, with the first entry of its box (the two key titles have none).
  const std::vector<std::pair<int, std::string>> walk = {
      {11, "Data Entry..."}, {17, "Picks..."}, {29, "View..."}, {38, "Date Of Games..."},
      {48, "Calculator"},    {54, ""},         {2, ""}};
  for (const auto& [column, firstEntry] : walk) {
    t->SendKeys({"Right"});
    if (!firstEntry.empty()) {
      EXPECT_TRUE(t->WaitUntil([&] { return t->Row(3).find(firstEntry) != std::string::npos; }))
          << firstEntry << "\n"
          << t->Screen();
    } else {
      EXPECT_TRUE(t->WaitUntil([&] { return t->Row(3).find("Calculator") == std::string::npos; }))
          << t->Screen();
    }
  }

  // Settings, "Current Settings".
  t->SendKeys({"Right", "Right", "Right", "Right", "End", "Enter"});
  ASSERT_TRUE(t->WaitForText("Week Number...")) << t->Screen();
  EXPECT_NE(t->Screen().find("Vigorish...Manual"), std::string::npos) << t->Screen();
  t->SendText("x");
  ASSERT_TRUE(
      t->WaitUntil([&] { return t->Screen().find("Week Number...") == std::string::npos; }));

  // "Vigorish...": automatic, at 5 %.
  t->SendKeys({"Home", "Down", "Enter"});
  ASSERT_TRUE(t->WaitForText("Manual Vig")) << t->Screen();
  t->SendKeys({"Enter"});
  ASSERT_TRUE(t->WaitForText("10%")) << t->Screen();
  t->SendKeys({"Down", "Down", "Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(t->WaitUntil([&] { return t->Screen().find("10%") == std::string::npos; }))
      << t->Screen();
  t->SendKeys({"End", "Enter"});
  ASSERT_TRUE(t->WaitForText("Vigorish...Auto  (5%)")) << t->Screen();
  t->SendText("x");

  ASSERT_TRUE(t->Quit());
  ASSERT_TRUE(t->WaitForExit()) << t->Screen();
  const auto records = Settings();
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[1], 50);  // vigTenths
  EXPECT_EQ(records[2], -1);  // autoVig
}

TEST_F(MainMenuE2eTest, F1ShowsTheHelpOfTheHighlightedEntry) {
  auto t = Start();
  t->SendKeys({"Right", "Right", "Right", "Right", "Down"});  // Settings, "Vigorish..."
  ASSERT_TRUE(t->WaitForText("Vigorish...")) << t->Screen();
  t->SendKeys({"F1"});
  ASSERT_TRUE(t->WaitForText("VIGORISH")) << t->Screen();
  // The topic's third line on the box's first text row, from column 11.
  const std::string boxStart = "║  VIGORISH";
  const std::string row = t->Row(10);
  EXPECT_EQ(row.substr(row.find("║"), boxStart.size()), boxStart) << t->Screen();
  t->SendKeys({"Escape"});
  EXPECT_TRUE(t->WaitUntil([&] { return t->Screen().find("VIGORISH") == std::string::npos; }))
      << t->Screen();
}

// After the welcome the top-left cell shows what the menu bar drew there: the bar opens on
// "F1=Help", whose title area (columns 1-9) it paints light cyan on black. The terminal shows its
// own pointer, so the program draws none over it.
TEST_F(MainMenuE2eTest, TheTopLeftCellShowsTheMenuBarsColour) {
  auto t = Start();
  const auto corner = t->Cell(1, 1);
  const auto title = t->Cell(1, 2);
  EXPECT_EQ(title.text, "F");
  EXPECT_EQ(title.fg, 14);
  EXPECT_EQ(title.bg, 0);
  EXPECT_EQ(corner.fg, title.fg);
  EXPECT_EQ(corner.bg, title.bg);
  EXPECT_EQ(corner.reverse, title.reverse);
}

TEST_F(MainMenuE2eTest, AClickOnATitleOpensItsBox) {
  auto t = Start();
  t->Click(1, 40);  // "Settings"
  EXPECT_TRUE(t->WaitUntil([&] { return t->Row(3).find("Date Of Games...") != std::string::npos; }))
      << t->Screen();
  t->Click(1, 12);  // "Data"
  EXPECT_TRUE(t->WaitUntil([&] { return t->Row(3).find("Data Entry...") != std::string::npos; }))
      << t->Screen();
}

}  // namespace
}  // namespace gw::test
