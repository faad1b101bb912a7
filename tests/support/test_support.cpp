#include "test_support.h"

#include <unistd.h>

#include <fstream>
#include <random>

#include "shell/windows.h"
#include "tui/menu_bar.h"
#include "tui/popup_menu.h"
#include "tui/screen.h"

namespace gw::test {

TempDir::TempDir() {
  previous_ = std::filesystem::current_path();
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("gridwise-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void WriteString(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<std::uint8_t> ReadBytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ScreenColors SchemeColors() {
  ScreenColors c;
  c.barAttr = 0x30;
  c.frameAttr = 0x31;
  c.textAttr = 0x30;
  c.disabledAttr = 0x37;
  c.highlightAttr = 0x1F;
  c.alertAttr = 0x40;
  c.desktopAttr = 0x27;
  c.mousePresent = -1;
  return c;
}

ConsoleTest::ConsoleTest() {
  BindConsole(console);
  // The menus and the message boxes keep state from one call to the next; every test starts on
  // a fresh machine.
  ResetPopupMenuState();
  ResetMenuBarState();
  while (MessageBoxOpen()) DropMessageBox();
}

ConsoleTest::~ConsoleTest() {
  SetGlobalKeyHandler(nullptr);
  SetEndRoutine(nullptr);
}

}  // namespace gw::test
