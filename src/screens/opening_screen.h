// The opening screen: drawn at start-up under the title and the welcome window, and again at
// the end of the program.
#pragma once

#include <string_view>

#include "tui/colors.h"
#include "tui/windows.h"

namespace gw {

// Fills the screen from a memory-image file; a file that cannot be read leaves the screen as it
// was.
void LoadScreenImage(std::string_view fileName);

// Paints the desktop (rows 6-23) and the status row (row 25) in the present colours; the
// characters stay.
void PaintDesktopAndStatusRow(const ScreenColors& colors);

// The opening-screen image with the desktop and the status row painted in the present colours.
void DrawOpeningScreen(const ScreenColors& colors);

// The title box and the welcome window start-up shows over the opening screen; whoever ends the
// welcome owns them.
struct Welcome {
  MessageBox title;
  Window window;
};
[[nodiscard]] Welcome ShowTitleAndWelcome(const ScreenColors& colors);

// Waits for the key that ends the welcome (F1 and F10 are served meanwhile), then takes the title
// and the welcome window away. The title's shadow stays: the desktop under it is the opening
// screen's.
void EndWelcome(Welcome& welcome);

}  // namespace gw
