// The colour record passed to every routine that draws, the seven colour schemes and the
// attributes in force before a scheme is applied: the one home of the program's colours.
#pragma once

#include <array>

namespace gw {

// The seven attributes of a scheme, in the record's field order.
struct ColorScheme {
  const char* listText;  // as the Screen Colors setting lists it
  int barAttr, frameAttr, textAttr, disabledAttr, highlightAttr, alertAttr, desktopAttr;
};

// Before any scheme is applied: what the start-up error box shows and what a scheme number
// outside 1-7 leaves in force.
inline constexpr ColorScheme kColorStartupAttributes = {"",   0x30, 0x31, 0x30,
                                                        0x34, 0x1F, 0x40, 0x1E};
inline constexpr ColorScheme kMonochromeStartupAttributes = {"",   0x70, 0x70, 0x70,
                                                             0x70, 0x0F, 0x50, 0x07};

struct ScreenColors {
  int barAttr = kColorStartupAttributes.barAttr;
  int frameAttr = kColorStartupAttributes.frameAttr;
  int textAttr = kColorStartupAttributes.textAttr;
  int disabledAttr = kColorStartupAttributes.disabledAttr;
  int highlightAttr = kColorStartupAttributes.highlightAttr;
  int alertAttr = kColorStartupAttributes.alertAttr;
  int desktopAttr = kColorStartupAttributes.desktopAttr;
};

// Window shadows: dark grey on black.
constexpr int kShadowAttr = 8;

constexpr int kColorSchemes = 7;
// Element s (1-7) is scheme s; element 0 unused.
extern const std::array<ColorScheme, kColorSchemes + 1> kColorSchemeTable;

// Sets the seven attributes to the start-up values of a colour or a monochrome screen.
void SetStartupAttributes(ScreenColors& colors, bool colorDisplay);
// Sets the seven attributes from the scheme's row; a scheme outside 1-7 leaves them as they are.
void ApplyColorScheme(ScreenColors& colors, int colorScheme);

}  // namespace gw
