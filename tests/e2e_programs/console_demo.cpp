// A small program on the real terminal console for the end-to-end tests: it draws a framed box,
// the diamond and text in several colours, and shows what arrives from the keyboard and mouse.
//   row 10  "KEY 00 3B" (the bytes of the last key text in hex) and " ALT" when Alt was down
//   row 11  "KEYS n" (keys received so far)
//   row 12  "PRESS L ROW r COL c" for the last button press (L, R or M)
//   row 13  the printer result after 'p'
// Keys: q ends the program (status 0), p prints a short report, s runs the shell, k crashes on
// purpose (SIGSEGV) to show the terminal is restored. With --clock the clock runs on row 25.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/terminal_console.h"
#include "tui/screen.h"
#include "tui/system.h"

namespace {

std::string Hex(const std::string& key) {
  std::string out = "KEY";
  char byte[4];
  for (unsigned char c : key) {
    std::snprintf(byte, sizeof byte, " %02X", c);
    out += byte;
  }
  return out;
}

void Pad(std::string& text, std::size_t width) {
  text.resize(width, ' ');
}

void DrawScreen() {
  using namespace gw;
  ClearRectangle(1, 1, 25, 80, 0x07);
  DrawFrame(2, 3, 8, 44, 2, 0x1F);
  ClearRectangle(3, 4, 7, 43, 0x1F);
  PutTextAt("\x04 Gridwise console", 3, 5, 0x1E);
  PutTextAt(" RED ", 5, 5, 0x4F);
  PutTextAt(" GREEN ", 5, 12, 0x2A);
  PutTextAt("\xB0\xB1\xB2 \x10 \x11 \x18 \x19 \xFB", 6, 5, 0x1F);
  PutTextAt("KEY", 10, 1, 0x07);
}

void ShowPress(gw::MouseButton button, const char* name) {
  int buttons = 0, count = 0, x = 0, y = 0;
  gw::MousePresses(button, buttons, count, x, y);
  if (count == 0) return;
  std::string text = std::string("PRESS ") + name + " ROW " + std::to_string(y / 8 + 1) + " COL " +
                     std::to_string(x / 8 + 1);
  Pad(text, 40);
  gw::PutTextAt(text, 12, 1, 0x07);
}

}  // namespace

int main(int argc, char** argv) {
  gw::TerminalConsole console;
  if (!console.Ready()) {
    std::fprintf(stderr, "console_demo: %s\n", console.Error().c_str());
    return 2;
  }
  gw::BindConsole(console);
  const bool clock = argc > 1 && std::strcmp(argv[1], "--clock") == 0;
  try {
    DrawScreen();
    gw::SetCursor(10, 30, false);
    if (gw::MouseReset()) {
      gw::SetPointerStyle(-2, -2);
      gw::MovePointer(79 * 8, 24 * 8);
      gw::ShowPointer();
    }
    if (clock) gw::StartClock(25, 70, 0x70);
    int keys = 0;
    for (;;) {
      std::string key = gw::PollKeyboard();
      ShowPress(gw::MouseButton::kLeft, "L");
      ShowPress(gw::MouseButton::kRight, "R");
      ShowPress(gw::MouseButton::kMiddle, "M");
      if (key.empty()) continue;
      std::string line = Hex(key) + (gw::AltKeyDown() ? " ALT" : "");
      Pad(line, 40);
      gw::PutTextAt(line, 10, 1, 0x07);
      gw::PutTextAt("KEYS " + std::to_string(++keys), 11, 1, 0x07);
      if (key == "q") console.EndProgram(0);
      if (key == "p") {
        const std::string line = "Gridwise printer line\r\n\f";
        const std::size_t accepted = gw::PrintText(line);
        std::string text =
            accepted == line.size() ? "PRINTED" : "PRINT FAILED " + std::to_string(accepted);
        Pad(text, 40);
        gw::PutTextAt(text, 13, 1, 0x07);
      }
      if (key == "s") {
        console.RunShell();
        gw::PutTextAt("BACK FROM SHELL", 14, 1, 0x07);
      }
      if (key == "k") std::raise(SIGSEGV);
    }
  } catch (const gw::ProgramEnd& end) {
    return end.status;
  }
}
