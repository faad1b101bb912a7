/*
 * Keeps the fixed table of colour schemes and copies one of them, or a startup set chosen by the
 * kind of display, field by field into the screen's attributes.
 */
#include "tui/colors.h"

namespace gw {

// Entry 0 is empty so that scheme numbers count from 1 and index the table directly, hence
// kColorSchemes + 1 entries.
const std::array<ColorScheme, kColorSchemes + 1> kColorSchemeTable = {{
    {"", 0, 0, 0, 0, 0, 0, 0},
    {"Monochrome", 0x70, 0x70, 0x70, 0x70, 0x0F, 0x0F, 0x07},
    {"Reverse Monochrome", 0x0F, 0x0F, 0x0F, 0x0F, 0x70, 0x70, 0x70},
    {"Navy / Azure", 0x30, 0x31, 0x30, 0x37, 0x1F, 0x40, 0x27},
    {"White / Navy", 0x1F, 0x1F, 0x1F, 0x18, 0x79, 0x47, 0x30},
    {"Gray / Red", 0x48, 0x48, 0x48, 0x43, 0x0C, 0x5E, 0x57},
    {"Purple / White", 0x75, 0x75, 0x75, 0x78, 0x5F, 0x5E, 0x27},
    {"Yellow / Green", 0x2E, 0x2E, 0x2E, 0x27, 0x0A, 0x25, 0x70},
}};

namespace {

void SetAttributes(ScreenColors& c, const ColorScheme& s) {
  c.barAttr = s.barAttr;
  c.frameAttr = s.frameAttr;
  c.textAttr = s.textAttr;
  c.disabledAttr = s.disabledAttr;
  c.highlightAttr = s.highlightAttr;
  c.alertAttr = s.alertAttr;
  c.desktopAttr = s.desktopAttr;
}

}  // namespace

void SetStartupAttributes(ScreenColors& colors, bool colorDisplay) {
  SetAttributes(colors, colorDisplay ? kColorStartupAttributes : kMonochromeStartupAttributes);
}

void ApplyColorScheme(ScreenColors& colors, int colorScheme) {
  // A number outside 1 to kColorSchemes leaves the colours as they were.
  if (colorScheme < 1 || colorScheme > kColorSchemes) return;
  SetAttributes(colors, kColorSchemeTable[static_cast<std::size_t>(colorScheme)]);
}

}  // namespace gw
